#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// A FIFO made where a program expects a file. A reader that opens it waits for a writer for
// ever; after a few seconds the FIFO lets such a reader go (it opens and closes its writing end,
// so the reader sees an empty file), so that a test of a program that waits fails instead of
// hanging, and releasedAReader() says that it had to.
class TrapFifo
{
public:
    explicit TrapFifo(const QString &path)
        : m_path(QFile::encodeName(path))
        , m_made(::mkfifo(m_path.constData(), 0644) == 0)
        , m_watch([this] { watch(); })
    {
    }
    ~TrapFifo()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_watch.join();
    }
    TrapFifo(const TrapFifo &) = delete;
    TrapFifo &operator=(const TrapFifo &) = delete;

    bool made() const { return m_made; }
    bool releasedAReader() const { return m_released; }

private:
    void watch()
    {
        using namespace std::chrono_literals;
        std::unique_lock lock(m_mutex);
        if (m_wake.wait_for(lock, 3s, [this] { return m_done; }))
            return;
        while (!m_wake.wait_for(lock, 100ms, [this] { return m_done; })) {
            // Opening the writing end without waiting succeeds only while a reader has it open.
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_released = true;
                ::close(fd);
            }
        }
    }

    const QByteArray m_path;
    const bool m_made;
    std::atomic<bool> m_released = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_watch;
};
