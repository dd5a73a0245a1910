#include "classEngine.h"

#include "EngineReply.h"
#include "classConnector.h"
#include "platform/NumberText.h"

classEngine::classEngine()
    : myConnector(std::make_unique<classConnector>())
{
    myConnector->setAddress(IP);
    myConnector->setPort(Port);
    // After an acknowledged frame the next one goes out at once rather than on the next
    // tick, which would hold every engine to about one frame per millisecond. Failed
    // exchanges wait for the tick, so a dead engine is not retried in a tight loop.
    QObject::connect(
        myConnector.get(),
        &classConnector::exchangeEnded,
        myConnector.get(),
        [this](bool acknowledged) {
            if (acknowledged)
                serviceConnection();
        },
        Qt::QueuedConnection);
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
    const EngineReply reply = EngineReply::decode(myConnector->Response());
    fps = reply.fps;
    if (reply.state)
        state = *reply.state;
    runTime = reply.runTime;
    if (!myConnector->messageQueue().isEmpty())
        myConnector->connectToEngine();
}
