/*
 * The shared base of the asset editor windows builds the menu bar, sizes and centres the window,
 * and sends Return and Escape to chosen buttons. It also keeps a list of the bytes of the files
 * the window read, wrote or looked at. readFile empties that list down to the one file read, while
 * writeFile and lookAtFile add or refresh one entry. Before Save writes, changedOnDisk,
 * askToReplace and mayWriteOver compare a file's entry with the disk.
 */
#include "AssetEditorWindow.h"

#include "platform/WholeFile.h"
#include "uikit/MenuRouter.h"
#include "uikit/WindowLook.h"
#include "uikit/WindowPlacement.h"
#include "uikit/mnuMain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>

AssetEditorWindow::AssetEditorWindow(QWidget *parent)
    : QMainWindow(parent)
{
    // Closing deletes the window, so each open editor lives until it is closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setMenuBar(mnuMain::instance().buildMenuBar(this));
    MenuRouter::instance().bind(
        this, this, { { "FileClose", &AssetEditorWindow::_FileClose_Action } });
}

AssetEditorWindow::~AssetEditorWindow() = default;

void AssetEditorWindow::dress(QSize content,
                              QSize minimum,
                              QColor ground,
                              QPushButton *defaultButton,
                              QPushButton *cancelButton)
{
    QWidget *surface = centralWidget();
    WindowLook::dressSurface(*surface, ground);
    surface->resize(content);
    // The menu bar sits above the central widget, so its height is added to both the minimum and
    // the size: content of 800 by 280 under a bar 22 high gives a window of 800 by 302.
    const int bar = menuBar()->sizeHint().height();
    setMinimumSize(minimum.width(), minimum.height() + bar);
    resize(content.width(), content.height() + bar);
    // In the middle of the screen of the window in front, as the other windows open.
    WindowPlacement::centreOnScreen(*this, QApplication::activeWindow());
    // Stored only after the layout; until dress runs they are null, and keyPressEvent passes
    // Return and Escape on.
    m_defaultButton = defaultButton;
    m_cancelButton = cancelButton;
}

void AssetEditorWindow::disconnectControls()
{
    for (const QObject *control : findChildren<QObject *>())
        disconnect(control, nullptr, this, nullptr);
}

// A main window has no default or cancel button of its own: the keys that no control took
// press them here.
void AssetEditorWindow::keyPressEvent(QKeyEvent *event)
{
    const bool returnKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Return or Enter with any modifiers picks the default button; Escape picks the cancel button
    // only when no modifier is held.
    QPushButton *button = returnKey                             ? m_defaultButton
        : event->key() == Qt::Key_Escape && !event->modifiers() ? m_cancelButton
                                                                : nullptr;
    if (!button) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    // A disabled button still takes the key, so it reaches neither the base handler nor the
    // window's parent.
    if (button->isEnabled())
        button->click();
    event->accept();
}

bool AssetEditorWindow::_FileClose_Action()
{
    close();
    return false;
}

std::optional<AssetFile::Text> AssetEditorWindow::readFile(const FolderItem &file, QString &error)
{
    std::optional<AssetFile::Text> text = AssetFile::read(file, error);
    if (text) {
        m_knownFiles.clear();
        know(file, KnownBytes(text->bytes));
    }
    return text;
}

bool AssetEditorWindow::writeFile(const FolderItem &file,
                                  const QString &text,
                                  const FileEncoding &encoding,
                                  QString &error)
{
    return knowWritten(file, AssetFile::write(file, text, encoding, error));
}

bool AssetEditorWindow::writeFile(const FolderItem &file,
                                  const QString &text,
                                  AssetFile::Origin &origin,
                                  QString &error)
{
    return knowWritten(file, AssetFile::write(file, text, origin, error));
}

bool AssetEditorWindow::knowWritten(const FolderItem &file, std::optional<QByteArray> written)
{
    // A failed write leaves the file's entry as it was.
    if (!written)
        return false;
    know(file, KnownBytes(std::move(*written)));
    return true;
}

void AssetEditorWindow::lookAtFile(const FolderItem &file)
{
    if (file.isNull())
        return;
    if (!file.exists()) {
        // Empty bytes record that nothing was there, so a file appearing later counts as changed.
        know(file, KnownBytes());
        return;
    }
    QString error;
    if (std::optional<QByteArray> bytes
        = WholeFile::read(file.absolutePath(), AssetFile::MaxBytes, error)) {
        know(file, KnownBytes(std::move(*bytes)));
        return;
    }
    // Its bytes are not known; a file found where there was none would be said wrongly.
    forget(file);
}

const AssetEditorWindow::KnownFile *AssetEditorWindow::known(const FolderItem &file) const
{
    for (const KnownFile &known : m_knownFiles) {
        if (known.isAt(file))
            return &known;
    }
    return nullptr;
}

void AssetEditorWindow::know(const FolderItem &file, KnownBytes bytes)
{
    // Removing every matching entry before appending leaves a single current entry for the file.
    forget(file);
    m_knownFiles.append({ file, file.identity(), std::move(bytes) });
}

void AssetEditorWindow::forget(const FolderItem &file)
{
    m_knownFiles.removeIf([&](const KnownFile &known) { return known.isAt(file); });
}

bool AssetEditorWindow::KnownFile::isAt(const FolderItem &item) const
{
    // A match by identity finds the file after a rename or move; a match by name finds whatever
    // now sits at the old path.
    return file.isSameItem(item) || item.isItem(identity);
}

bool AssetEditorWindow::changedOnDisk(const FolderItem &file) const
{
    const KnownFile *seen = known(file);
    // An unknown file never counts as changed; for a known one, KnownBytes compares with the disk.
    return seen && seen->bytes.changedAt(file, AssetFile::MaxBytes);
}

bool AssetEditorWindow::askToReplace(const FolderItem &file) const
{
    const KnownFile *seen = known(file);
    // With no entry, the question is asked with empty bytes.
    return (seen ? seen->bytes : KnownBytes()).askToReplace(file, questionWindow());
}

bool AssetEditorWindow::mayWriteOver(const FolderItem &file) const
{
    const KnownFile *seen = known(file);
    // A file the window does not know may be written without asking.
    return !seen || seen->bytes.mayWriteOver(file, AssetFile::MaxBytes, questionWindow());
}

KnownBytes::Window AssetEditorWindow::questionWindow() const
{
    const QString editor = editorName();
    // The three phrases fill the question's wording: in the Camera Editor the first reads "this
    // Camera Editor read or saved it".
    return { QStringLiteral("this %1 read or saved it").arg(editor),
             QStringLiteral("this %1 found no file there").arg(editor),
             QStringLiteral("the contents of this %1").arg(editor) };
}
