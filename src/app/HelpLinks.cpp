#include "HelpLinks.h"

#include "model/Messages.h"
#include "platform/AppFolders.h"
#include "uikit/DesktopServices.h"

#include <QDir>
#include <QSettings>
#include <QUrlQuery>

namespace HelpLinks {

namespace {

// The user's setting, else the shipped default, else nothing.
QString setting(const QString &key)
{
    const QSettings user(QSettings::IniFormat,
                         QSettings::UserScope,
                         QStringLiteral("Lumivox"),
                         QStringLiteral("Lumivox"));
    if (user.contains(key))
        return user.value(key).toString();
    const QSettings defaults(
        QDir(AppFolders::resourcesFolder()).filePath(QStringLiteral("lumivox-defaults.ini")),
        QSettings::IniFormat);
    return defaults.value(key).toString();
}

QUrl onSite(const QString &siteKey, const QString &path)
{
    QUrl address(setting(siteKey));
    if (!path.isEmpty())
        address.setPath(path);
    return address;
}

} // namespace

QUrl onlineHelp()
{
    QUrl address = onSite(QStringLiteral("Help/SiteAddress"), QStringLiteral("/index.php"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("pageID"), QStringLiteral("54"));
    address.setQuery(query);
    return address;
}

QUrl homePage()
{
    return onSite(QStringLiteral("Help/SiteAddress"), QString());
}

QUrl defectTracker()
{
    QUrl address
        = onSite(QStringLiteral("Help/TrackerAddress"), QStringLiteral("/mantis/login.php"));
    const QString account = setting(QStringLiteral("Help/TrackerAccount"));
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
