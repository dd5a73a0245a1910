#include "PictureLoader.h"

#include "PictureFile.h"
#include "platform/FolderItem.h"
#include "trace/DebugTrace.h"

#include <QtConcurrent/QtConcurrentRun>

PictureLoader::PictureLoader(QObject *parent)
    : QObject(parent)
{
}

PictureLoader::~PictureLoader()
{
    drop();
}

void PictureLoader::load(const FolderItem &file)
{
    drop();
    // The worker gets the path alone: nothing of the window's, nothing that traces.
    const QString path = file.absolutePath();
    auto *watcher = new QFutureWatcher<Reading>(this);
    m_current = watcher;
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, path] {
        const Reading reading = watcher->result();
        m_current = nullptr;
        watcher->deleteLater();
        if (!reading.error.isEmpty()) {
            DebugTrace::trace(
                QStringLiteral("PictureFile: %1 is not read: %2").arg(path, reading.error),
                DebugTrace::Warning);
        }
        emit loaded(reading.picture);
    });
    watcher->setFuture(QtConcurrent::run([path] {
        Reading reading;
        reading.picture = PictureFile::read(path, reading.error);
        return reading;
    }));
}

// A picture that is being decoded is decoded to the end and let go there; one that waits for a
// thread is not decoded at all.
void PictureLoader::drop()
{
    if (!m_current)
        return;
    m_current->disconnect(this);
    m_current->future().cancel();
    delete m_current;
    m_current = nullptr;
}
