#pragma once

#include "classConnector.h"
#include "platform/FolderItem.h"
#include "platform/ProcessHandle.h"

#include <QObject>
#include <QString>

// One start of the local engine, asked for by Run Local Engine or "Launch local": a look for an
// engine that already answers where the local engine listens, then, only when none does, the
// start of the engine application in the engine folder, watched through its start period. The
// look is a ping that nothing waits for. The engine link asks for a start only while the engine
// it started is not running, so an engine that answers the look is another program's: it keeps
// its show, which a second engine could not take from it, and the user is told in one box. A
// start that fails is reported in one message box, once it is over. The object deletes itself
// then.
class LocalEngineStart : public QObject
{
    Q_OBJECT
public:
    // A local engine answers a ping at once: a look that has heard nothing by then found none.
    static constexpr int LookMs = 1000;

    // The engine started is handed to started, which the engine link keeps.
    LocalEngineStart(const QString &host,
                     quint16 port,
                     const FolderItem &engineFolder,
                     ProcessHandle &started,
                     QObject *parent = nullptr);

    // From the look to the end of the started engine's start period.
    bool isUnderWay() const { return m_underWay; }
    // Under way, and looking for an engine that answers: none is started yet.
    bool isLooking() const { return m_underWay && m_looking; }

    // The message box of a local engine that could not be started, with what was said of it.
    static void report(const QString &said);

signals:
    // The engine application was started, and handed to the engine link.
    void engineStarted();
    // An engine that this editor did not start answered the look, and none was started.
    void anotherEngineAnswers();

private:
    void looked();
    void startEngine();
    // Ends the start, then reports the failure, if any.
    void finish(const QString &failure = QString());

    bool m_underWay = true;
    bool m_looking = true;
    FolderItem m_engineFolder;
    ProcessHandle &m_started;
    classConnector m_look;
};
