#pragma once

#include "ProcessHandle.h"

#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <QTimer>

// Starts a program on its own, so that it outlives the editor, with no shell in between, and
// watches its start-up without waiting for it: a program that ends within its start period
// did not start, and what it printed on its error output, kept in its log, says why.
class ProgramStart : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultStartPeriodMs = 10000;
    // The most of the error output that is kept.
    static constexpr qint64 MaxOutputBytes = 4096;

    explicit ProgramStart(QObject *parent = nullptr);
    ~ProgramStart() override;

    // Starts the program in the working folder (the current one when empty) and returns at
    // once: "" when it started, otherwise why it did not. Its error output goes to the log,
    // emptied first and kept under its name for as long as the program writes to it; without a
    // log, or where the name holds a link or anything but a file, it goes where the editor's
    // goes. Only one program per object.
    QString start(const QString &program,
                  const QStringList &arguments,
                  const QString &workingFolder,
                  const QString &errorLog,
                  int startPeriodMs = DefaultStartPeriodMs);
    bool isWatching() const { return m_watching; }
    // The program started, for a holder that outlives the watch; empty before a start, and
    // where the system gives no handles.
    ProcessHandle process() const { return m_process.duplicate(); }

signals:
    // The program ended within its start period, having printed this on its error output.
    void endedEarly(const QString &errorOutput);
    // The watch is over: the program ended or its start period passed.
    void watchEnded();

private:
    void watch(qint64 pid);
    void programEnded();
    void stopWatching();
    // Stops the period and the handle's notifier: neither reports anything after this.
    void disarm();

    // The program's log, open for reading while it is watched.
    int m_errorLog = -1;
    QTimer m_period;
    bool m_watching = false;
    ProcessHandle m_process;
    QSocketNotifier m_ended { QSocketNotifier::Read };
};
