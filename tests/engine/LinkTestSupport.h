#pragma once

#include "StandinProcess.h"

#include "engine/classConnector.h"
#include "engine/classEngine.h"
#include "engine/engines.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>

// The command of a frame: what follows the id and its "::".
inline QByteArray commandOf(const QByteArray &frame)
{
    return frame.mid(frame.indexOf("::") + 2);
}

inline quint64 idOf(const QByteArray &frame)
{
    return frame.left(frame.indexOf("::")).toULongLong();
}

// Runs the event loop until the condition holds or the time is up; true when it held.
inline bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 10000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(2);
    }
    return true;
}

// Drives one engine as the polling timer would, without its pings, so that a test sees only
// the frames it queued itself.
class EnginePump
{
public:
    explicit EnginePump(classEngine &engine)
    {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [&engine] { engine.serviceConnection(); });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

// The commands waiting in an engine's queue, without their ids and terminators.
inline QList<QByteArray> queuedCommands(const classEngine &engine)
{
    QList<QByteArray> result;
    for (const QByteArray &frame : engine.myConnector->messageQueue())
        result.append(commandOf(frame).chopped(1));
    return result;
}

// engines::init for tests: the engine list gets `count` engines, each aimed at a port where
// nothing listens rather than at the engine's default port, which a test must never reach.
inline void initEnginesAway(std::shared_ptr<classDemo> project, int count = 1)
{
    engines::init(std::move(project));
    while (engines::getEnginesCount() < count)
        engines::EnginesList().append(std::make_shared<classEngine>());
    for (const auto &engine : engines::EnginesList())
        engine->setTarget("127.0.0.1", StandinProcess::closedPort());
}

// The commands queued on engine 0 since the last call, pings left out: the queue is emptied.
inline QStringList takeSentCommands()
{
    QStringList commands;
    for (const QByteArray &command : queuedCommands(*engines::EnginesList().first())) {
        if (command != "command::ping")
            commands.append(QString::fromUtf8(command));
    }
    engines::resetEngine(0);
    return commands;
}

// The commands that name a section the engines were not given, in the order sent: given are the
// known sections (those in the scripts the engines read) and every new section sent before, until
// it is deleted. A new section whose ID the engines hold already, for another section, is one too.
inline QStringList commandsOnSectionsNotGiven(const QStringList &commands, QSet<int> given)
{
    static const QRegularExpression newSection(
        QStringLiteral("^section::new::[^\n]*\nid (-?\\d+)"));
    static const QRegularExpression deleted(QStringLiteral("^section::delete::(-?\\d+)$"));
    static const QRegularExpression namesSections(
        QStringLiteral("^section::(?:update::(-?\\d+)::|toggle::([-\\d,]*)$|"
                       "set(?:StartTime|EndTime|Layer)::[^:]*::([-\\d,]+)$)"));
    QStringList notGiven;
    for (const QString &command : commands) {
        if (const QRegularExpressionMatch created = newSection.match(command); created.hasMatch()) {
            const int id = created.captured(1).toInt();
            if (given.contains(id))
                notGiven.append(command);
            given.insert(id);
            continue;
        }
        if (const QRegularExpressionMatch gone = deleted.match(command); gone.hasMatch()) {
            if (!given.remove(gone.captured(1).toInt()))
                notGiven.append(command);
            continue;
        }
        const QRegularExpressionMatch named = namesSections.match(command);
        if (!named.hasMatch())
            continue;
        const QString ids = named.captured(1) + named.captured(2) + named.captured(3);
        for (const QString &id : ids.split(u',', Qt::SkipEmptyParts)) {
            if (!given.contains(id.toInt())) {
                notGiven.append(command);
                break;
            }
        }
    }
    return notGiven;
}
