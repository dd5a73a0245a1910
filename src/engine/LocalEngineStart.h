#pragma once

#include "classConnector.h"
#include "platform/FolderItem.h"

#include <QObject>
#include <QString>

// One start of the local engine, asked for by Run Local Engine or "Launch local": a look for an
// engine that already answers where the local engine listens, then, only when none does, the
// start of the engine application in the engine folder, watched through its start period. The
// look is a ping that nothing waits for. An engine that answers it is no failure: it plays what
// the data folder holds, and a second one would only find its port taken. A start that fails is
// reported in one message box, once it is over. The object deletes itself then.
class LocalEngineStart : public QObject
{
    Q_OBJECT
public:
    // A local engine answers a ping at once: a look that has heard nothing by then found none.
    static constexpr int LookMs = 1000;

    LocalEngineStart(const QString &host,
                     quint16 port,
                     const FolderItem &engineFolder,
                     QObject *parent = nullptr);

    // From the look to the end of the started engine's start period.
    bool isUnderWay() const { return m_underWay; }

    // The message box of a local engine that could not be started, with what was said of it.
    static void report(const QString &said);

private:
    void looked();
    void startEngine();
    // Ends the start, then reports the failure, if any.
    void finish(const QString &failure = QString());

    bool m_underWay = true;
    FolderItem m_engineFolder;
    classConnector m_look;
};
