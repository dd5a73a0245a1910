#pragma once

#include <QSemaphore>
#include <QThreadPool>

// Keeps every thread of the global thread pool busy until released, so that work handed to the
// pool meanwhile waits: a test sees what a window does while a picture is still being decoded.
class ThreadPoolHold
{
public:
    ThreadPoolHold()
        : m_threads(QThreadPool::globalInstance()->maxThreadCount())
    {
        for (int i = 0; i < m_threads; ++i) {
            QThreadPool::globalInstance()->start([this] {
                m_started.release();
                m_gate.acquire();
            });
        }
        m_started.acquire(m_threads);
    }
    ~ThreadPoolHold() { release(); }
    ThreadPoolHold(const ThreadPoolHold &) = delete;
    ThreadPoolHold &operator=(const ThreadPoolHold &) = delete;

    void release()
    {
        if (!m_released)
            m_gate.release(m_threads);
        m_released = true;
    }

private:
    const int m_threads;
    QSemaphore m_started;
    QSemaphore m_gate;
    bool m_released = false;
};
