#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The one way the program reads a project's picture file, for every preview and picker: what
// Qt's readers take, and through stb_image what they refuse, above all TGA files without the
// TGA 2.0 footer or with run-length packets, as the engine's own starter font is.
namespace PictureFile {

// A file larger than this is not read at all.
inline constexpr qint64 MaxFileBytes = qint64(256) * 1024 * 1024;
// A picture with more pixels is refused before its pixels are decoded.
inline constexpr qint64 MaxPixels = qint64(64) * 1024 * 1024;

// The picture in the file at the path; a null image, with why in error, for a missing or
// unreadable file, what is not a regular file, a file that cannot hold what its header claims,
// and anything that is not a picture either reader takes. No path gives a null image and no
// error. It traces nothing, so that it may run on any thread; it may take a while for a large
// picture, so the windows read through PictureLoader.
QImage read(const QString &path, QString &error);
// The picture in the bytes, on the same terms.
QImage decode(const QByteArray &bytes, QString &error);

} // namespace PictureFile
