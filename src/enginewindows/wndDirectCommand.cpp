#include "wndDirectCommand.h"

#include "engine/EngineReply.h"
#include "engine/classConnector.h"
#include "engine/classEngine.h"
#include "platform/NumberText.h"
#include "platform/SharedInstance.h"
#include "ui_wndDirectCommand.h"
#include "uikit/AnchoredControls.h"
#include "uikit/WindowPlacement.h"

#include <QCoreApplication>

wndDirectCommand *wndDirectCommand::instance()
{
    return SharedInstance<wndDirectCommand>::get([] { return new wndDirectCommand; });
}

wndDirectCommand::wndDirectCommand()
    : QWidget(nullptr, Qt::Window)
    , ui(std::make_unique<Ui::wndDirectCommand>())
    , myConnector(new classConnector(this))
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    myConnector->setObjectName(QStringLiteral("myConnector"));
    WindowPlacement::centreOnScreen(*this);

    new AnchoredControls(this,
                         { { ui->txtServer, { true, true, true, false } },
                           { ui->StaticText1, { true, true, false, false } },
                           { ui->txtCommand, { true, true, true, true } },
                           { ui->btnSend, { false, false, true, true } },
                           { ui->lblResult, { true, false, true, true } } });

    connect(ui->txtServer, &QLineEdit::textChanged, this, &wndDirectCommand::txtServer_TextChange);
    connect(ui->btnSend, &QPushButton::clicked, this, &wndDirectCommand::btnSend_Action);
    connect(myConnector,
            &classConnector::DataAvailable,
            this,
            &wndDirectCommand::myConnector_DataAvailable);
    connect(myConnector,
            &classConnector::exchangeEnded,
            this,
            &wndDirectCommand::myConnector_ExchangeEnded);
    // "localhost" rather than this machine's name, which often resolves to an address where an
    // engine listening on the loopback cannot be reached. The change handler aims the connector.
    ui->txtServer->setText(QStringLiteral("localhost:") + CStr(classEngine::DefaultPort));
    // Quitting takes the window, and the socket with it, down while the application stands.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &QWidget::close);
}

wndDirectCommand::~wndDirectCommand() = default;

void wndDirectCommand::txtServer_TextChange()
{
    // Aims the next Send only; an exchange under way keeps its connection.
    m_server = EngineAddress::fromServerText(ui->txtServer->text());
    myConnector->setAddress(m_server.host);
    if (m_server.port)
        myConnector->setPort(*m_server.port);
}

void wndDirectCommand::btnSend_Action()
{
    sendMessage(ui->txtCommand->exactText());
}

void wndDirectCommand::sendMessage(const QString &message)
{
    myConnector->SendMessage(message);
    ui->lblResult->clear();
    // Without a port of its own the server text would send to whichever port came before.
    if (!m_server.port) {
        ui->lblResult->setText(QStringLiteral("Not sent: the port must be 1\u201365535"));
        return;
    }
    myConnector->connectToEngine();
}

void wndDirectCommand::myConnector_DataAvailable(const QString &reply)
{
    ui->lblResult->setText(EngineReply::headline(reply.toUtf8()));
}

void wndDirectCommand::myConnector_ExchangeEnded()
{
    // An old reply must never seem to answer the command just sent.
    if (!myConnector->failure().isEmpty())
        ui->lblResult->setText(myConnector->failure());
}
