#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

// Tells the stand-in when its data folder is gone. The editor deletes a project's data folder
// when it closes the project or quits; an engine left playing a deleted folder would only hold
// the port that the next local engine needs.
class DataFolderWatch : public QObject
{
    Q_OBJECT
public:
    static constexpr int CheckIntervalMs = 1000;

    explicit DataFolderWatch(const QString &folder, QObject *parent = nullptr);

signals:
    void gone();

private:
    void check();

    QString m_folder;
    QTimer m_timer;
    bool m_seen = false;
    int m_missedChecks = 0;
};
