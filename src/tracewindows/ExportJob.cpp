/*
 * Runs one export's file work on a QThread it owns and brings the end back to the GUI thread,
 * where workDone decides what follows and finish deletes the job later.
 */
#include "ExportJob.h"

#include "model/ErrorHandler.h"

#include <QThread>
#include <QWidget>

ExportJob::ExportJob(qint64 total, QObject *owner)
    : QObject(owner)
    , m_progress(total)
{
}

ExportJob::~ExportJob()
{
    // The thread can only be stopped by cancelling and waiting, so the work must check the
    // progress; m_progress lives until this body ends.
    if (m_worker) {
        m_progress.cancel();
        m_worker->wait();
    }
}

void ExportJob::runOnWorker(std::function<void(ExportProgress &)> work)
{
    m_worker.reset(QThread::create([this, work = std::move(work)] { work(m_progress); }));
    // Queued: the thread says it is finished from the thread itself.
    connect(
        m_worker.get(),
        &QThread::finished,
        this,
        [this] {
            emit workerFinished();
            workDone();
        },
        Qt::QueuedConnection);
    m_worker->start();
}

void ExportJob::finish()
{
    emit finished();
    deleteLater();
}

QWidget *ExportJob::ownerWindow() const
{
    const auto *owner = qobject_cast<const QWidget *>(parent());
    return owner ? owner->window() : nullptr;
}

void ExportJob::reportFailure(const QString &title, const QString &path, const QString &reason)
{
    ErrorHandler::RaiseError(
        title, QStringLiteral("The log could not be saved to \"%1\": %2").arg(path, reason));
}
