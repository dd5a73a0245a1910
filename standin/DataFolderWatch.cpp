#include "DataFolderWatch.h"

#include <QFileInfo>

DataFolderWatch::DataFolderWatch(const QString &folder, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
{
    connect(&m_timer, &QTimer::timeout, this, &DataFolderWatch::check);
    m_timer.start(CheckIntervalMs);
    check();
}

void DataFolderWatch::check()
{
    if (QFileInfo(m_folder).isDir()) {
        m_seen = true;
        m_missedChecks = 0;
        return;
    }
    // A folder that was never there has not gone. Activating another project renames "data"
    // away and another folder to "data" in one go, so a check that falls in between is not
    // taken for the end.
    if (m_seen && ++m_missedChecks == 2) {
        m_timer.stop();
        emit gone();
    }
}
