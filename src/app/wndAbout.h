#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class wndAbout;
}

// The About window: the product picture, the version texts, the credits and a button to the
// maker's site; a click anywhere else closes it.
class wndAbout : public QWidget
{
    Q_OBJECT
public:
    // The shared window, created on first use; showing it is the caller's.
    static wndAbout &instance();
    ~wndAbout() override;

    QString versionText() const;
    QString applicationVersionText() const;
    QString creditsText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    wndAbout();
    void PushButton1_Action();

    std::unique_ptr<Ui::wndAbout> ui;
};
