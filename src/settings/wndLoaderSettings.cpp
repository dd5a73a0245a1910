#include "wndLoaderSettings.h"

#include "model/Files.h"
#include "platform/NumberText.h"
#include "platform/SharedInstance.h"
#include "ui_wndLoaderSettings.h"
#include "uikit/AnchoredControls.h"
#include "uikit/PictureLoader.h"
#include "uikit/WindowLook.h"
#include "uikit/WindowPlacement.h"

#include <QPainter>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// How far on either side of a bar's edge the mouse finds that edge.
constexpr qint64 EdgeReach = 3;

// A rectangle in the preview's pixels. Its sums are taken in 64 bits, since a bar read from a
// project file may lie so far off that its edges do not fit an int.
struct Box
{
    qint64 left = 0;
    qint64 top = 0;
    qint64 width = 0;
    qint64 height = 0;
};

// The rectangle of a bar over the preview's picture, whose coordinates run in fractions of the
// picture from its left edge to the right and from its bottom edge upwards.
Box barBox(const classDemo::Coords &coords, const ClassCanvasPreview &preview)
{
    const double width = preview.getImageWidth();
    const double height = preview.getImageHeight();
    const QPoint origin = preview.getOrigin();
    const auto [x1, y1, x2, y2] = coords;
    return { toInt32(origin.x() + double(x1) * width),
             toInt32(origin.y() + (1.0 - double(y2)) * height),
             toInt32(double(x2 - x1) * width),
             toInt32(double(y2 - y1) * height) };
}

// Fills the part of the box that lies in the area; a box without width or height fills nothing.
void fill(QPainter &painter, const Box &box, const QRect &area, const QColor &colour)
{
    const qint64 left = std::max<qint64>(box.left, area.left());
    const qint64 top = std::max<qint64>(box.top, area.top());
    const qint64 right = std::min<qint64>(box.left + box.width, area.right() + 1);
    const qint64 bottom = std::min<qint64>(box.top + box.height, area.bottom() + 1);
    if (left < right && top < bottom)
        painter.fillRect(QRect(int(left), int(top), int(right - left), int(bottom - top)), colour);
}

// A one-pixel frame just inside the box.
void outline(QPainter &painter, const Box &box, const QRect &area, const QColor &colour)
{
    if (box.width <= 0 || box.height <= 0)
        return;
    const qint64 right = box.left + box.width - 1;
    const qint64 bottom = box.top + box.height - 1;
    const Box lines[] = { { box.left, box.top, box.width, 1 },
                          { box.left, bottom, box.width, 1 },
                          { box.left, box.top, 1, box.height },
                          { right, box.top, 1, box.height } };
    for (const Box &line : lines)
        fill(painter, line, area, colour);
}

// What the mouse does at the point: on a bar's edge it finds the edge, inside the bar it moves
// the bar, over the picture it pans. The first zone that holds wins; every test is strict, and
// the edge zones reach only along the bar, so the points just off its corners are in none.
Qt::CursorShape cursorAt(QPoint point, const Box &bar, const Box &picture)
{
    const auto within
        = [](qint64 low, qint64 value, qint64 high) { return low < value && value < high; };
    const qint64 x = point.x();
    const qint64 y = point.y();
    const qint64 right = bar.left + bar.width;
    const qint64 bottom = bar.top + bar.height;
    const bool level = within(bar.top, y, bottom);
    const bool along = within(bar.left, x, right);
    const auto nearEdge = [within](qint64 edge, qint64 value) {
        return within(edge - EdgeReach, value, edge + EdgeReach);
    };
    if (level && (nearEdge(bar.left, x) || nearEdge(right, x)))
        return Qt::SizeHorCursor;
    if (along && (nearEdge(bar.top, y) || nearEdge(bottom, y)))
        return Qt::SizeVerCursor;
    if (along && level)
        return Qt::SizeAllCursor;
    if (within(picture.left, x, picture.left + picture.width)
        && within(picture.top, y, picture.top + picture.height))
        return Qt::OpenHandCursor;
    return Qt::ArrowCursor;
}

} // namespace

wndLoaderSettings *wndLoaderSettings::instance()
{
    return SharedInstance<wndLoaderSettings>::get([] { return new wndLoaderSettings; });
}

wndLoaderSettings::wndLoaderSettings()
    : QDialog(nullptr,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::WindowMinMaxButtonsHint)
    , UnconfirmedValues(static_cast<QDialog &>(*this))
    , ui(std::make_unique<Ui::wndLoaderSettings>())
    , pictureLoader(new PictureLoader(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    ui->setupUi(this);
    WindowLook::dressSurface(*this);
    // The labels are smaller and dark grey.
    QFont labelFont = font();
    labelFont.setPixelSize(10);
    for (QLabel *label : findChildren<QLabel *>()) {
        label->setFont(labelFont);
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, QColor(0x3F, 0x3F, 0x3F));
        label->setPalette(colours);
    }

    // OK writes none of these: they choose the graphic shown and draw the preview.
    for (QWidget *control : std::initializer_list<QWidget *> {
             ui->radInitial, ui->radFinal, ui->borderColorSelector, ui->Slider1 })
        markViewOnly(*control);

    const EdgeAnchors all { true, true, true, true };
    const EdgeAnchors leftTopRight { true, true, true, false };
    const EdgeAnchors bottomRight { false, false, true, true };
    new AnchoredControls(this,
                         { { ui->cnvPreview, all },
                           { ui->popInitialGFX, leftTopRight },
                           { ui->popFinalGFX, leftTopRight },
                           { ui->btnCancel, bottomRight },
                           { ui->btnOK, bottomRight } });

    connect(ui->btnOK, &QPushButton::clicked, this, &wndLoaderSettings::btnOK_Action);
    connect(ui->btnCancel, &QPushButton::clicked, this, &wndLoaderSettings::btnCancel_Action);
    connect(ui->popInitialGFX,
            &QComboBox::currentIndexChanged,
            this,
            &wndLoaderSettings::popInitialGFX_Change);
    connect(ui->popFinalGFX,
            &QComboBox::currentIndexChanged,
            this,
            &wndLoaderSettings::popFinalGFX_Change);
    connect(ui->sldBarAlpha,
            &QSlider::valueChanged,
            this,
            &wndLoaderSettings::sldBarAlpha_ValueChanged);
    connect(ui->radInitial, &QRadioButton::clicked, this, &wndLoaderSettings::radInitial_Action);
    connect(ui->radFinal, &QRadioButton::clicked, this, &wndLoaderSettings::radFinal_Action);
    ClassCanvasPreview *preview = ui->cnvPreview;
    connect(pictureLoader, &PictureLoader::loaded, preview, &ClassCanvasPreview::showPicture);
    connect(
        preview, &ClassCanvasPreview::Refreshed, this, &wndLoaderSettings::cnvPreview_Refreshed);
    connect(
        preview, &ClassCanvasPreview::MouseMove, this, &wndLoaderSettings::cnvPreview_MouseMove);
    connect(
        preview, &ClassCanvasPreview::MouseDrag, this, &wndLoaderSettings::cnvPreview_MouseDrag);
    connect(
        preview, &ClassCanvasPreview::MouseExit, this, &wndLoaderSettings::cnvPreview_MouseExit);
    connect(ui->borderColorSelector,
            &ColorSelector::ColorChanged,
            this,
            &wndLoaderSettings::borderColorSelector_ColorChanged);
    connect(ui->barColorSelector,
            &ColorSelector::ColorChanged,
            this,
            &wndLoaderSettings::barColorSelector_ColorChanged);
}

wndLoaderSettings::~wndLoaderSettings() = default;

void wndLoaderSettings::init(const std::shared_ptr<classDemo> &demo)
{
    if (!mayShowProject(*demo))
        return;
    this->demo = demo;
    {
        const QSignalBlocker quietInitial(ui->popInitialGFX);
        const QSignalBlocker quietFinal(ui->popFinalGFX);
        // Each popup lists this project's images, and shows no row until the stored name
        // selects one: OK keeps a stored name that no row equals, and never writes the choice
        // made for an earlier project.
        for (mnuGraphic *popup : { ui->popFinalGFX, ui->popInitialGFX }) {
            popup->setCurrentIndex(-1);
            popup->init(*demo);
        }
        ui->popInitialGFX->selectText(demo->GetLoaderInitialGraphic());
        ui->popFinalGFX->selectText(demo->GetLoaderFinalGraphic());
    }
    // What the popups' change would show, also when a row was selected already.
    showGraphic(ui->radInitial->isChecked() ? ui->popInitialGFX : ui->popFinalGFX);

    const Color barColor = demo->GetLoaderBarColor();
    ui->barColorSelector->SetColor(barColor);
    ui->sldBarAlpha->setValue(toInt32(double(demo->GetLoaderBarAlpha()) * 100.0));
    // The stored alpha's own text, which OK reads back unchanged, whatever the slider shows.
    ui->txtBarAlpha->setText(Str(demo->GetLoaderBarAlpha()));
    progressBarCoords = demo->GetLoaderBarCoords();
    progressBarColor = barColor;
    progressBarBorderCoords = demo->GetLoaderBarBorderCoords();
    progressBarBorderColor = demo->GetLoaderBarBorderColor();
    ui->cnvPreview->setBackgroundColor(RGB(45, 45, 45));
    valuesConfirmed(*demo);
    WindowPlacement::showInFront(*this);
}

QStringList wndLoaderSettings::valuesBeyondControls() const
{
    const auto [x1, y1, x2, y2] = progressBarCoords;
    return { Str(x1), Str(y1), Str(x2), Str(y2) };
}

void wndLoaderSettings::btnOK_Action()
{
    Files::AddUndoAction();
    if (ui->popInitialGFX->currentIndex() > -1)
        demo->SetLoaderInitialGraphic(ui->popInitialGFX->currentText());
    if (ui->popFinalGFX->currentIndex() > -1)
        demo->SetLoaderFinalGraphic(ui->popFinalGFX->currentText());
    demo->SetLoaderBarColor(ui->barColorSelector->GetColorRed(),
                            ui->barColorSelector->GetColorGreen(),
                            ui->barColorSelector->GetColorBlue());
    // From the text beside the slider: the stored alpha itself until the slider moved.
    demo->SetLoaderBarAlpha(toSingle(Val(ui->txtBarAlpha->text())));
    const auto [x1, y1, x2, y2] = progressBarCoords;
    demo->SetLoaderBarCoords(x1, y1, x2, y2);
    close();
}

void wndLoaderSettings::btnCancel_Action()
{
    close();
}

void wndLoaderSettings::popInitialGFX_Change()
{
    if (ui->radInitial->isChecked())
        showGraphic(ui->popInitialGFX);
}

void wndLoaderSettings::popFinalGFX_Change()
{
    if (ui->radFinal->isChecked())
        showGraphic(ui->popFinalGFX);
}

// A hundredth of the value prints with two decimals at most, where the value times 0.01 would
// print 0.35000000000000003 for 35.
void wndLoaderSettings::sldBarAlpha_ValueChanged(int value)
{
    ui->txtBarAlpha->setText(Str(value / 100.0));
}

void wndLoaderSettings::radInitial_Action()
{
    showGraphic(ui->popInitialGFX);
}

void wndLoaderSettings::radFinal_Action()
{
    showGraphic(ui->popFinalGFX);
}

void wndLoaderSettings::cnvPreview_Refreshed(QPainter &painter)
{
    refreshProgressBar(painter);
}

void wndLoaderSettings::cnvPreview_MouseMove(int x, int y)
{
    ClassCanvasPreview *preview = ui->cnvPreview;
    const QPoint origin = preview->getOrigin();
    const Box picture {
        origin.x(), origin.y(), preview->getImageWidth(), preview->getImageHeight()
    };
    preview->setCursor(cursorAt(QPoint(x, y), barBox(progressBarCoords, *preview), picture));
}

// Only a drag begun inside the bar moves it; the edge cursors only show where the edges are.
// Mouse up is up in the bar's coordinates.
void wndLoaderSettings::cnvPreview_MouseDrag(int x, int y)
{
    ClassCanvasPreview *preview = ui->cnvPreview;
    const QPoint start = preview->getDragStart();
    if (preview->cursor().shape() == Qt::SizeAllCursor) {
        const double dx = (double(x) - start.x()) / preview->getImageWidth();
        const double dy = (double(start.y()) - y) / preview->getImageHeight();
        auto &[x1, y1, x2, y2] = progressBarCoords;
        x1 = toSingle(x1 + dx);
        x2 = toSingle(x2 + dx);
        y1 = toSingle(y1 + dy);
        y2 = toSingle(y2 + dy);
    }
    preview->setDragStart(x, y);
    preview->refreshPicture();
}

void wndLoaderSettings::cnvPreview_MouseExit()
{
    setCursor(Qt::ArrowCursor);
}

void wndLoaderSettings::borderColorSelector_ColorChanged(Color c)
{
    progressBarBorderColor = c;
    ui->cnvPreview->refreshPicture();
}

void wndLoaderSettings::barColorSelector_ColorChanged(Color c)
{
    progressBarColor = c;
    ui->cnvPreview->refreshPicture();
}

void wndLoaderSettings::showGraphic(const QComboBox *popup)
{
    pictureLoader->load(popup->currentIndex() >= 0 ? demo->GetPoolFolderItem(popup->currentText())
                                                   : FolderItem());
}

// Drawn over the picture and the preview's frame, and not held inside the picture. The fill is
// opaque: the bar's alpha is the engine's to apply.
void wndLoaderSettings::refreshProgressBar(QPainter &painter) const
{
    const ClassCanvasPreview &preview = *ui->cnvPreview;
    if (preview.getImageWidth() < 0 || preview.getImageHeight() < 0)
        return;
    const QRect area = preview.rect();
    fill(painter, barBox(progressBarCoords, preview), area, QColor::fromRgb(progressBarColor));
    outline(painter,
            barBox(progressBarBorderCoords, preview),
            area,
            QColor::fromRgb(progressBarBorderColor));
}
