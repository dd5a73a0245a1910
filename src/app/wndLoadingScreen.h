#pragma once

#include <QTimer>
#include <QWidget>

#include <memory>

namespace Ui {
class wndLoadingScreen;
}

// The splash window that start-up opens: the product picture with the version texts. Its
// one-shot timer closes it 1500 ms after it opened and then announces it, which is when the
// first project window comes up.
class wndLoadingScreen : public QWidget
{
    Q_OBJECT
public:
    static constexpr int CloseAfterMs = 1500;

    // The shared splash, created (and so shown) when none exists.
    static wndLoadingScreen &instance();
    // Whether the shared splash exists.
    static bool exists();
    ~wndLoadingScreen() override;

    QString versionText() const;
    QString applicationVersionText() const;

signals:
    // The timer closed the splash.
    void closedByTimer();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    wndLoadingScreen();
    void Event_Open();
    void StaticText3_Open();
    void tmrCloseWindow_Action();

    std::unique_ptr<Ui::wndLoadingScreen> ui;
    QTimer tmrCloseWindow;
};
