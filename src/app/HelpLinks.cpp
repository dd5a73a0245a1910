#include "HelpLinks.h"

#include "model/Messages.h"
#include "platform/AppFolders.h"
#include "platform/WholeFile.h"
#include "trace/DebugTrace.h"
#include "uikit/DesktopServices.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QUrlQuery>

#include <optional>

namespace HelpLinks {

namespace {

// A settings file holds a few lines; anything larger is not one.
constexpr qint64 MaxSettingsBytes = 1024 * 1024;

using Settings = QHash<QString, QString>;

// A value as written after "=", blanks around it taken off: a ";" outside double quotes begins
// a comment, and a backslash keeps the character after it as it is.
QString iniValue(QStringView written)
{
    QString value;
    qsizetype kept = 0; // the value without the blanks before a comment
    bool quoted = false;
    for (qsizetype at = 0; at < written.size(); ++at) {
        QChar c = written.at(at);
        if (c == u'"') {
            quoted = !quoted;
        } else if (c == u';' && !quoted) {
            break;
        } else {
            const bool escaped = c == u'\\' && at + 1 < written.size();
            if (escaped)
                c = written.at(++at);
            value += c;
            if (quoted || escaped || !c.isSpace())
                kept = value.size();
        }
    }
    value.truncate(kept);
    return value;
}

// The values of a settings file in the ini form, by "Section/Key", as QSettings names them. Only
// the form these settings take is read: "[Section]" lines, "Key=value" lines and, where a line
// begins with ";", comments.
Settings iniSettings(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar::ByteOrderMark))
        text.remove(0, 1);
    text.replace(u'\r', u'\n');
    Settings values;
    QString section;
    for (const QStringView untrimmed : QStringView(text).split(u'\n')) {
        const QStringView line = untrimmed.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2).trimmed().toString() + u'/';
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (line.startsWith(u';') || equals <= 0)
            continue;
        values.insert(section + line.left(equals).trimmed().toString(),
                      iniValue(line.mid(equals + 1).trimmed()));
    }
    return values;
}

// The settings in the file at the path; none when there is no file. The user's folder may hold
// anything under the name, so it is read through the one reading routine: a pipe, a folder or
// a file far too large for settings is not read, and is named in the trace log.
Settings settingsIn(const QString &path)
{
    if (!QFileInfo::exists(path))
        return {};
    QString error;
    const std::optional<QByteArray> bytes = WholeFile::read(path, MaxSettingsBytes, error);
    if (!bytes) {
        DebugTrace::trace(
            QStringLiteral("HelpLinks: the settings file %1 is not read: %2").arg(path, error),
            DebugTrace::Warning);
        return {};
    }
    return iniSettings(*bytes);
}

// The user's settings over the shipped defaults.
Settings settings()
{
    Settings result = settingsIn(
        QDir(AppFolders::resourcesFolder()).filePath(QStringLiteral("lumivox-defaults.ini")));
    result.insert(
        settingsIn(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                       .filePath(QStringLiteral("Lumivox/Lumivox.ini"))));
    return result;
}

QUrl onSite(const Settings &settings, const QString &siteKey, const QString &path)
{
    QUrl address(settings.value(siteKey));
    if (!path.isEmpty())
        address.setPath(path);
    return address;
}

} // namespace

QUrl onlineHelp()
{
    QUrl address
        = onSite(settings(), QStringLiteral("Help/SiteAddress"), QStringLiteral("/index.php"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("pageID"), QStringLiteral("54"));
    address.setQuery(query);
    return address;
}

QUrl homePage()
{
    return onSite(settings(), QStringLiteral("Help/SiteAddress"), QString());
}

QUrl defectTracker()
{
    const Settings values = settings();
    QUrl address = onSite(
        values, QStringLiteral("Help/TrackerAddress"), QStringLiteral("/mantis/login.php"));
    const QString account = values.value(QStringLiteral("Help/TrackerAccount"));
    if (!account.isEmpty()) {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("username"), account);
        query.addQueryItem(QStringLiteral("password"), account);
        address.setQuery(query);
    }
    return address;
}

void open(const QUrl &address)
{
    if (!DesktopServices::open(address))
        Messages::Notify(QStringLiteral("No web browser could be opened"),
                         QStringLiteral("The page is at:\n") + address.toString());
}

} // namespace HelpLinks
