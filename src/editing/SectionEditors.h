#pragma once

#include <functional>
#include <memory>

class classDemo;

// A section editor window as the timeline opens it: loaded with one section, then shown
// modally until the user closes it.
class SectionEditor
{
public:
    // How the sections of the editor's project went.
    enum class SectionsGone {
        // Some were deleted; the others keep their IDs.
        Deleted,
        // The whole table was read anew (Undo): its rows are other sections now, numbered
        // afresh, whatever IDs they share with those before.
        TableReadAnew,
    };

    virtual ~SectionEditor() = default;
    virtual void init(std::shared_ptr<classDemo> demo, int section) = 0;
    virtual void ShowModal() = 0;
    // Sections of its project went while the editor was open: when its own section is among
    // them, it closes without writing.
    virtual void sectionsGone(SectionsGone how) = 0;
};

// Where the timeline finds the editor window of each section type. The editor windows
// register their shared-instance accessors here, so the timeline never depends on them.
namespace SectionEditors {

// The accessor returns the shared instance, creating it on first use.
using Accessor = std::function<SectionEditor *()>;

// Registers the editor of a section type; an empty accessor removes it.
void setEditor(int type, Accessor accessor);

// Opens the editor of the section's type with the section and returns when it is closed.
// A custom section is edited in the project window's own pane, so nothing happens for it.
// A type without an editor gives the message "Element <section> is not still implemented".
// A row outside the table opens nothing.
void OpenSectionEditor(const std::shared_ptr<classDemo> &demo, int section);

// Tells the editors open on the project's sections how sections of it went, so that one
// whose section is gone closes at once. A command that deletes sections or reads the table
// anew while an editor may be open (a command queued before the editor came to the front
// runs in its modal loop) calls it once it is done.
void sectionsGone(const classDemo &demo, SectionEditor::SectionsGone how);

} // namespace SectionEditors
