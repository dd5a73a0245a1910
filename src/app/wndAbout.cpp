/*
 * Builds the shared About window once through SharedInstance and fills its version and credit
 * labels in the constructor. It paints the product picture over a white ground, and any mouse
 * release outside the site button closes it. The button hands the home page to HelpLinks; the text
 * getters read the labels back.
 */
#include "wndAbout.h"

#include "App.h"
#include "AppVersion.h"
#include "HelpLinks.h"
#include "platform/SharedInstance.h"
#include "ui_wndAbout.h"
#include "uikit/BundlePictures.h"
#include "uikit/WindowPlacement.h"

#include <QMouseEvent>
#include <QPainter>

wndAbout &wndAbout::instance()
{
    return *SharedInstance<wndAbout>::get([] { return new wndAbout; });
}

wndAbout::wndAbout()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , ui(std::make_unique<Ui::wndAbout>())
{
    // Deleted once closed, and the labels are set only here, so an open window keeps the versions
    // it was built with.
    setAttribute(Qt::WA_DeleteOnClose);
    ui->setupUi(this);
    setFixedSize(640, 480);
    WindowPlacement::centreOnScreen(*this);

    ui->txtVersion->setText(QStringLiteral("Version ") + QLatin1String(AppVersion::ShortVersion));
    // Without the application object the label reads "Version " with nothing after it.
    const QString version = App::exists() ? App::instance().applicationVersion : QString();
    ui->StaticText2->setText(QStringLiteral("Version ") + version);
    ui->StaticText3->setText(QStringLiteral("Editor Programming\nLumivox editor team\n\n"
                                            "Engine Programming\nRender engine team\n"
                                            "Engine protocol team\nEngine tools team\n\n"
                                            "General Testing\nLumivox testers"));
    connect(ui->PushButton1, &QPushButton::clicked, this, &wndAbout::PushButton1_Action);
}

wndAbout::~wndAbout() = default;

void wndAbout::PushButton1_Action()
{
    HelpLinks::open(HelpLinks::homePage());
}

void wndAbout::mousePressEvent(QMouseEvent *event)
{
    // Accepted, so that the release comes here too.
    event->accept();
}

// A release on the button goes to the button instead, so it opens the site without closing the
// window.
void wndAbout::mouseReleaseEvent(QMouseEvent *)
{
    close();
}

void wndAbout::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The picture goes at the corner at its own size over the white fill; the labels are child
    // widgets painted above it.
    painter.drawPixmap(0, 0, loading());
}

QString wndAbout::versionText() const
{
    return ui->txtVersion->text();
}

QString wndAbout::applicationVersionText() const
{
    return ui->StaticText2->text();
}

QString wndAbout::creditsText() const
{
    return ui->StaticText3->text();
}
