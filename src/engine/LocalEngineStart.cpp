#include "LocalEngineStart.h"

#include "model/Files.h"
#include "model/Messages.h"

#include <QFileInfo>
#include <QPointer>

LocalEngineStart::LocalEngineStart(const QString &host,
                                   quint16 port,
                                   const FolderItem &engineFolder,
                                   ProcessHandle &started,
                                   QObject *parent)
    : QObject(parent)
    , m_engineFolder(engineFolder)
    , m_started(started)
{
    m_look.setAddress(host);
    m_look.setPort(port);
    m_look.setExchangeTimeout(LookMs);
    m_look.SendMessage(classConnector::PingCommand);
    connect(&m_look, &classConnector::exchangeEnded, this, &LocalEngineStart::looked);
    m_look.connectToEngine();
}

void LocalEngineStart::report(const QString &said)
{
    Messages::Notify(QStringLiteral("The engine could not be located"),
                     QStringLiteral("the shell manager said: ") + said);
}

// Any reply is an engine's, whether or not it took the ping; a program that only holds the
// port says nothing.
void LocalEngineStart::looked()
{
    m_looking = false;
    if (m_look.Response().isEmpty()) {
        startEngine();
        return;
    }
    const QString where = m_look.address() + u':' + QString::number(m_look.port());
    finish();
    emit anotherEngineAnswers();
    Messages::Notify(QStringLiteral("The local engine was not started again"),
                     QStringLiteral("The engine that answers at %1 was not started by Lumivox: "
                                    "it keeps its show until it is restarted.")
                         .arg(where));
}

void LocalEngineStart::startEngine()
{
    const FolderItem program = m_engineFolder.child(QStringLiteral("Marovin"));
    // The program is started directly with its path, so no character in the folder names can
    // run anything else.
    const QFileInfo info(program.absolutePath());
    if (!info.isFile() || !info.isExecutable()) {
        finish(program.absolutePath() + QStringLiteral(": No such file or not an executable"));
        return;
    }
    // A start that the engine link gave up (at shut-down) reports nothing more.
    const QPointer<LocalEngineStart> self(this);
    // An engine that ends at once (its port is taken, say) tells why on its error output; as
    // with a shell's output, nothing printed is nothing to report. The output of an engine
    // that runs on stays in its log beside it, from its own start on.
    const QString failure = Files::ExecuteShell(
        program.absolutePath(),
        {},
        m_engineFolder.absolutePath(),
        m_engineFolder.child(QStringLiteral("Marovin.log")).absolutePath(),
        [self](const QString &output) {
            if (self)
                self->finish(output);
        },
        [self] {
            if (self)
                self->finish();
        },
        &m_started);
    if (failure.isEmpty())
        emit engineStarted();
    else
        finish(failure);
}

void LocalEngineStart::finish(const QString &failure)
{
    if (!m_underWay)
        return;
    // Over before the box: its event loop runs on while the box waits for its user.
    m_underWay = false;
    deleteLater();
    if (!failure.isEmpty())
        report(failure);
}
