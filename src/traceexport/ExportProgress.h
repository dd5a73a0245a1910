#pragma once

#include <QtGlobal>

#include <atomic>

// How far an export that runs on a worker thread has come, and the request to stop it. The
// worker advances it; the window reads it at its own pace and may cancel from the GUI thread.
class ExportProgress
{
public:
    explicit ExportProgress(qint64 total = 0)
        : m_total(total)
    {
    }

    qint64 total() const { return m_total; }
    qint64 done() const { return m_done.load(std::memory_order_relaxed); }
    void advance(qint64 steps = 1) { m_done.fetch_add(steps, std::memory_order_relaxed); }

    void cancel() { m_cancelled.store(true, std::memory_order_relaxed); }
    bool cancelled() const { return m_cancelled.load(std::memory_order_relaxed); }

private:
    const qint64 m_total;
    std::atomic<qint64> m_done { 0 };
    std::atomic<bool> m_cancelled { false };
};
