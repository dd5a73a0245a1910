#pragma once

#include "platform/SystemError.h"

#include <QFile>
#include <QString>

#include <cerrno>

#include <sched.h>
#include <sys/mount.h>

// While it lives, a folder shows at a second place as well, the way `mount --bind` shows it: the
// same folder under another name that no link gives away. The mount is made in a mount namespace
// of the calling thread's own, entered at the first mount and kept by the thread, so that
// nothing outside the test sees it. Where the system allows no such namespace or mount (no
// CAP_SYS_ADMIN), made() is false and why() says why, for the test to say so and skip.
class BindMount
{
public:
    BindMount(const QString &folder, const QString &at)
        : m_at(QFile::encodeName(at))
    {
        if (!ownNamespace())
            return;
        const QByteArray from = QFile::encodeName(folder);
        m_made = ::mount(from.constData(), m_at.constData(), nullptr, MS_BIND, nullptr) == 0;
        if (!m_made)
            m_why = QStringLiteral("mount --bind: ") + systemError(errno);
    }
    ~BindMount()
    {
        if (m_made)
            ::umount2(m_at.constData(), MNT_DETACH);
    }
    BindMount(const BindMount &) = delete;
    BindMount &operator=(const BindMount &) = delete;

    bool made() const { return m_made; }
    QString why() const { return m_why; }

private:
    // The thread's own mount namespace, whose mounts reach no other: entered once per thread.
    bool ownNamespace()
    {
        thread_local QString refused = [] {
            if (::unshare(CLONE_NEWNS) != 0)
                return QStringLiteral("a mount namespace of its own: ") + systemError(errno);
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return QStringLiteral("private mounts: ") + systemError(errno);
            return QString();
        }();
        m_why = refused;
        return refused.isEmpty();
    }

    QByteArray m_at;
    bool m_made = false;
    QString m_why;
};
