#pragma once

#include "engine/EngineAddress.h"

#include <QWidget>

#include <memory>

class classConnector;
namespace Ui {
class wndDirectCommand;
}

// The Direct Command window: sends one typed command to any host and port over the engine
// protocol and shows the start of the answer, to try commands by hand. Its connector is its
// own, outside the engine list and the polling timer; only the message ids are shared.
class wndDirectCommand : public QWidget
{
    Q_OBJECT
public:
    // The shared window, created on first use; showing it is the caller's.
    static wndDirectCommand *instance();
    ~wndDirectCommand() override;

private:
    wndDirectCommand();

    void txtServer_TextChange();
    void btnSend_Action();
    void myConnector_DataAvailable(const QString &reply);
    void myConnector_ExchangeEnded();
    void sendMessage(const QString &message);

    std::unique_ptr<Ui::wndDirectCommand> ui;
    classConnector *myConnector;
    EngineAddress m_server;
};
