#include "wndAddEditEngine.h"

#include "engine/EngineAddress.h"
#include "engine/classEngine.h"
#include "engine/engines.h"
#include "model/Messages.h"
#include "platform/NumberText.h"
#include "ui_wndAddEditEngine.h"

wndAddEditEngine::wndAddEditEngine(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::wndAddEditEngine>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(300, 149);
    // A movable modal dialog: it can be closed and minimised, not maximised.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setWindowModality(Qt::ApplicationModal);
    connect(ui->btnOK, &QPushButton::clicked, this, &wndAddEditEngine::btnOK_Action);
    connect(ui->btnCancel, &QPushButton::clicked, this, &wndAddEditEngine::btnCancel_Action);
}

wndAddEditEngine::~wndAddEditEngine() = default;

void wndAddEditEngine::init(const std::shared_ptr<classEngine> &engine)
{
    m_adding = !engine;
    m_engine = engine;
    if (m_adding) {
        setWindowTitle(QStringLiteral("Add Demoengine"));
        ui->txtEngineIP->clear();
        ui->txtEngineName->setText(QStringLiteral("my demoengine"));
        ui->txtEnginePort->setText(CStr(classEngine::DefaultPort));
        ui->btnOK->setText(QStringLiteral("Add"));
    } else {
        setWindowTitle(QStringLiteral("Edit Demoengine"));
        ui->txtEngineIP->setText(engine->IP);
        ui->txtEngineName->setText(engine->Name);
        ui->txtEnginePort->setText(CStr(engine->Port));
        ui->btnOK->setText(QStringLiteral("OK"));
    }
    // The buttons come first in the tab order; the name is what one types first.
    ui->txtEngineName->selectAll();
    ui->txtEngineName->setFocus();
}

void wndAddEditEngine::btnOK_Action()
{
    const QString portText = ui->txtEnginePort->text();
    const std::optional<quint16> port = EngineAddress::portFromText(portText);
    if (!port) {
        // Stored, such a port would silently keep every command from the engine.
        Messages::Notify(
            QStringLiteral("The port is not valid"),
            QStringLiteral("\"%1\" is not a port. Give a number from 1 to 65535.").arg(portText));
        return;
    }
    const QString name = ui->txtEngineName->text();
    const QString ip = ui->txtEngineIP->text();
    if (m_adding) {
        engines::appendEngine(name, ip, *port);
    } else if (const std::shared_ptr<classEngine> engine = m_engine.lock();
               engine && engines::EnginesList().contains(engine)) {
        // The engine may have left the list while the dialog was up; a removed one gets nothing.
        engine->Name = name;
        engine->setTarget(ip, *port);
    }
    accept();
}

void wndAddEditEngine::btnCancel_Action()
{
    reject();
}
