#include "classEngine.h"

#include "classConnector.h"
#include "classUpdateTimer.h"
#include "engines.h"
#include "platform/NumberText.h"
#include "trace/DebugTrace.h"

namespace {

// Something on the link is due in that many milliseconds: the polling timer, which sleeps
// while nothing is, comes back by then.
void wakePolling(qint64 dueInMs = 0)
{
    if (classUpdateTimer *timer = engines::updateTimer())
        timer->wake(dueInMs);
}

} // namespace

classEngine::classEngine()
    : myConnector(std::make_unique<classConnector>())
{
    myConnector->setAddress(IP);
    myConnector->setPort(Port);
    // The figures of the reply are taken as soon as the exchange is over, and after an
    // acknowledged frame the next one goes out at once rather than on the next tick, which
    // would hold every engine to about one frame per millisecond. After a failed exchange the
    // connector's retry wait holds the next attempt back: the timer comes back for it then.
    connect(
        myConnector.get(),
        &classConnector::exchangeEnded,
        this,
        [this] {
            serviceConnection();
            if (const std::optional<qint64> due = msUntilService())
                wakePolling(*due);
        },
        Qt::QueuedConnection);
    // Also while a connection is open: an engine that accepts and never answers holds it.
    connect(myConnector.get(), &classConnector::stoppedAnswering, this, [this] {
        traceAnswering(QStringLiteral("stopped answering"), DebugTrace::Warning);
        takeFigures();
    });
    connect(myConnector.get(), &classConnector::answeringAgain, this, [this] {
        traceAnswering(QStringLiteral("answers again"), DebugTrace::Log);
    });
}

classEngine::~classEngine() = default;

bool classEngine::setTarget(const QString &ip, int port)
{
    if (!myConnector->setPort(port))
        return false;
    IP = ip;
    Port = port;
    myConnector->setAddress(ip);
    return true;
}

void classEngine::send(const QString &command)
{
    myConnector->SendMessage(command);
    wakePolling();
}

void classEngine::Play()
{
    send(QStringLiteral("command::play"));
}

void classEngine::Pause()
{
    send(QStringLiteral("command::pause"));
}

void classEngine::Restart()
{
    send(QStringLiteral("command::restart"));
}

void classEngine::SetStartTime(float t)
{
    send(QStringLiteral("command::startTime::") + Str(t));
}

void classEngine::SetEndTime(float t)
{
    send(QStringLiteral("command::endTime::") + Str(t));
}

void classEngine::ToggleSections(const QString &ids)
{
    send(QStringLiteral("section::toggle::") + ids);
}

void classEngine::Ping()
{
    if (!myConnector->isQueued(classConnector::PingCommand))
        send(classConnector::PingCommand);
}

void classEngine::setSectionsStartTime(const QString &ids, float t)
{
    send(QStringLiteral("section::setStartTime::") + Str(t) + QStringLiteral("::") + ids);
}

void classEngine::setSectionsEndTime(const QString &ids, float t)
{
    send(QStringLiteral("section::setEndTime::") + Str(t) + QStringLiteral("::") + ids);
}

void classEngine::setSectionLayer(const QString &ids, float layer)
{
    send(QStringLiteral("section::setLayer::") + Str(layer) + QStringLiteral("::") + ids);
}

void classEngine::createSection(const QString &script)
{
    send(QStringLiteral("section::new::") + script);
}

void classEngine::deleteSection(const QString &id)
{
    send(QStringLiteral("section::delete::") + id);
}

void classEngine::updateSection(const QString &id, const QString &script)
{
    send(QStringLiteral("section::update::") + id + QStringLiteral("::") + script);
}

void classEngine::setCurrentTime(float t)
{
    send(QStringLiteral("command::currentTime::") + Str(t));
}

void classEngine::serviceConnection()
{
    if (myConnector->isConnected())
        return;
    takeFigures();
    if (msUntilService() == 0)
        myConnector->connectToEngine();
}

std::optional<qint64> classEngine::msUntilService() const
{
    if (myConnector->isConnected() || myConnector->messageQueue().isEmpty())
        return std::nullopt;
    return myConnector->msUntilRetry();
}

void classEngine::takeFigures()
{
    const EngineReply reply = myConnector->isSilent()
        ? EngineReply { .accepted = false, .fps = 0, .state = UnknownState, .runTime = 0.0 }
        : myConnector->reply();
    const QString newState = reply.state.value_or(state);
    if (reply.fps == fps && newState == state && reply.runTime == runTime)
        return;
    fps = reply.fps;
    state = newState;
    runTime = reply.runTime;
    emit figuresChanged();
}

void classEngine::traceAnswering(const QString &what, int level) const
{
    DebugTrace::trace(QStringLiteral("The engine \"%1\" at %2:%3 %4.")
                          .arg(Name, myConnector->address(), CStr(myConnector->port()), what),
                      level);
}
