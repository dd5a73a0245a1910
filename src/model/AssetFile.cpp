#include "AssetFile.h"

#include "platform/BinaryStream.h"

#include <QFile>
#include <QSaveFile>

namespace AssetFile {

std::optional<QByteArray> read(const FolderItem &file, QString &error)
{
    QFile in(file.absolutePath());
    if (file.isNull() || !in.open(QIODevice::ReadOnly)) {
        error = file.isNull() ? QStringLiteral("No file is named.") : in.errorString();
        return std::nullopt;
    }
    // One byte more than allowed tells a file at the cap from a larger one.
    QByteArray bytes = in.read(MaxBytes + 1);
    if (bytes.size() > MaxBytes) {
        error = QStringLiteral("The file is larger than %1 MB.").arg(MaxBytes / (1024 * 1024));
        return std::nullopt;
    }
    if (in.error() != QFileDevice::NoError) {
        error = in.errorString();
        return std::nullopt;
    }
    return bytes;
}

bool write(const FolderItem &file, const QByteArray &bytes, QString &error)
{
    if (file.isNull()) {
        error = QStringLiteral("No file is named.");
        return false;
    }
    QSaveFile out(file.absolutePath());
    if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit())
        return true;
    error = out.errorString();
    return false;
}

Text decode(const QByteArray &bytes)
{
    Text result;
    result.text = textOfBytes(bytes, &result.latin1);
    return result;
}

std::optional<QByteArray> encode(const QString &text, bool latin1)
{
    if (!latin1)
        return text.toUtf8();
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return std::nullopt;
    }
    return text.toLatin1();
}

QString withUnixLineEnds(const QString &text)
{
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(u'\r', u'\n');
    return result;
}

} // namespace AssetFile
