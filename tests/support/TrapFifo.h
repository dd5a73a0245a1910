#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// A FIFO made where a program expects a file. A reader that opens it waits for a writer for
// ever, and a writer for a reader; after a few seconds the FIFO lets such a reader go (it opens
// and closes its writing end, so the reader sees an empty file) or such a writer (it opens its
// reading end and reads what comes until the writer closes), so that a test of a program that
// waits fails instead of hanging, and releasedAReader() or releasedAWriter() says that it had to.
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
    bool releasedAWriter() const { return m_releasedWriter; }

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
            releaseAWriter();
        }
    }

    // A writer that waits goes on once the reading end is open; one has come when the FIFO
    // has bytes, or its writing end was opened and closed again, within a moment. It is read
    // until it closes, for a while at most, so that it does not write into a FIFO nobody reads.
    void releaseAWriter()
    {
        using namespace std::chrono_literals;
        const int fd = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return;
        struct stat status
        {
        };
        pollfd waiting { fd, POLLIN, 0 };
        if (::fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode) && ::poll(&waiting, 1, 100) > 0) {
            m_releasedWriter = true;
            const auto until = std::chrono::steady_clock::now() + 3s;
            char chunk[4096];
            while (std::chrono::steady_clock::now() < until) {
                waiting.revents = 0;
                ::poll(&waiting, 1, 100);
                if (::read(fd, chunk, sizeof chunk) == 0)
                    break;
            }
        }
        ::close(fd);
    }

    const QByteArray m_path;
    const bool m_made;
    std::atomic<bool> m_released = false;
    std::atomic<bool> m_releasedWriter = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_watch;
};
