#include "PictureFile.h"

#include "platform/FolderItem.h"
#include "platform/WholeFile.h"

#include <QBuffer>
#include <QImageReader>

#include <stb_image.h>

#include <cstring>
#include <memory>

namespace PictureFile {

namespace {

// Qt picks the reader by the content alone: a format named by the file's suffix makes its
// TGA reader warn about every file it refuses.
QImage decodeWithQt(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.read();
}

QImage decodeWithStb(const QByteArray &bytes)
{
    const auto *data = reinterpret_cast<const stbi_uc *>(bytes.constData());
    const int length = int(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels) || width <= 0
        || height <= 0 || qint64(width) * height > MaxPixels)
        return {};
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(data, length, &width, &height, &channels, 4), &stbi_image_free);
    if (!pixels)
        return {};
    const bool alpha = channels == 2 || channels == 4;
    QImage image(width, height, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888);
    if (image.isNull())
        return {};
    const qsizetype rowBytes = qsizetype(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), pixels.get() + y * rowBytes, size_t(rowBytes));
    return image;
}

} // namespace

QImage read(const FolderItem &file)
{
    if (file.isNull())
        return {};
    QString error;
    const std::optional<QByteArray> bytes
        = WholeFile::read(file.absolutePath(), MaxFileBytes, error);
    return bytes ? decode(*bytes) : QImage();
}

QImage decode(const QByteArray &bytes)
{
    if (bytes.isEmpty() || bytes.size() > MaxFileBytes)
        return {};
    QImage image = decodeWithQt(bytes);
    if (image.isNull())
        image = decodeWithStb(bytes);
    return image;
}

} // namespace PictureFile
