#pragma once

#include <QDialog>

#include <memory>

class classEngine;
namespace Ui {
class wndAddEditEngine;
}

// The Add/Edit Engine dialog: names an engine and says where it listens, either adding a new
// engine at the end of the engine list or changing one already in it. A new one for every use,
// made by the Engines Manager; it shuts out the other windows while it is up.
class wndAddEditEngine : public QDialog
{
    Q_OBJECT
public:
    explicit wndAddEditEngine(QWidget *parent);
    ~wndAddEditEngine() override;

    // Fills the fields: for a new engine when given none, else for that engine, which the
    // dialog holds without keeping it alive.
    void init(const std::shared_ptr<classEngine> &engine);

private:
    void btnOK_Action();
    void btnCancel_Action();

    std::unique_ptr<Ui::wndAddEditEngine> ui;
    bool m_adding = true;
    std::weak_ptr<classEngine> m_engine;
};
