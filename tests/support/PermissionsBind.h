#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// While it lives, file permissions bind the running thread also when the tests run as root:
// root passes every permission check through its CAP_DAC_OVERRIDE capability, reads any folder
// through CAP_DAC_READ_SEARCH, and renames another user's item in a sticky folder through
// CAP_FOWNER; all three are taken out of the thread's effective set and put back at the end. A
// test needs it to make a folder that cannot be written or read, or an item that cannot be
// renamed.
class PermissionsBind
{
public:
    PermissionsBind()
    {
        if (!read())
            return;
        m_overrode = m_data[0].effective & Bits;
        if (m_overrode) {
            m_data[0].effective &= ~Bits;
            write();
        }
    }
    ~PermissionsBind()
    {
        if (m_overrode && read()) {
            m_data[0].effective |= m_overrode;
            write();
        }
    }
    PermissionsBind(const PermissionsBind &) = delete;
    PermissionsBind &operator=(const PermissionsBind &) = delete;

private:
    static constexpr __u32 Bits
        = 1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH | 1u << CAP_FOWNER;

    bool read() { return syscall(SYS_capget, &m_header, m_data) == 0; }
    void write() { syscall(SYS_capset, &m_header, m_data); }

    __user_cap_header_struct m_header { _LINUX_CAPABILITY_VERSION_3, 0 };
    __user_cap_data_struct m_data[_LINUX_CAPABILITY_U32S_3] {};
    // The capabilities taken out, to be put back.
    __u32 m_overrode = 0;
};
