#include "AssetFile.h"

#include "platform/WholeFile.h"
#include "trace/DebugTrace.h"

namespace AssetFile {

namespace {

const QString NoFile = QStringLiteral("No file is named.");

} // namespace

std::optional<Text> read(const FolderItem &file, QString &error, qint64 maxBytes)
{
    if (file.isNull()) {
        error = NoFile;
        return std::nullopt;
    }
    const std::optional<QByteArray> bytes = WholeFile::read(file.absolutePath(), maxBytes, error);
    if (!bytes)
        return std::nullopt;
    Text result;
    std::optional<QString> text = textOfFile(*bytes, result.encoding, error);
    if (!text)
        return std::nullopt;
    result.text = std::move(*text);
    if (result.encoding.form == FileEncoding::Latin1)
        DebugTrace::trace(QStringLiteral("AssetFile: %1 is not UTF-8; it was read one byte per "
                                         "character and is saved back so")
                              .arg(file.absolutePath()),
                          DebugTrace::Warning);
    return result;
}

bool write(const FolderItem &file,
           const QString &text,
           const FileEncoding &encoding,
           QString &error)
{
    if (file.isNull()) {
        error = NoFile;
        return false;
    }
    const std::optional<QByteArray> bytes = bytesOfFile(text, encoding);
    if (!bytes) {
        error = encoding.form == FileEncoding::Latin1
            ? QStringLiteral("the file is not UTF-8, and the text holds characters that its "
                             "encoding cannot hold.")
            : QStringLiteral("the text holds half of a character without its other half, which "
                             "%1 cannot hold.")
                  .arg(nameOf(encoding.form));
        return false;
    }
    return WholeFile::write(file.absolutePath(), *bytes, error);
}

QString withUnixLineEnds(const QString &text)
{
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(u'\r', u'\n');
    return result;
}

} // namespace AssetFile
