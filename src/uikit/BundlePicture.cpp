#include "BundlePicture.h"

#include "platform/AppFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <utility>

namespace {

// Markers are drawn on a white ground that must not cover what lies beneath them; only pure
// white goes, so the near-white highlights of a drawing stay.
QImage withWhiteTransparent(const QImage &image)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            if (line[x] == white)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return result;
}

} // namespace

BundlePicture::BundlePicture(QString fileName, Transparency transparency)
    : m_fileName(std::move(fileName))
    , m_transparency(transparency)
{
}

const QPixmap &BundlePicture::picture()
{
    if (!m_picture.isNull())
        return m_picture;

    const QString folder = AppFolders::resourcesFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return m_picture;

    // The reader picks the format by the name's extension and falls back on the content, which
    // is how the list icons without an extension are read.
    QImage image(QDir(folder).filePath(m_fileName));
    if (image.isNull())
        return m_picture;
    if (m_transparency == Transparency::WhiteIsTransparent)
        image = withWhiteTransparent(image);
    m_picture = QPixmap::fromImage(std::move(image));
    return m_picture;
}
