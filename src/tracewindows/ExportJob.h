#pragma once

#include "traceexport/ExportProgress.h"

#include <QObject>

#include <functional>
#include <memory>

class QThread;
class QWidget;

// One export of listed rows, from the user's command to its end: the rows are copied when the
// command is chosen, the file work runs on a worker thread, and dialogs and messages stay on
// the GUI thread. It belongs to the window or list that started it and deletes itself when it
// is over; destroying it earlier stops the worker, waits for it and leaves no file behind.
class ExportJob : public QObject
{
    Q_OBJECT
public:
    ~ExportJob() override;

    // Read by the window's progress bar while the job runs.
    const ExportProgress &progress() const { return m_progress; }

signals:
    // The worker is through; what follows (dialogs, messages) runs here.
    void workerFinished();
    // The job is over; it is deleted once control is back in the event loop.
    void finished();

protected:
    // total: the steps the file work will count.
    ExportJob(qint64 total, QObject *owner);

    // Runs work on a worker thread, then workDone() here. The work must touch no widget and
    // no trace log, and should stop soon once the progress is cancelled. It must own what it
    // uses: a derived job's members are gone by the time this class stops the worker.
    void runOnWorker(std::function<void(ExportProgress &)> work);
    virtual void workDone() = 0;
    void finish();
    // The window of the widget the job belongs to, above which its dialogs and boxes open:
    // that window may stay on top of the others.
    QWidget *ownerWindow() const;
    // The message box of a file that could not be written.
    static void reportFailure(const QString &title, const QString &path, const QString &reason);

private:
    ExportProgress m_progress;
    std::unique_ptr<QThread> m_worker;
};
