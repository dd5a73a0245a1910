#pragma once

#include "AssetEditorWindow.h"
#include "editing/TextAssetEditors.h"
#include "platform/FolderItem.h"
#include "platform/TextEncoding.h"
#include "uikit/WheelNotches.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>

class QKeyEvent;
class QWheelEvent;
namespace Ui {
class wndTextEditor;
}

// The text editor: one text asset of a project, its pool file or the data copy that the
// engine reads, in a plain text field with line numbers; it saves either copy or both and can
// then have its main window send the selected sections to the engines again. The file browser
// opens a new one per file; Window > "Text Editor..." shows one shared editor.
class wndTextEditor : public AssetEditorWindow
{
    Q_OBJECT
public:
    // A double click on a text asset in the file browser: a new editor, shown, on the file.
    static wndTextEditor *open(const FolderItem &file, TextAssetHost &host);
    // Window > "Text Editor...": the shared editor in front. Until it holds a file it works for
    // the main window that showed it last, with that project's files in its pickers.
    static wndTextEditor *showShared(TextAssetHost &host);
    ~wndTextEditor() override;

    // Lists the host's project's files in the pickers and loads the pool file.
    void init(const FolderItem &file, TextAssetHost &host);

    QString unsavedWorkName() const override;
    // What the default button does: Save Both; the pool file alone once the main window is gone.
    bool saveUnsavedWork() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool differsFromFile() const override;
    QString editorName() const override;

private:
    wndTextEditor();

    // True when both copies were written.
    bool btnSaveBoth_Action();
    void btnSaveData_Action();
    void btnSavePool_Action();
    void btnCancel_Action();
    // Keypad Enter saves the data copy, then the pool file; true when the key was taken.
    bool txtFileContents_KeyDown(const QKeyEvent *event);
    void txtFileContents_MouseWheel(const QWheelEvent *event);
    void scrBarVertical_ValueChanged();
    void cnvLineNumbers_Paint();
    void popTextPoolFiles_Change();
    void popTextDataFiles_Change();

    // Works for the host's main window and lists its project's files, with none chosen.
    void takeHost(TextAssetHost &host);
    // Loads a copy ("pool" or "data") of the asset at the pool-relative path. A file that cannot
    // be read is said, and the editor keeps what it held. What the other copy holds then is
    // known too, for the saves that write both.
    void loadFile(const QString &localPath, const QString &parent);
    // The copy ("pool" or "data") of the asset at the pool-relative path; null when the path
    // leads outside its folder.
    FolderItem copyOf(const QString &localPath, const QString &parent) const;
    // Asks about each copy of the loaded asset ("pool", "data") that another window or program
    // changed since the editor read or wrote it, before any is written: true when all may be.
    bool mayWriteCopies(const QStringList &parents) const;
    bool saveToPool();
    bool saveToData();
    // Writes the text below the base folder, at the loaded asset's path: as it was read while
    // it is unedited, else with LF line ends.
    bool saveBelow(const FolderItem &base);
    // Says that the loaded asset could not be saved below the base folder, and why; false.
    bool cannotSave(const FolderItem &base, const QString &why) const;
    void upload();
    // Each picker shows the loaded asset's row, or none when it does not list it.
    void showLoadedFileInPickers();
    void updateButtons();
    // The bar follows the text field's own scrolling.
    void updateScrollBar();

    std::unique_ptr<Ui::wndTextEditor> ui;
    QString theLocalPath;
    QString theFileName;
    // The text as the file was last read or written.
    QString m_fileText;
    // How the loaded file held its text, so that the saves write it back so.
    FileEncoding m_encoding;
    // The main window that opened the editor, asked nothing once it has closed: closing it
    // deleted its project's data folder.
    TextAssetHost *m_host = nullptr;
    QPointer<QObject> m_hostWindow;
    QMetaObject::Connection m_hostWatch;
    WheelNotches m_wheel;
};
