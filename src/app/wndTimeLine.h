#pragma once

#include "CFileList.h"
#include "SplitterGeometry.h"
#include "editing/TextAssetEditors.h"
#include "editing/UnsavedWork.h"
#include "platform/FolderItem.h"
#include "uikit/EdgeAnchors.h"
#include "uikit/WheelNotches.h"

#include <QList>
#include <QMainWindow>
#include <QPair>
#include <QTimer>

#include <memory>

class classDemo;
class classTimeline;
class cntCustom;
class ProjectSession;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace Ui {
class wndTimeLine;
}

// The document window of one open project: the timeline with its scroll bars, zoom button and
// time fields, the pool file browser, the custom-section pane, and the two
// splitters between them. It owns the project and carries the shared menu bar; the window-
// and canvas-level menu commands act on its project while it is in front. The windows that edit
// its project close with it, and what they have not confirmed is part of its unsaved work.
class wndTimeLine : public QMainWindow, public TextAssetHost, public UnsavedWork
{
    Q_OBJECT
public:
    // Constructed hidden, with a placeholder project; init gives it a real one.
    wndTimeLine();
    ~wndTimeLine() override;

    // The open project.
    std::shared_ptr<classDemo> demo;

    // A new project with the program's defaults, shown in the window.
    void init();
    // The project file read into the window's project; false when it was not (already said).
    bool LoadProject(const FolderItem &file);
    // A new project in the folder; false when it could not be made (already said).
    bool NewProject(const FolderItem &folder);
    // Whether the project differs from what was last loaded, created or saved.
    bool hasUnsavedChanges() const;
    // The project's changes and what the windows that edit it have not confirmed.
    bool holdsUnsavedWork() const override;
    QString unsavedWorkName() const override;
    // Confirms what those windows hold, then saves the project.
    bool saveUnsavedWork() override;
    // Closes the window without asking: Quit has asked already.
    void closeAnswered();

    // Sends every selected section to the engines, as every other edit of the project reaches
    // them: new to them where they were not given it.
    void UpdateSelectedSections() override;
    std::shared_ptr<classDemo> hostProject() const override { return demo; }
    QObject *hostWindow() override { return this; }
    // The main window that was in front last, while it is open.
    static wndTimeLine *lastActive();
    // The open main window whose project is saved to the file, by whatever name either is
    // reached (a link, a hard link, a bind mount); null when none is.
    static wndTimeLine *holding(const FolderItem &projectFile);

    // The controls, by their names, for the handlers of other windows and for tests.
    classTimeline *cnvTimeLine() const;
    QScrollBar *scrHorizontal() const;
    QScrollBar *scrVertical() const;
    QLabel *cnvMoreZoom() const;
    QLineEdit *txtStartTime() const;
    QLineEdit *txtEndTime() const;
    QLineEdit *EditField1() const;
    QLineEdit *txtElementStartTime() const;
    QLineEdit *EditField3() const;
    QLineEdit *txtElementEndTime() const;
    CFileList *lbxFileList() const;
    cntCustom *cntCustomSection() const;
    // The surface that holds the controls; its own gaps are the splitters.
    QWidget *surface() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    class SessionWindow;

    void _CreateControls0();
    void AddMenuHandlers();
    void Event_Open();
    void Event_Activate();
    // The project's times into the two project time fields.
    void showProjectTimes();
    // After the life cycle gave the window its project: the fields show it, and it counts as
    // unchanged.
    void projectGiven();
    bool SaveProject();
    QByteArray projectBytes() const;
    // The windows that edit the project and hold what they have not confirmed.
    QList<UnsavedWork *> unconfirmedEditors() const;

    // Timeline host.
    void cnvTimeLine_Paint();
    void cnvTimeLine_EditSection(int section);
    bool cnvTimeLine_MouseWheel(int deltaY);
    void cnvTimeLine_SelectionCleared();
    void cnvTimeLine_PasteSections();
    void cnvTimeLine_AddSectionToSelection();
    void cnvTimeLine_DragSections();
    void cnvTimeLine_SelectionSettled();
    void cnvTimeLine_SetStartTime(float t);
    void cnvTimeLine_SetEndTime(float t);
    void Timer1_Action();
    void scrHorizontal_ValueChanged();
    void scrVertical_ValueChanged();
    void cnvMoreZoom_MouseUp();

    // Time fields: a KeyDown handler gets the key as one character (Return 13, the keypad's
    // Enter 3, Tab 9) and returns true to consume it.
    bool txtStartTime_KeyDown(QChar key);
    bool txtEndTime_KeyDown(QChar key);
    void EditField1_GotFocus();
    void txtElementStartTime_TextChange();
    bool txtElementStartTime_KeyDown(QChar key);
    void EditField3_GotFocus();
    void txtElementEndTime_TextChange();
    bool txtElementEndTime_KeyDown(QChar key);
    // Commits a project time field on Return or Tab into the project's time and the engines,
    // and redraws; false for any other key.
    bool commitProjectTime(QChar key,
                           QLineEdit *field,
                           float &time,
                           void (*tell)(const classDemo &, float));
    // Commits a selection time field on Enter, Return or Tab into every selected section;
    // false for any other key and while the field shows no selection.
    bool commitSelectionTime(QChar key, QLineEdit *field, void (classTimeline::*set)(float));
    // The read-only switch of a selection time field.
    void selectionFieldTextChanged(QLineEdit *field);
    // Gives the focus to a field with its whole text selected.
    static void focusWithTextSelected(QLineEdit *field);

    // Splitters.
    SplitterGeometry currentGeometry() const;
    void applyGeometry(const SplitterGeometry &geometry);
    void Event_MouseMove(int x, int y);
    void Event_MouseDrag(int x, int y);

    // File browser.
    void lbxFileList_Open();
    void lbxFileList_FileDoubleClicked(const FolderItem &item);
    void lbxFileList_CellClick();
    // True when the drop put something into the pool.
    bool lbxFileList_DropObject(const QList<FolderItem> &items);
    void lbxFileList_ConstructContextualMenu();
    void lbxFileList_CellAction(QTreeWidgetItem *row, int column, CFileList::Action action);
    void cmnFileBrowser_Action(const QString &text);
    // Hands an existing item to the desktop's application for it; a refusal is said.
    static void openWithDesktop(const FolderItem &item);

    // Window-level menu commands.
    bool _FileSave_Action();
    bool _EditUndo_Action();
    bool _WindowTools_Action();
    bool _EditReplace_Action();
    bool _EditPreferences_Action();
    bool _EngineLaunchLocal_Action();
    bool _ElementsUpdateinEngine_Action();
    bool _FileClose_Action();
    bool _ProjectVideoSettings_Action();
    bool _ProjectDemoSettings_Action();
    bool _ProjectLoader_Action();
    bool _WindowTextEditor_Action();

    std::unique_ptr<Ui::wndTimeLine> ui;
    std::unique_ptr<SessionWindow> m_sessionWindow;
    std::unique_ptr<ProjectSession> m_session;
    // The project file's bytes when the project was last given or saved.
    QByteArray m_savedBytes;
    QTimer Timer1;
    // The selection time fields wait for the action that added sections to be over.
    bool m_selectionTimesDue = false;
    bool m_closeAnswered = false;
    WheelNotches m_wheelNotches;
};
