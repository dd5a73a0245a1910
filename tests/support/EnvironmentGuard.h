/*
 * Saves one environment variable's presence and value when built and, when destroyed, sets it back
 * or unsets it, so a test's change to it ends with the guard's scope.
 */
#pragma once

#include <QByteArray>
#include <QtGlobal>

// Restores one environment variable when the test that changed it ends.
class EnvironmentGuard
{
public:
    explicit EnvironmentGuard(const char *name)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_value(qgetenv(name))
    {
    }
    ~EnvironmentGuard()
    {
        // m_had tells an unset variable from one set to empty, which qgetenv alone cannot, so an
        // unset one is unset again rather than left empty.
        if (m_had)
            qputenv(m_name, m_value);
        else
            qunsetenv(m_name);
    }
    EnvironmentGuard(const EnvironmentGuard &) = delete;
    EnvironmentGuard &operator=(const EnvironmentGuard &) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard, as a string literal does.
    const char *m_name;
    bool m_had;
    QByteArray m_value;
};
