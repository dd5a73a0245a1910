#pragma once

#include "editing/UnsavedWork.h"
#include "model/AssetFile.h"
#include "model/KnownBytes.h"

#include <QList>
#include <QMainWindow>
#include <QSize>

#include <memory>
#include <optional>

class classDemo;
class QPushButton;

// What the path, camera and text editors share: a modeless window with the program's menu bar,
// of which it handles File > Close alone (close without saving), Return and Escape for its default
// and cancel buttons, and the project whose files it edits, which the Path Editor's menu command
// hands on from the window in front. An open one whose contents differ from the file it last read
// or wrote holds unsaved work, which Quit asks about. Each knows the bytes of the files it read
// and wrote, so that its Save asks before it replaces one that another editor or program changed
// since.
class AssetEditorWindow : public QMainWindow, public UnsavedWork
{
    Q_OBJECT
public:
    ~AssetEditorWindow() override;

    bool holdsUnsavedWork() const override { return isVisible() && differsFromFile(); }

    // The project whose files the window edits; null until it is given one.
    std::shared_ptr<classDemo> project() const { return demo; }

protected:
    explicit AssetEditorWindow(QWidget *parent = nullptr);

    // Lays the window out after its designer settings: content of the given size and minimum
    // below the menu bar, the ground colour, the place on the screen, and the buttons that
    // Return and Escape press. The central widget takes the content's size at once, so that
    // controls anchored to it afterwards start from the size they are placed for.
    void dress(QSize content,
               QSize minimum,
               QColor ground,
               QPushButton *defaultButton,
               QPushButton *cancelButton);
    // The controls outlive the window's own part of its destruction; a window calls this from
    // its destructor, so that no signal of theirs reaches it then.
    void disconnectControls();

    void keyPressEvent(QKeyEvent *event) override;
    // Whether what the window shows differs from its file as it was last read or written.
    virtual bool differsFromFile() const = 0;
    // What the question before replacing a changed file calls the window: "Path Editor".
    virtual QString editorName() const = 0;

    // Reads the file as AssetFile::read does. Once it is read, the window knows its bytes and
    // forgets every other file, as it turns to this one.
    std::optional<AssetFile::Text> readFile(const FolderItem &file, QString &error);
    // Writes the text as AssetFile::write does, and knows the bytes written; false, with why in
    // error, when it was not written.
    bool writeFile(const FolderItem &file,
                   const QString &text,
                   const FileEncoding &encoding,
                   QString &error);
    bool writeFile(const FolderItem &file,
                   const QString &text,
                   AssetFile::Origin &origin,
                   QString &error);
    // Knows what the file holds now, or that nothing is there: a file that Save may write
    // without the window having read it. One that cannot be read is not known.
    void lookAtFile(const FolderItem &file);
    // Whether a known file holds other bytes than the window last read or wrote, or a file is
    // where the window found none. A file the window does not know, one that is not there and a
    // folder are not changed.
    bool changedOnDisk(const FolderItem &file) const;
    // Asks whether Save is to replace the changed file, naming it, Cancel the default; true on
    // Replace.
    bool askToReplace(const FolderItem &file) const;
    // True when Save may write the file: it is not changed, or the user answers Replace.
    bool mayWriteOver(const FolderItem &file) const;

    std::shared_ptr<classDemo> demo;

private:
    bool _FileClose_Action();

    struct KnownFile
    {
        FolderItem file;
        // What the file was when its bytes were taken: renamed or moved since, it is still known.
        FolderItem::Identity identity;
        KnownBytes bytes;

        // Whether the item is this file: under any name that reaches it, or at its name.
        bool isAt(const FolderItem &item) const;
    };
    // The file known under any name that reaches it, or at the name it was known under; null
    // when none is.
    const KnownFile *known(const FolderItem &file) const;
    void know(const FolderItem &file, KnownBytes bytes);
    void forget(const FolderItem &file);
    bool knowWritten(const FolderItem &file, std::optional<QByteArray> written);
    KnownBytes::Window questionWindow() const;

    QPushButton *m_defaultButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QList<KnownFile> m_knownFiles;
};
