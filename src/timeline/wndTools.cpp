/*
 * Builds the palette from three tables keyed by the buttons' object names. The working buttons get
 * their tool ID, pictures and click connection; the buttons with no tool are disabled; and the
 * help tags become tooltips. A click goes through toolClicked, which resets every working button
 * with deselectAllTools and then lights the clicked one. SharedToolPalette reads the result
 * through the shared instance, and the window's stays-on-top flag follows the application's focus
 * window.
 */
#include "wndTools.h"

#include "cnvTool.h"
#include "model/ErrorHandler.h"
#include "platform/SharedInstance.h"
#include "ui_wndTools.h"
#include "uikit/BundlePictures.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <QWindow>

namespace {

using Picture = const QPixmap &(*)();

// The pictures are getters, called each time a face is shown.
struct WorkingButton
{
    const char *name;
    // The IDs do not follow table order (btnManual has 5 and comes after btn2Dimage with 6), so
    // GetIDfromName looks them up by name.
    int toolID;
    Picture normal;
    Picture over;
    Picture selected;
};

// In the order deselectAllTools walks them.
const WorkingButton workingButtons[] = {
    { "btnPointer", ToolPalette::Pointer, icoPointerNormal, icoPointerOver, icoPointerSelected },
    { "btnDisable", ToolPalette::Disable, icoDeleteNormal, icoDeleteOver, icoDeleteSelected },
    { "btnColorFader", 0, icoColorFadeNormal, icoColorFadeOver, icoColorFadeSelected },
    { "btnSound", 1, icoSoundNormal, icoSoundOver, icoSoundSelected },
    { "btnBackground", 2, icoBackgroundNormal, icoBackgroundOver, icoBackgroundSelected },
    { "btnCamera", 3, icoCameraNormal, icoCameraOver, icoCameraSelected },
    { "btn3Dimage", 4, ico3DimageNormal, ico3DimageOver, ico3DimageSelected },
    { "btn2Dimage", 6, ico2DimageNormal, ico2DimageOver, ico2DimageSelected },
    { "btnManual", 5, icoHandNormal, icoHandOver, icoHandSelected },
};

// Buttons on the form with no tool behind them: they are disabled and get no click connection,
// though genBackground still gets a help tag.
const char *const placeholders[]
    = { "cnvTool11", "cnvTool6",  "genBackground", "cnvTool4", "cnvTool3",
        "cnvTool5",  "cnvTool12", "cnvTool9",      "cnvTool14" };

struct HelpTag
{
    const char *name;
    const char *text;
};

// Plain text with line breaks; the constructor turns it into rich text for the tooltips, and
// helpTag returns it as written here.
const HelpTag helpTags[] = {
    { "btnColorFader",
      "Color Fader\n\nThis effect creates a blended full-screen color fade whose color and alpha "
      "can vary linearly along the effect duration" },
    { "btnSound",
      "Sound Tool\n\nThis element is intended to add a music track supporting mp3, ogg, mod and "
      "xm file formats" },
    { "btnBackground",
      "Background Element\n\nSets the background screen to the contents of a graphic file, which "
      "will be scaled to match the entire screen if does not fit the screen size" },
    { "btnCamera",
      "Camera Utility\n\nFor those elements represented in a 3D space, the camera is fundamental "
      "to determine how they are shown in the screen" },
    { "btn3Dimage",
      "3D Image Element\n\nPuts a rectangle containing the selected image in the screen with a 3D "
      "camera. Supports dynamic alpha and blending with the background.\n\nMust be used in with "
      "a camera, which will determine the way the rectangle is shown in the screen." },
    { "btn2Dimage",
      "2D Image Element\n\nPuts a rectangle containing the selected image in the screen in 2D. "
      "Supports dynamic alpha and blending with the background.\n\nThis element does not need a "
      "camera.\n\nUse the edit mode checkbox to position the element in the screen using the "
      "following keys:\n\nH, N: Move Up and down\nB, M: Move Left and Right\n\nR: Reset\n"
      "[Enter]: Capture position\n\nU, J: Scale\nI, K: Rotate" },
    { "btnManual",
      "Custom Element\n\nUse this when you want to use an effect, element or utility that has "
      "not been still implemented in the Lumivox" },
    { "genBackground",
      "Background\n\nThis section covers entirely the layer with a blended image." },
};

} // namespace

// The lambda runs only when there is no live palette, so a palette that is rebuilt after being
// closed appears at once.
wndTools *wndTools::instance()
{
    return SharedInstance<wndTools>::get([] {
        auto *palette = new wndTools;
        palette->show();
        return palette;
    });
}

wndTools::wndTools(QWidget *parent)
    : QWidget(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::wndTools>())
{
    ui->setupUi(this);
    // Closing deletes the palette, so the next instance call builds a new one with the pointer
    // selected.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(100, 275);
    // The fixed window colour is filled behind the picture buttons because autoFillBackground is
    // set.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(89, 120, 214));
    setPalette(colours);
    setAutoFillBackground(true);

    // Each table name must match a cnvTool on the form, because the button is used without a null
    // check.
    for (const WorkingButton &b : workingButtons) {
        cnvTool *tool = button(QLatin1String(b.name));
        tool->setPictures(b.normal(), b.over(), b.selected());
        connect(tool, &cnvTool::clicked, this, &wndTools::toolClicked);
    }
    for (const char *name : placeholders)
        button(QLatin1String(name))->setEnabled(false);
    // Converted to rich text so the tooltip keeps the tag's line breaks and blank lines.
    for (const HelpTag &tag : helpTags)
        button(QLatin1String(tag.name))
            ->setToolTip(Qt::convertFromPlainText(QString::fromUtf8(tag.text)));

    // SelectedToolID is Pointer and the pointer's button is lit before any click can arrive.
    selectPointer();

    // Its window is made now, so that its place in the stack can follow the focus from the start.
    create();
    // create above made the native window, so windowHandle is not null here.
    followFocus(QGuiApplication::focusWindow());
    // The call just above covers the focus window that existed before the palette; the connection
    // covers every later change.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &wndTools::followFocus);
}

wndTools::~wndTools() = default;

void wndTools::followFocus(QWindow *focus)
{
    // An open menu or tip changes nothing; a dialog or another program takes the front.
    if (focus && (focus->type() == Qt::Popup || focus->type() == Qt::ToolTip))
        return;
    // Example: focus on a document window (Qt::Window) or on the palette gives above = true; focus
    // on a dialog, or null while another program is active, gives false.
    const bool above = focus && (focus == windowHandle() || focus->type() == Qt::Window);
    windowHandle()->setFlag(Qt::WindowStaysOnTopHint, above);
}

// findChild searches all descendants by object name and gives null when none matches.
cnvTool *wndTools::button(const QString &name) const
{
    return findChild<cnvTool *>(name);
}

// A linear search that returns the raw text, not the rich text the tooltips use.
QString wndTools::helpTag(const QString &name)
{
    for (const HelpTag &tag : helpTags)
        if (name == QLatin1String(tag.name))
            return QString::fromUtf8(tag.text);
    return {};
}

// Only the working buttons are reset, so the pointer is unlit as well; selectPointer relights it
// afterwards.
void wndTools::deselectAllTools()
{
    SelectedToolID = ToolPalette::Pointer;
    SelectedToolName.clear();
    for (const WorkingButton &b : workingButtons) {
        cnvTool *tool = button(QLatin1String(b.name));
        tool->Selected = false;
        tool->showFace(b.normal());
    }
}

void wndTools::selectPointer()
{
    deselectAllTools();
    ui->btnPointer->Selected = true;
    ui->btnPointer->showFace(icoPointerSelected());
}

// A name outside workingButtons, such as a placeholder, raises the error and yields 0, which is
// also btnColorFader's ID.
int wndTools::GetIDfromName(const QString &name) const
{
    for (const WorkingButton &b : workingButtons)
        if (name == QLatin1String(b.name))
            return b.toolID;
    ErrorHandler::RaiseError(QStringLiteral("GetIDfromName:"),
                             QStringLiteral("Invalid name: ") + name);
    return 0;
}

// A click on the selected tool leaves no tool selected; on any other, selects it.
void wndTools::toolClicked(cnvTool *tool)
{
    // A click on the lit pointer also leaves no button lit, while SelectedToolID stays Pointer.
    if (tool->Selected) {
        deselectAllTools();
        return;
    }
    // Everything is cleared before the new tool is set, so exactly one working button ends up
    // Selected.
    deselectAllTools();
    SelectedToolID = GetIDfromName(tool->objectName());
    tool->Selected = true;
    tool->showFace(tool->icoSelected);
}

// Each reading calls instance, so reading after the palette was closed opens it again with
// Pointer.
int SharedToolPalette::SelectedToolID()
{
    return wndTools::instance()->SelectedToolID;
}

void SharedToolPalette::returnToPointer()
{
    wndTools::instance()->selectPointer();
}
