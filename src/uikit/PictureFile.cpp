#include "PictureFile.h"

#include "platform/FolderItem.h"
#include "platform/WholeFile.h"
#include "trace/DebugTrace.h"

#include <QBuffer>
#include <QImageReader>

#include <stb_image.h>

#include <algorithm>
#include <cstring>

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

// The bytes as stb reads them, noting whether a decoder wanted more than they hold. stb gives
// zeros for what is missing, so a header that claims a picture its data does not hold would
// otherwise come back as a picture of that size.
class StbSource
{
public:
    explicit StbSource(const QByteArray &bytes)
        : m_bytes(bytes)
    {
    }

    stbi_io_callbacks callbacks() const { return { &read, &skip, &atEnd }; }
    bool ranShort() const { return m_ranShort; }

private:
    static int read(void *user, char *data, int size)
    {
        auto *source = static_cast<StbSource *>(user);
        const int count = int(std::min<qsizetype>(size, source->remaining()));
        // The first read fills stb's own buffer, which it fills again, with what is left, only
        // when a decoder wants another byte; any other read is for bytes a decoder needs.
        if (!source->m_buffer)
            source->m_buffer = data;
        if (count == 0 || (count < size && data != source->m_buffer))
            source->m_ranShort = true;
        std::memcpy(data, source->m_bytes.constData() + source->m_position, size_t(count));
        source->m_position += count;
        return count;
    }
    static void skip(void *user, int count)
    {
        auto *source = static_cast<StbSource *>(user);
        if (count > source->remaining())
            source->m_ranShort = true;
        source->m_position += std::min<qsizetype>(count, source->remaining());
    }
    static int atEnd(void *user) { return static_cast<StbSource *>(user)->remaining() == 0; }

    qsizetype remaining() const { return m_bytes.size() - m_position; }

    const QByteArray &m_bytes;
    qsizetype m_position = 0;
    const char *m_buffer = nullptr;
    bool m_ranShort = false;
};

QImage decodeWithStb(const QByteArray &bytes)
{
    int width = 0, height = 0, channels = 0;
    {
        StbSource header(bytes);
        const stbi_io_callbacks callbacks = header.callbacks();
        if (!stbi_info_from_callbacks(&callbacks, &header, &width, &height, &channels) || width <= 0
            || height <= 0 || qint64(width) * height > MaxPixels)
            return {};
    }
    // The channels as stored, but for grey with alpha, which no image format holds as it is.
    const int wanted = channels == 2 ? 4 : 0;
    StbSource source(bytes);
    const stbi_io_callbacks callbacks = source.callbacks();
    stbi_uc *pixels
        = stbi_load_from_callbacks(&callbacks, &source, &width, &height, &channels, wanted);
    if (!pixels)
        return {};
    if (source.ranShort()) {
        stbi_image_free(pixels);
        return {};
    }
    const int stored = wanted ? wanted : channels;
    const QImage::Format format = stored == 1 ? QImage::Format_Grayscale8
        : stored == 3                         ? QImage::Format_RGB888
        : stored == 4                         ? QImage::Format_RGBA8888
                                              : QImage::Format_Invalid;
    // The image keeps stb's pixels as they are, so that a picture is held once; it does not
    // take them when it cannot be made.
    QImage image(
        pixels, width, height, qsizetype(width) * stored, format, &stbi_image_free, pixels);
    if (image.isNull())
        stbi_image_free(pixels);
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
    if (!bytes) {
        DebugTrace::trace(
            QStringLiteral("PictureFile: %1 is not read: %2").arg(file.absolutePath(), error),
            DebugTrace::Warning);
        return {};
    }
    return decode(*bytes);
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
