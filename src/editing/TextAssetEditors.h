#pragma once

#include <QString>

#include <functional>
#include <memory>

class FolderItem;
class QObject;
class classDemo;

// What a text editor opened from a main window needs of that window: the project whose pool and
// data folders it edits, and the upload of the selected sections after a save into the data
// folder. The main window implements it.
class TextAssetHost
{
public:
    virtual ~TextAssetHost() = default;
    virtual std::shared_ptr<classDemo> hostProject() const = 0;
    virtual void UpdateSelectedSections() = 0;
    // The window itself, to be held by a QPointer: it may close while an editor it opened stays
    // open, and from then on the editor asks nothing of it.
    virtual QObject *hostWindow() = 0;
};

// Where the file browser finds the text editor for the text assets it opens: a new editor
// window for every file opened. The text editor registers itself here, so the browser never
// depends on it; while none is registered the browser hands text assets to the desktop.
namespace TextAssetEditors {

// Opens the pool file in a new editor window with the main window as its host.
using Opener = std::function<void(const FolderItem &file, TextAssetHost &host)>;

// Registers the text editor; an empty opener removes it.
void setOpener(Opener opener);

// Whether the browser opens a file of this name in a text editor: the text after its last "."
// is "txt", "path", "shader", "pth", "cam" or "camera".
bool isTextAsset(const QString &name);

// Opens the file in a new editor window; false when no editor is registered.
bool open(const FolderItem &file, TextAssetHost &host);

} // namespace TextAssetEditors
