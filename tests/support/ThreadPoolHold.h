#pragma once

#include <QSemaphore>
#include <QThreadPool>

#include <memory>
#include <utility>

// Keeps every thread of the global thread pool busy until released, so that work handed to the
// pool meanwhile waits: a test sees what a window does while a picture is still being decoded.
// The held threads share the gate with the hold, not borrow it: a thread woken by the release
// may still be inside the semaphore when the hold is gone.
class ThreadPoolHold
{
public:
    ThreadPoolHold()
        : m_gate(std::make_shared<Gate>(QThreadPool::globalInstance()->maxThreadCount()))
    {
        for (int i = 0; i < m_gate->threads; ++i) {
            QThreadPool::globalInstance()->start([gate = m_gate] {
                gate->started.release();
                gate->open.acquire();
            });
        }
        m_gate->started.acquire(m_gate->threads);
    }
    ~ThreadPoolHold() { release(); }
    ThreadPoolHold(const ThreadPoolHold &) = delete;
    ThreadPoolHold &operator=(const ThreadPoolHold &) = delete;

    void release()
    {
        if (!std::exchange(m_released, true))
            m_gate->open.release(m_gate->threads);
    }

private:
    struct Gate
    {
        explicit Gate(int threads)
            : threads(threads)
        {
        }
        const int threads;
        QSemaphore started;
        QSemaphore open;
    };

    std::shared_ptr<Gate> m_gate;
    bool m_released = false;
};
