/*
 * Hosts one project in a main window that ties together the timeline canvas, its scroll bars, the
 * project and selection time fields, the pool file list and the custom-section pane, and receives
 * the shared menu's commands. A ProjectSession owns the project's life cycle and reaches the
 * window back through SessionWindow. The window's demo pointer is taken from the session again
 * after every load, new project or undo. Events of the child controls arrive through eventFilter
 * and go to handlers named after those controls. Unsaved changes are judged by comparing the
 * project's written bytes with those taken at the last load or save.
 */
#include "wndTimeLine.h"

#include "TimeFieldText.h"
#include "assets/wndTextEditor.h"
#include "editing/SectionEditors.h"
#include "editing/TimelineEditor.h"
#include "editors/cntCustom.h"
#include "engine/engines.h"
#include "model/ErrorHandler.h"
#include "model/Files.h"
#include "model/Messages.h"
#include "model/ProjectFile.h"
#include "model/classDemo.h"
#include "platform/Dialogs.h"
#include "platform/NumberText.h"
#include "project/LocalEngineRun.h"
#include "project/ProjectSession.h"
#include "project/ProjectWindow.h"
#include "settings/wndDemoSettings.h"
#include "settings/wndLoaderSettings.h"
#include "settings/wndVideoSettings.h"
#include "timeline/classTimeline.h"
#include "timeline/wndReplace.h"
#include "timeline/wndTools.h"
#include "ui_wndTimeLine.h"
#include "uikit/AnchoredControls.h"
#include "uikit/BundlePictures.h"
#include "uikit/DesktopServices.h"
#include "uikit/MenuRouter.h"
#include "uikit/WindowPlacement.h"
#include "uikit/mnuMain.h"
#include "wndPreferences.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QScrollBar>

#include <utility>

namespace {

// The key texts that keyCharacter hands the KeyDown handlers for Return, Enter and Tab; the
// handlers compare against these, never against key codes.
constexpr QChar KeyReturn(13);
constexpr QChar KeyEnter(3);
constexpr QChar KeyTab(9);

// The highest layer the vertical scroll bar reaches: the last layer can come to the top.
constexpr int LastLayer = 99;

// Function-local, so it exists on first use; QPointer turns null when its window is deleted, so
// lastActive gives null rather than a dead window.
QPointer<wndTimeLine> &lastActiveWindow()
{
    static QPointer<wndTimeLine> window;
    return window;
}

// A key press as the one-character key text of the KeyDown handlers.
QChar keyCharacter(const QKeyEvent *event)
{
    // Return, Enter and Tab map to fixed characters whatever their event text; other keys give the
    // first character of their text, or a null QChar for keys without text, such as arrows.
    switch (event->key()) {
    case Qt::Key_Return:
        return KeyReturn;
    case Qt::Key_Enter:
        return KeyEnter;
    case Qt::Key_Tab:
        return KeyTab;
    default:
        return event->text().isEmpty() ? QChar() : event->text().at(0);
    }
}

} // namespace

// What the project life cycle sees of the window.
class wndTimeLine::SessionWindow final : public ProjectWindow
{
public:
    // Held by reference: it is owned by the window it names and built before the session that uses
    // it, so it never outlives that window.
    explicit SessionWindow(wndTimeLine &window)
        : m_window(window)
    {
    }
    void setTitle(const QString &title) override { m_window.setWindowTitle(title); }
    void refresh() override { m_window.update(); }
    // Named as QMainWindow's, so the call goes to the base class and not back through this
    // interface.
    void setVisible(bool visible) override { m_window.QMainWindow::setVisible(visible); }
    void initTimeline(const std::shared_ptr<classDemo> &demo) override
    {
        // The window's own pointer is replaced too, so the window and the timeline name the same
        // project.
        m_window.demo = demo;
        m_window.ui->cnvTimeLine->init(demo);
    }
    void initFileList(const std::shared_ptr<classDemo> &demo) override
    {
        m_window.ui->lbxFileList->init(demo);
    }
    void Explore(const FolderItem &folder) override { m_window.ui->lbxFileList->Explore(folder); }

private:
    wndTimeLine &m_window;
};

// The session is built with a reference to m_sessionWindow, so that member has to be constructed
// first.
wndTimeLine::wndTimeLine()
    : ui(std::make_unique<Ui::wndTimeLine>())
    , m_sessionWindow(std::make_unique<SessionWindow>(*this))
    , m_session(std::make_unique<ProjectSession>(*m_sessionWindow))
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The shared menu bar first, then the window's designer settings and its controls.
    setMenuBar(mnuMain::instance().buildMenuBar(this));
    ui->setupUi(this);
    // Controls are wired before Event_Open puts the session's project into them.
    _CreateControls0();
    AddMenuHandlers();
    Event_Open();
}

wndTimeLine::~wndTimeLine() = default;

classTimeline *wndTimeLine::cnvTimeLine() const
{
    return ui->cnvTimeLine;
}
QScrollBar *wndTimeLine::scrHorizontal() const
{
    return ui->scrHorizontal;
}
QScrollBar *wndTimeLine::scrVertical() const
{
    return ui->scrVertical;
}
QLabel *wndTimeLine::cnvMoreZoom() const
{
    return ui->cnvMoreZoom;
}
QLineEdit *wndTimeLine::txtStartTime() const
{
    return ui->txtStartTime;
}
QLineEdit *wndTimeLine::txtEndTime() const
{
    return ui->txtEndTime;
}
QLineEdit *wndTimeLine::EditField1() const
{
    return ui->EditField1;
}
QLineEdit *wndTimeLine::txtElementStartTime() const
{
    return ui->txtElementStartTime;
}
QLineEdit *wndTimeLine::EditField3() const
{
    return ui->EditField3;
}
QLineEdit *wndTimeLine::txtElementEndTime() const
{
    return ui->txtElementEndTime;
}
CFileList *wndTimeLine::lbxFileList() const
{
    return ui->lbxFileList;
}
cntCustom *wndTimeLine::cntCustomSection() const
{
    return ui->cntCustomSection;
}
QWidget *wndTimeLine::surface() const
{
    return ui->surface;
}

void wndTimeLine::_CreateControls0()
{
    QWidget *surface = ui->surface;
    // autoFillBackground with the palette's Window colour paints the whole surface flat light
    // grey.
    surface->setAutoFillBackground(true);
    QPalette palette = surface->palette();
    palette.setColor(QPalette::Window, QColor(0xF2, 0xF2, 0xF2));
    surface->setPalette(palette);
    // The surface's events come to eventFilter, which turns its mouse moves into splitter hover
    // and drag.
    surface->installEventFilter(this);
    // The window's content is laid out for 640 x 595 below its menu bar.
    resize(640, 595 + menuBar()->sizeHint().height());

    classTimeline *canvas = ui->cnvTimeLine;
    canvas->setFocusPolicy(Qt::ClickFocus);
    canvas->installEventFilter(this);
    connect(
        canvas, &classTimeline::SelectionCleared, this, &wndTimeLine::cnvTimeLine_SelectionCleared);
    connect(canvas, &classTimeline::EditSection, this, &wndTimeLine::cnvTimeLine_EditSection);
    connect(canvas, &classTimeline::PasteSections, this, &wndTimeLine::cnvTimeLine_PasteSections);
    connect(canvas,
            qOverload<>(&classTimeline::AddSectionToSelection),
            this,
            &wndTimeLine::cnvTimeLine_AddSectionToSelection);
    connect(canvas, &classTimeline::DragSections, this, &wndTimeLine::cnvTimeLine_DragSections);
    connect(
        canvas, &classTimeline::selectionSettled, this, &wndTimeLine::cnvTimeLine_SelectionSettled);
    connect(canvas, &classTimeline::SetStartTime, this, &wndTimeLine::cnvTimeLine_SetStartTime);
    connect(canvas, &classTimeline::SetEndTime, this, &wndTimeLine::cnvTimeLine_SetEndTime);
    // Edits made through the timeline's editor reach the custom pane directly, not through the
    // window.
    connect(&canvas->editor(),
            &TimelineEditor::sectionsChanged,
            ui->cntCustomSection,
            &cntCustom::sectionsChanged);

    Timer1.setInterval(300);
    connect(&Timer1, &QTimer::timeout, this, &wndTimeLine::Timer1_Action);
    // Runs for the window's whole life; each tick asks the timeline to redraw only what changed.
    Timer1.start();

    connect(ui->scrHorizontal,
            &QScrollBar::valueChanged,
            this,
            &wndTimeLine::scrHorizontal_ValueChanged);
    connect(
        ui->scrVertical, &QScrollBar::valueChanged, this, &wndTimeLine::scrVertical_ValueChanged);
    // One step is one unit of the rule's start time horizontally and one layer vertically, as the
    // value handlers pass the value on unchanged.
    ui->scrHorizontal->setSingleStep(1);
    ui->scrVertical->setSingleStep(1);

    ui->cnvMoreZoom->setPixmap(morezoom());
    ui->cnvMoreZoom->setFocusPolicy(Qt::NoFocus);
    ui->cnvMoreZoom->installEventFilter(this);
    ui->cnvGreenMarker->setPixmap(markergreen());
    ui->cnvRedMarker->setPixmap(markerred());
    // The two marker icons take no input; a disabled label would grey their colours out.
    for (QLabel *marker : { ui->cnvGreenMarker, ui->cnvRedMarker })
        marker->setAttribute(Qt::WA_TransparentForMouseEvents);

    const QString fieldStyle = QStringLiteral(
        "QLineEdit { background: #F2F2F2; color: #3F3F3F; border: none; padding: 0px;"
        " font-family: Arial; font-size: 10px; }");
    // The edit mask of the selection fields: five digit places, the separator, three places.
    const QRegularExpression mask(QStringLiteral("[0-9]{0,5}([.,][0-9]{0,3})?"));
    // All six fields get the same flat look and report their key presses and focus to eventFilter.
    for (QLineEdit *field : { ui->txtStartTime,
                              ui->txtEndTime,
                              ui->EditField1,
                              ui->txtElementStartTime,
                              ui->EditField3,
                              ui->txtElementEndTime }) {
        field->setStyleSheet(fieldStyle);
        field->setFrame(false);
        field->installEventFilter(this);
    }
    // Only the two selection fields are masked, and only typing is held to it, e.g. 12345.678
    // passes but 123456 does not; setText skips the validator, so the "-" of no selection can
    // still be shown.
    for (QLineEdit *field : { ui->txtElementStartTime, ui->txtElementEndTime })
        field->setValidator(new QRegularExpressionValidator(mask, field));
    // textChanged fires on setText too, so writing "-" makes a field read-only through
    // selectionFieldTextChanged.
    connect(ui->txtElementStartTime,
            &QLineEdit::textChanged,
            this,
            &wndTimeLine::txtElementStartTime_TextChange);
    connect(ui->txtElementEndTime,
            &QLineEdit::textChanged,
            this,
            &wndTimeLine::txtElementEndTime_TextChange);

    CFileList *list = ui->lbxFileList;
    connect(list, &CFileList::FileDoubleClicked, this, &wndTimeLine::lbxFileList_FileDoubleClicked);
    connect(list, &QTreeWidget::itemPressed, this, &wndTimeLine::lbxFileList_CellClick);
    // The list calls this for a drop of local items; the bool says whether the drop counts as a
    // copy.
    list->setDropHandler(
        [this](const QList<FolderItem> &items) { return lbxFileList_DropObject(items); });
    connect(list,
            &QWidget::customContextMenuRequested,
            this,
            &wndTimeLine::lbxFileList_ConstructContextualMenu);
    connect(list, &CFileList::CellAction, this, &wndTimeLine::lbxFileList_CellAction);
    lbxFileList_Open();

    const EdgeAnchors leftTop { true, true, false, false };
    const EdgeAnchors topRight { false, true, true, false };
    // The controls follow the surface's edges as their anchors say.
    new AnchoredControls(ui->surface,
                         {
                             { ui->cnvTimeLine, { true, true, true, true } },
                             { ui->scrHorizontal, { true, false, true, true } },
                             { ui->scrVertical, { false, true, true, true } },
                             { ui->cnvMoreZoom, topRight },
                             { ui->cnvGreenMarker, leftTop },
                             { ui->cnvRedMarker, leftTop },
                             { ui->txtStartTime, leftTop },
                             { ui->txtEndTime, leftTop },
                             { ui->EditField1, topRight },
                             { ui->txtElementStartTime, topRight },
                             { ui->EditField3, topRight },
                             { ui->txtElementEndTime, topRight },
                             { ui->lbxFileList, { true, true, false, true } },
                             { ui->cntCustomSection, { true, false, true, true } },
                         });
}

void wndTimeLine::AddMenuHandlers()
{
    // Binds the shared menu's command names to this window's handlers; each handler returns a bool
    // to the router, and only _FileClose_Action returns true.
    MenuRouter::instance().bind(
        this,
        this,
        { { "FileSave", &wndTimeLine::_FileSave_Action },
          { "WindowTools", &wndTimeLine::_WindowTools_Action },
          { "EditUndo", &wndTimeLine::_EditUndo_Action },
          { "EditReplace", &wndTimeLine::_EditReplace_Action },
          { "EditPreferences", &wndTimeLine::_EditPreferences_Action },
          { "EngineLaunchLocal", &wndTimeLine::_EngineLaunchLocal_Action },
          { "ElementsUpdateinEngine", &wndTimeLine::_ElementsUpdateinEngine_Action },
          { "FileClose", &wndTimeLine::_FileClose_Action },
          { "ProjectVideoSettings", &wndTimeLine::_ProjectVideoSettings_Action },
          { "ProjectDemoSettings", &wndTimeLine::_ProjectDemoSettings_Action },
          { "ProjectLoader", &wndTimeLine::_ProjectLoader_Action },
          { "WindowTextEditor", &wndTimeLine::_WindowTextEditor_Action } });
}

void wndTimeLine::Event_Open()
{
    // The project is the one the session was constructed with; both scroll bars start at zero, the
    // vertical one reaching LastLayer.
    demo = m_session->demo();
    ui->scrHorizontal->setMinimum(0);
    ui->scrHorizontal->setValue(0);
    ui->scrVertical->setMinimum(0);
    ui->scrVertical->setValue(0);
    ui->scrVertical->setMaximum(LastLayer);
    showProjectTimes();
    ui->cnvTimeLine->init(demo);
    ui->lbxFileList->init(demo);
    // Taken last, once the views hold the project, so a newly opened window starts with no unsaved
    // changes.
    m_savedBytes = projectBytes();
}

void wndTimeLine::init()
{
    // The session replaces its project; projectGiven takes the new one into the window and resets
    // the saved bytes.
    m_session->init();
    projectGiven();
}

bool wndTimeLine::LoadProject(const FolderItem &file)
{
    const bool loaded = m_session->LoadProject(file);
    // Runs also when loading failed, so the window follows whatever project the session then
    // holds.
    projectGiven();
    return loaded;
}

bool wndTimeLine::NewProject(const FolderItem &folder)
{
    const bool created = m_session->NewProject(folder);
    projectGiven();
    return created;
}

bool wndTimeLine::SaveProject()
{
    // After a failed save the saved bytes stay as they were, so the window still reports unsaved
    // changes.
    if (!m_session->SaveProject())
        return false;
    m_savedBytes = projectBytes();
    return true;
}

void wndTimeLine::projectGiven()
{
    demo = m_session->demo();
    showProjectTimes();
    m_savedBytes = projectBytes();
}

QByteArray wndTimeLine::projectBytes() const
{
    // The project is compared in its full written form with the pool files in use, so a change to
    // either counts; an edit undone back to the same bytes counts as saved.
    return ProjectFile::write(*demo, ProjectFile::usedPoolFiles(*demo));
}

bool wndTimeLine::hasUnsavedChanges() const
{
    return projectBytes() != m_savedBytes;
}

void wndTimeLine::showProjectTimes()
{
    ui->txtStartTime->setText(TimeFieldText::projectTimeText(demo->demoStartTime));
    ui->txtEndTime->setText(TimeFieldText::projectTimeText(demo->demoEndTime));
}

void wndTimeLine::Event_Activate()
{
    // Each activation records this window for lastActive and rebuilds the pool list, so files
    // changed outside show when the user comes back.
    lastActiveWindow() = this;
    update();
    ui->cnvTimeLine->setFocus();
    ui->lbxFileList->Explore(demo->GetPoolFolder());
}

void wndTimeLine::changeEvent(QEvent *event)
{
    // Only becoming active matters here; losing activation does nothing.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
    QMainWindow::changeEvent(event);
}

void wndTimeLine::keyPressEvent(QKeyEvent *event)
{
    // Every key press reaching the window goes to the engines first, whatever its text, and then
    // to the normal handling.
    engines::handleKey(event->text());
    QMainWindow::keyPressEvent(event);
}

void wndTimeLine::closeEvent(QCloseEvent *event)
{
    // m_closeAnswered skips the question once closeAnswered has asked it; otherwise mayLose
    // decides, and a refusal ignores the event so the window stays open.
    if (!m_closeAnswered && !UnsavedWork::mayLose({ this }, UnsavedWork::Moment::Closing)) {
        event->ignore();
        return;
    }
    // Nothing writes into the project once its window is gone.
    for (UnsavedWork *editor : UnsavedWork::editing(demo.get()))
        editor->closeUnconfirmed();
    // Removed only when the close goes ahead, and after every editor of the project was closed.
    Files::deleteDataFolder(demo->GetDataFolder());
    event->accept();
}

void wndTimeLine::closeAnswered()
{
    // Set before close, so closeEvent does not ask a second time.
    m_closeAnswered = true;
    close();
}

QList<UnsavedWork *> wndTimeLine::unconfirmedEditors() const
{
    QList<UnsavedWork *> editors = UnsavedWork::editing(demo.get());
    // Only this project's editors that actually hold unsaved work; the rest are left out of the
    // name and of the save.
    editors.removeIf([](const UnsavedWork *editor) { return !editor->holdsUnsavedWork(); });
    return editors;
}

bool wndTimeLine::holdsUnsavedWork() const
{
    // A hidden window holds nothing, so a window on its way out is not asked about again.
    return isVisible() && (hasUnsavedChanges() || !unconfirmedEditors().isEmpty());
}

QString wndTimeLine::unsavedWorkName() const
{
    // The project's name in quotes, then each unsaved editor's name, e.g. "Intro" and to the
    // editor's own name.
    QString name = QStringLiteral("\"%1\"").arg(demo->GetDemoName());
    for (const UnsavedWork *editor : unconfirmedEditors())
        name += QStringLiteral(" and to ") + editor->unsavedWorkName();
    return name;
}

bool wndTimeLine::saveUnsavedWork()
{
    // Editors are saved first, and any failure stops before the project file is written.
    for (UnsavedWork *editor : unconfirmedEditors()) {
        if (!editor->saveUnsavedWork())
            return false;
    }
    return SaveProject();
}

bool wndTimeLine::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == ui->cnvTimeLine) {
        // Paint is only watched: returning false lets the canvas paint as usual, and each paint
        // updates the scroll range.
        if (type == QEvent::Paint)
            cnvTimeLine_Paint();
        else if (type == QEvent::Wheel) {
            const int notches
                = m_wheelNotches.take(static_cast<QWheelEvent *>(event)->angleDelta().y());
            // Wheel towards the user scrolls down, to higher layers.
            cnvTimeLine_MouseWheel(-notches);
            // The event is consumed, so only the layer scroll bar moves and the canvas itself
            // never scrolls.
            return true;
        }
        return false;
    }
    if (watched == ui->cnvMoreZoom) {
        // The press is swallowed so that the release comes here as well; zooming happens on the
        // release.
        if (type == QEvent::MouseButtonPress)
            return true;
        if (type == QEvent::MouseButtonRelease) {
            cnvMoreZoom_MouseUp();
            return true;
        }
        return false;
    }
    if (watched == ui->surface) {
        if (type == QEvent::MouseButtonPress) {
            // Every press on the surface is followed by its drag.
            return true;
        } else if (type == QEvent::MouseMove) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QPoint p = mouse->position().toPoint();
            // With no button down a move only sets the cursor; with a button down it drags
            // whichever splitter that cursor shows.
            if (mouse->buttons() == Qt::NoButton)
                Event_MouseMove(p.x(), p.y());
            else
                Event_MouseDrag(p.x(), p.y());
            return true;
        }
        return false;
    }
    // Focus entering either of the two label fields is passed on to its time field; false lets the
    // focus event go on.
    if (type == QEvent::FocusIn) {
        if (watched == ui->EditField1)
            EditField1_GotFocus();
        else if (watched == ui->EditField3)
            EditField3_GotFocus();
        return false;
    }
    // A KeyDown handler returning true consumes the key; false lets the field receive it as well,
    // even after a commit.
    if (type == QEvent::KeyPress) {
        const QChar key = keyCharacter(static_cast<QKeyEvent *>(event));
        if (watched == ui->txtStartTime)
            return txtStartTime_KeyDown(key);
        if (watched == ui->txtEndTime)
            return txtEndTime_KeyDown(key);
        if (watched == ui->txtElementStartTime)
            return txtElementStartTime_KeyDown(key);
        if (watched == ui->txtElementEndTime)
            return txtElementEndTime_KeyDown(key);
    }
    // Key presses of other objects and all their other events go to the base class.
    return QMainWindow::eventFilter(watched, event);
}

// Timeline host

void wndTimeLine::cnvTimeLine_Paint()
{
    // Each repaint sets the horizontal range to the project's end time in whole seconds, so an end
    // time changed anywhere is in range by the next paint.
    ui->scrHorizontal->setMaximum(toInt32(demo->demoEndTime));
    ui->scrHorizontal->setMinimum(0);
}

void wndTimeLine::cnvTimeLine_EditSection(int section)
{
    // Custom sections are edited in the pane, which the empty selection parks; every other type
    // opens its editor window and leaves the pane as it is.
    if (section < 0 || demo->sections->GetType(section) == classSections::Custom)
        ui->cntCustomSection->init(demo, section);
    else
        ui->cnvTimeLine->OpenSectionEditor(section);
}

bool wndTimeLine::cnvTimeLine_MouseWheel(int deltaY)
{
    // Clamped to 0 through the bar's maximum before setting: value 98 plus 3 gives 99 with
    // LastLayer as the maximum.
    int v = ui->scrVertical->value() + deltaY;
    if (v < 0)
        v = 0;
    else if (v > ui->scrVertical->maximum())
        v = ui->scrVertical->maximum();
    ui->scrVertical->setValue(v);
    return false;
}

void wndTimeLine::cnvTimeLine_SelectionCleared()
{
    ui->txtElementStartTime->setText(QLatin1String(TimeFieldText::NoSelection));
    ui->txtElementEndTime->setText(QLatin1String(TimeFieldText::NoSelection));
    // A cleared selection also drops a pending update, so a later settle does not write over the
    // "-".
    m_selectionTimesDue = false;
}

// The paste selected the pasted sections, in the clipboard's order: each is new to the engines,
// and reaches them as a drawn one does.
void wndTimeLine::cnvTimeLine_PasteSections()
{
    for (int i = 0; i < ui->cnvTimeLine->GetNumSelectedSections(); ++i)
        engines::createSection(*demo, ui->cnvTimeLine->GetSelectedSectionID(i));
}

// Select All or a rubber band adds many sections in one action: the fields show the group's
// times once it is over, rather than once for every section on the way.
void wndTimeLine::cnvTimeLine_AddSectionToSelection()
{
    // The flag makes the next settle write the fields; outside a selection action the settle runs
    // at once, inside one the canvas's selectionSettled runs it at the end.
    m_selectionTimesDue = true;
    if (!ui->cnvTimeLine->changingSelection())
        cnvTimeLine_SelectionSettled();
}

void wndTimeLine::cnvTimeLine_DragSections()
{
    // Dragging moves the selected sections, so their times are shown again in the same way.
    cnvTimeLine_AddSectionToSelection();
}

// Once per action that changed the selection: the fields and the menus follow it.
void wndTimeLine::cnvTimeLine_SelectionSettled()
{
    // exchange clears the flag whether or not the fields are written, so an action updates them
    // once; an empty selection leaves them as they are.
    if (std::exchange(m_selectionTimesDue, false)
        && ui->cnvTimeLine->GetNumSelectedSections() > 0) {
        ui->txtElementStartTime->setText(
            TimeFieldText::selectionTimeText(ui->cnvTimeLine->GetSelectionStartTime()));
        ui->txtElementEndTime->setText(
            TimeFieldText::selectionTimeText(ui->cnvTimeLine->GetSelectionEndTime()));
    }
    // The menus are updated on every settle, also when the fields were not due.
    MenuRouter::instance().updateEnabling();
}

void wndTimeLine::cnvTimeLine_SetStartTime(float t)
{
    ui->txtStartTime->setText(TimeFieldText::projectTimeText(t));
}

void wndTimeLine::cnvTimeLine_SetEndTime(float t)
{
    ui->txtEndTime->setText(TimeFieldText::projectTimeText(t));
}

// The engine's time marker follows a playing show, and the timeline shows what the editor
// windows changed; an idle editor repaints nothing here.
void wndTimeLine::Timer1_Action()
{
    ui->cnvTimeLine->redrawChanges();
}

void wndTimeLine::scrHorizontal_ValueChanged()
{
    // The scroll value is the rule's start time; the canvas is repainted with it.
    ui->cnvTimeLine->setRuleStartTime(static_cast<float>(ui->scrHorizontal->value()));
    ui->cnvTimeLine->update();
}

void wndTimeLine::scrVertical_ValueChanged()
{
    ui->cnvTimeLine->setRuleStartLayer(static_cast<float>(ui->scrVertical->value()));
    ui->cnvTimeLine->update();
}

void wndTimeLine::cnvMoreZoom_MouseUp()
{
    ui->cnvTimeLine->zoomIn();
    ui->cnvTimeLine->update();
}

// Time fields

bool wndTimeLine::commitProjectTime(QChar key,
                                    QLineEdit *field,
                                    float &time,
                                    void (*tell)(const classDemo &, float))
{
    // Only Return and Tab commit; any other key returns false, so the field edits as usual.
    if (key != KeyReturn && key != KeyTab)
        return false;
    // E.g. "12,5 sg" reads as 12.5, is stored in the project, shown back as the stored float's
    // text plus " sg" and sent to the engines.
    const float t = TimeFieldText::readProjectTime(field->text());
    time = t;
    // What was typed is shown in the field's own form.
    field->setText(TimeFieldText::committedProjectTimeText(time));
    tell(*demo, t);
    // After Tab the focus is left to the caller's own handling.
    if (key == KeyReturn)
        ui->cnvTimeLine->setFocus();
    ui->cnvTimeLine->RedrawAll();
    return true;
}

bool wndTimeLine::txtStartTime_KeyDown(QChar key)
{
    // The Tab goes on to the end field, whose text is then selected.
    if (commitProjectTime(key, ui->txtStartTime, demo->demoStartTime, &engines::setStartTime)
        && key == KeyTab)
        ui->txtEndTime->selectAll();
    // False even after a commit, so the field still receives the key.
    return false;
}

bool wndTimeLine::txtEndTime_KeyDown(QChar key)
{
    // Tab from the end field is consumed and wraps the focus back to the start field with its text
    // selected; Return commits and lets the key through.
    if (!commitProjectTime(key, ui->txtEndTime, demo->demoEndTime, &engines::setEndTime)
        || key != KeyTab)
        return false;
    focusWithTextSelected(ui->txtStartTime);
    return true;
}

void wndTimeLine::EditField1_GotFocus()
{
    // EditField1 never keeps the focus; it hands it to the selection start field.
    focusWithTextSelected(ui->txtElementStartTime);
}

void wndTimeLine::EditField3_GotFocus()
{
    focusWithTextSelected(ui->txtElementEndTime);
}

void wndTimeLine::focusWithTextSelected(QLineEdit *field)
{
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

void wndTimeLine::txtElementStartTime_TextChange()
{
    selectionFieldTextChanged(ui->txtElementStartTime);
}

void wndTimeLine::txtElementEndTime_TextChange()
{
    selectionFieldTextChanged(ui->txtElementEndTime);
}

void wndTimeLine::selectionFieldTextChanged(QLineEdit *field)
{
    // The "-" makes the field read-only and sends the focus back to the timeline, so no time can
    // be typed without a selection; any other text makes it editable again.
    if (field->text() == QLatin1String(TimeFieldText::NoSelection)) {
        field->setReadOnly(true);
        ui->cnvTimeLine->setFocus();
    } else {
        field->setReadOnly(false);
    }
}

bool wndTimeLine::commitSelectionTime(QChar key,
                                      QLineEdit *field,
                                      void (classTimeline::*set)(float))
{
    // No commit while the field shows no selection.
    if (field->text() == QLatin1String(TimeFieldText::NoSelection))
        return false;
    // Enter commits here as well as Return and Tab, unlike the project time fields.
    if (key != KeyEnter && key != KeyReturn && key != KeyTab)
        return false;
    (ui->cnvTimeLine->*set)(TimeFieldText::readSelectionTime(field->text()));
    // After Tab the focus stays for the caller's Tab handling.
    if (key != KeyTab)
        ui->cnvTimeLine->setFocus();
    return true;
}

bool wndTimeLine::txtElementStartTime_KeyDown(QChar key)
{
    // The Tab goes on through the "to:" label, which hands the focus to the end field.
    if (commitSelectionTime(key, ui->txtElementStartTime, &classTimeline::SetSelectionStartTime)
        && key == KeyTab)
        ui->txtElementEndTime->selectAll();
    // False even after a commit, so the field still receives the key.
    return false;
}

bool wndTimeLine::txtElementEndTime_KeyDown(QChar key)
{
    if (!commitSelectionTime(key, ui->txtElementEndTime, &classTimeline::SetSelectionEndTime)
        || key != KeyTab)
        return false;
    // Consumed here, so the Tab wraps to the start field instead of moving on.
    focusWithTextSelected(ui->txtElementStartTime);
    return true;
}

// Splitters

SplitterGeometry wndTimeLine::currentGeometry() const
{
    // A snapshot of the ten controls' current rectangles in the surface's coordinates;
    // SplitterGeometry works only on this copy.
    SplitterGeometry g;
    g.fileList = ui->lbxFileList->geometry();
    g.timeline = ui->cnvTimeLine->geometry();
    g.hScroll = ui->scrHorizontal->geometry();
    g.vScroll = ui->scrVertical->geometry();
    g.moreZoom = ui->cnvMoreZoom->geometry();
    g.greenMarker = ui->cnvGreenMarker->geometry();
    g.redMarker = ui->cnvRedMarker->geometry();
    g.startTime = ui->txtStartTime->geometry();
    g.endTime = ui->txtEndTime->geometry();
    g.customPane = ui->cntCustomSection->geometry();
    return g;
}

void wndTimeLine::applyGeometry(const SplitterGeometry &g)
{
    // Writes back all ten rectangles, including those a drag left as they were.
    ui->lbxFileList->setGeometry(g.fileList);
    ui->cnvTimeLine->setGeometry(g.timeline);
    ui->scrHorizontal->setGeometry(g.hScroll);
    ui->scrVertical->setGeometry(g.vScroll);
    ui->cnvMoreZoom->setGeometry(g.moreZoom);
    ui->cnvGreenMarker->setGeometry(g.greenMarker);
    ui->cnvRedMarker->setGeometry(g.redMarker);
    ui->txtStartTime->setGeometry(g.startTime);
    ui->txtEndTime->setGeometry(g.endTime);
    ui->cntCustomSection->setGeometry(g.customPane);
}

void wndTimeLine::Event_MouseMove(int x, int y)
{
    // The hover sets the cursor shape, and that shape is what Event_MouseDrag reads to choose a
    // splitter, so a drag that starts off a gap moves nothing.
    switch (currentGeometry().modeAt(x, y)) {
    case SplitterGeometry::Mode::Vertical:
        ui->surface->setCursor(Qt::SplitHCursor);
        break;
    case SplitterGeometry::Mode::Horizontal:
        ui->surface->setCursor(Qt::SplitVCursor);
        break;
    case SplitterGeometry::Mode::None:
        ui->surface->setCursor(Qt::ArrowCursor);
        break;
    }
}

void wndTimeLine::Event_MouseDrag(int x, int y)
{
    SplitterGeometry g = currentGeometry();
    // The cursor is the only record of which splitter is held: SplitHCursor for the vertical gap,
    // SplitVCursor for the horizontal one.
    const Qt::CursorShape mode = ui->surface->cursor().shape();
    if (mode == Qt::SplitHCursor)
        g.dragVertical(x, ui->surface->size());
    else if (mode == Qt::SplitVCursor)
        g.dragHorizontal(y, ui->surface->size());
    else
        return;
    applyGeometry(g);
}

// File browser

void wndTimeLine::lbxFileList_Open()
{
    CFileList *list = ui->lbxFileList;
    list->SetShowInvisibles(true);
    for (const char *type : { "audio/any", "image/jpeg", "image/png", "image/x-targa" })
        list->AddType(QLatin1String(type));
    list->SetDefaultFolderPic(foldico());
    list->SetDefaultFilePic(fileico());
    list->SetDefaultAppPic(appico());
}

void wndTimeLine::openWithDesktop(const FolderItem &item)
{
    // An item that does not exist is passed over in silence; only a desktop that will not open an
    // existing item raises an error.
    if (!item.exists() || DesktopServices::openFile(item.absolutePath()))
        return;
    ErrorHandler::RaiseError(
        QStringLiteral("'") + item.name() + QStringLiteral("' could not be opened"),
        QStringLiteral("No application of the desktop took ") + item.absolutePath());
}

void wndTimeLine::lbxFileList_FileDoubleClicked(const FolderItem &item)
{
    // Each double click on a text asset opens a further editor, also on a file already open.
    if (TextAssetEditors::isTextAsset(item.name()) && TextAssetEditors::open(item, *this))
        return;
    // Other files, and text assets the editors did not take, go to the desktop.
    openWithDesktop(item);
}

// Keyboard commands keep going to the timeline after a click in the list.
void wndTimeLine::lbxFileList_CellClick()
{
    ui->cnvTimeLine->setFocus();
}

// Only the first item is taken, and always to the top of the pool, whatever row it fell on.
bool wndTimeLine::lbxFileList_DropObject(const QList<FolderItem> &items)
{
    CFileList *list = ui->lbxFileList;
    // When the pool does not take the item, the drop is reported as not copied and the list is
    // left as it is.
    if (!list->files().receive(items.first()))
        return false;
    // Rebuilt from the pool folder so that the new item shows.
    list->Explore(demo->GetPoolFolder());
    return true;
}

void wndTimeLine::lbxFileList_ConstructContextualMenu()
{
    const CFileList *list = ui->lbxFileList;
    // Item commands appear only with a selected row, and Open Data Item only when that row is
    // ticked.
    const QTreeWidgetItem *row = list->GetSelection();
    QStringList items;
    if (row) {
        items.append(QStringLiteral("Open Pool Item"));
        if (list->isTicked(row))
            items.append(QStringLiteral("Open Data Item"));
        items.append({ Dialogs::MenuSeparator,
                       QStringLiteral("Delete"),
                       QStringLiteral("Duplicate"),
                       QStringLiteral("Rename"),
                       Dialogs::MenuSeparator });
    }
    items.append({ QStringLiteral("Open Pool Folder"),
                   QStringLiteral("Open Data Folder"),
                   Dialogs::MenuSeparator,
                   QStringLiteral("Refresh") });
    // The menu gives the chosen index, negative for none; the command is then matched by its text,
    // so these texts must equal those in cmnFileBrowser_Action.
    const int chosen = Dialogs::current().chooseMenuItem(items);
    if (chosen >= 0)
        cmnFileBrowser_Action(items.at(chosen));
}

void wndTimeLine::cmnFileBrowser_Action(const QString &text)
{
    CFileList *list = ui->lbxFileList;
    QTreeWidgetItem *row = list->GetSelection();
    // row is null when nothing is selected; the menu offers the item commands only with a row.
    if (text == u"Open Pool Item") {
        openWithDesktop(list->GetPoolItem(row));
    } else if (text == u"Open Data Item") {
        openWithDesktop(list->GetDataItem(row));
    } else if (text == u"Delete" && row) {
        // The question lets the window be activated again, which rebuilds every row: the item
        // is held by its path.
        const FolderItem item = list->GetPoolItem(row);
        if (Messages::GetConfirmation(QStringLiteral("Are you sure to delete the ")
                                      + row->text(CFileList::NameColumn)
                                      + QStringLiteral(" item?")))
            list->Delete(item);
    } else if (text == u"Duplicate") {
        list->Duplicate(list->GetPoolItem(row));
    } else if (text == u"Rename") {
        list->EditName(row);
    } else if (text == u"Open Pool Folder") {
        openWithDesktop(demo->GetPoolFolder());
    } else if (text == u"Open Data Folder") {
        openWithDesktop(demo->GetDataFolder());
    } else if (text == u"Refresh") {
        list->Explore(demo->GetPoolFolder());
    }
}

void wndTimeLine::lbxFileList_CellAction(QTreeWidgetItem *row, int column, CFileList::Action action)
{
    CFileList *list = ui->lbxFileList;
    const PoolBrowser &files = list->files();
    const FolderItem item = list->GetPoolItem(row);
    // A toggle only ticks or unticks the item and leaves the rows as they are; a rename rebuilds
    // the list, since the row's paths are out of date.
    if (action == CFileList::Action::Toggled) {
        if (list->isTicked(row))
            files.tick(item);
        else
            files.untick(item);
        return;
    }
    // The new name is the row's edited text; whether the row is ticked is passed along with it.
    files.rename(item, row->text(column), list->isTicked(row));
    list->Explore(demo->GetPoolFolder());
}

// Window-level menu commands

void wndTimeLine::UpdateSelectedSections()
{
    // Each selected section is sent to the engines as an update, in selection order.
    for (int i = 0; i < ui->cnvTimeLine->GetNumSelectedSections(); ++i)
        engines::updateSection(*demo, ui->cnvTimeLine->GetSelectedSectionID(i));
}

wndTimeLine *wndTimeLine::lastActive()
{
    return lastActiveWindow();
}

wndTimeLine *wndTimeLine::holding(const FolderItem &projectFile)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *window = qobject_cast<wndTimeLine *>(widget);
        // Only visible windows count, so a window already being closed is not found for its
        // project file.
        if (window && window->isVisible()
            && window->m_session->projectFile().isSameItem(projectFile))
            return window;
    }
    return nullptr;
}

bool wndTimeLine::_FileSave_Action()
{
    // The save's result is not passed on; the router gets false, as from the other commands.
    SaveProject();
    return false;
}

bool wndTimeLine::_EditUndo_Action()
{
    // Snapshots sit in the project's "undo" folder, named by number; the newest is named count
    // minus one, e.g. "2" with three entries.
    const FolderItem undo = demo->GetProjectFolder().child(QStringLiteral("undo"));
    if (!undo.exists()) {
        // Without an undo folder or its newest snapshot there is nothing to undo: a beep, and the
        // project is left alone.
        Dialogs::current().beep();
        return false;
    }
    const FolderItem snapshot = undo.child(CStr(undo.count() - 1));
    if (!snapshot.exists()) {
        Dialogs::current().beep();
        return false;
    }
    // A snapshot is loaded like a project file but is not one: the project keeps the name and
    // title of its own file, so that Save still writes the project file.
    const QString fileName = demo->projectFileName;
    const QString title = windowTitle();
    // A snapshot that could not be loaded stays, so that it is not lost with the edit it holds.
    if (!m_session->LoadProject(snapshot))
        return false;
    // The session now holds the snapshot's project; the window takes it over before the views are
    // told.
    demo = m_session->demo();
    // The snapshot's sections are numbered afresh when read: the selection's IDs would name
    // other sections than the ones chosen, and so would an open section editor's.
    ui->cnvTimeLine->ClearSelection();
    SectionEditors::sectionsGone(*demo, SectionEditor::SectionsGone::TableReadAnew);
    ui->cntCustomSection->tableReadAnew();
    demo->projectFileName = fileName;
    setWindowTitle(title);
    showProjectTimes();
    // Removed only after it loaded, so each Undo steps back one snapshot.
    Files::deleteFile(snapshot);
    update();
    return false;
}

bool wndTimeLine::_WindowTools_Action()
{
    wndTools *tools = wndTools::instance();
    tools->show();
    tools->raise();
    return false;
}

bool wndTimeLine::_EditReplace_Action()
{
    // The Replace window works on this project through this timeline's editor.
    wndReplace::instance()->init(demo, &ui->cnvTimeLine->editor());
    return false;
}

bool wndTimeLine::_EditPreferences_Action()
{
    WindowPlacement::showInFront(wndPreferences::instance());
    return false;
}

bool wndTimeLine::_EngineLaunchLocal_Action()
{
    LocalEngineRun::RunLocalEngine(demo);
    return false;
}

bool wndTimeLine::_ElementsUpdateinEngine_Action()
{
    UpdateSelectedSections();
    return false;
}

bool wndTimeLine::_FileClose_Action()
{
    // Goes through closeEvent, so unsaved work is asked about first.
    close();
    return true;
}

bool wndTimeLine::_ProjectVideoSettings_Action()
{
    wndVideoSettings::instance()->init(demo);
    return false;
}

bool wndTimeLine::_ProjectDemoSettings_Action()
{
    // Shown before init, unlike the other settings windows, which get only init here.
    wndDemoSettings::instance()->show();
    wndDemoSettings::instance()->init(demo);
    return false;
}

bool wndTimeLine::_ProjectLoader_Action()
{
    wndLoaderSettings::instance()->init(demo);
    return false;
}

bool wndTimeLine::_WindowTextEditor_Action()
{
    wndTextEditor::showShared(*this);
    return false;
}
