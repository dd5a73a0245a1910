#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class wndTraceDetail;
}

// One trace entry in full, its time, level and whole message, in a text field to copy from.
// The Debug Trace window opens a new one at each double click; it floats above the others.
class wndTraceDetail : public QWidget
{
    Q_OBJECT
public:
    explicit wndTraceDetail(QWidget *parent = nullptr);
    ~wndTraceDetail() override;

    // Fills the field with the entry and shows the window.
    void init(const QString &timestamp, const QString &level, const QString &message);

    void txtDetail_ConstructContextualMenu();
    void cmnTxtDetail_Action(const QString &item);

private:
    std::unique_ptr<Ui::wndTraceDetail> ui;
};
