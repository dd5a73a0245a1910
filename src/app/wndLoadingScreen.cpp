/*
 * Creates the splash once through SharedInstance. Its constructor fills both version labels,
 * starts the one-shot timer and shows the window, so the first call to instance is what opens it.
 * When the timer fires, the splash closes and then emits closedByTimer. WA_DeleteOnClose defers
 * the deletion, so the object still exists while the signal runs.
 */
#include "wndLoadingScreen.h"

#include "App.h"
#include "AppVersion.h"
#include "platform/SharedInstance.h"
#include "ui_wndLoadingScreen.h"
#include "uikit/BundlePictures.h"
#include "uikit/WindowPlacement.h"

#include <QPainter>

wndLoadingScreen &wndLoadingScreen::instance()
{
    return *SharedInstance<wndLoadingScreen>::get([] { return new wndLoadingScreen; });
}

bool wndLoadingScreen::exists()
{
    return SharedInstance<wndLoadingScreen>::exists();
}

wndLoadingScreen::wndLoadingScreen()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
    , ui(std::make_unique<Ui::wndLoadingScreen>())
{
    setAttribute(Qt::WA_DeleteOnClose);
    ui->setupUi(this);
    setFixedSize(640, 480);
    WindowPlacement::centreOnScreen(*this);
    // The 1500 ms count from the start in Event_Open, just before show.
    tmrCloseWindow.setInterval(CloseAfterMs);
    tmrCloseWindow.setSingleShot(true);
    // A coarse timer may fire up to 5 % early; the splash must stay its full time.
    tmrCloseWindow.setTimerType(Qt::PreciseTimer);
    connect(&tmrCloseWindow, &QTimer::timeout, this, &wndLoadingScreen::tmrCloseWindow_Action);
    // Both labels are filled before show, so the first paint already carries them.
    StaticText3_Open();
    Event_Open();
    show();
}

wndLoadingScreen::~wndLoadingScreen() = default;

void wndLoadingScreen::Event_Open()
{
    ui->txtVersion->setText(QStringLiteral("Version ") + QLatin1String(AppVersion::ShortVersion));
    tmrCloseWindow.start();
}

void wndLoadingScreen::StaticText3_Open()
{
    const QString version = App::exists() ? App::instance().applicationVersion : QString();
    ui->StaticText3->setText(QStringLiteral("Version ") + version);
}

void wndLoadingScreen::tmrCloseWindow_Action()
{
    // Closed before the signal, so a handler that brings up the project window finds the splash
    // already hidden.
    close();
    emit closedByTimer();
}

QString wndLoadingScreen::versionText() const
{
    return ui->txtVersion->text();
}

QString wndLoadingScreen::applicationVersionText() const
{
    return ui->StaticText3->text();
}

void wndLoadingScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Unlike the About window, nothing is filled first; only the picture is painted beneath the
    // labels.
    painter.drawPixmap(0, 0, loading());
}
