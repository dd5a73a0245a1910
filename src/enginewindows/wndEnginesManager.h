#pragma once

#include <QTimer>
#include <QWidget>

#include <memory>

class classEngine;
namespace Ui {
class wndEnginesManager;
}

// The Engines Manager: lists every engine with the state, frame rate and time it last
// reported, adds, edits and deletes engines, plays, pauses and restarts them all together and
// starts the local engine. The list is a view of the engine list, refreshed twice a second and
// whenever an engine's figures change.
class wndEnginesManager : public QWidget
{
    Q_OBJECT
public:
    // The shared window, created on first use; showing it is the caller's.
    static wndEnginesManager *instance();
    ~wndEnginesManager() override;

private:
    wndEnginesManager();

    void lbxEnginesList_ConstructContextualMenu();
    void cmnEnginesList_Action(const QString &item);
    void btnPlay_Action();
    void btnRestart_Action();
    void BevelButton1_Action();
    void tmrRefresh_Action();

    void refreshEnginesList();
    // The lowest selected row, -1 when none is selected.
    int selectedIndex() const;
    void openEngineDialog(const std::shared_ptr<classEngine> &engine);

    std::unique_ptr<Ui::wndEnginesManager> ui;
    QTimer tmrRefresh;
};
