#include "SectionEditors.h"

#include "SectionRef.h"
#include "model/classDemo.h"
#include "platform/Dialogs.h"
#include "platform/NumberText.h"

#include <QHash>
#include <QList>

namespace {

QHash<int, SectionEditors::Accessor> &registry()
{
    static QHash<int, SectionEditors::Accessor> editors;
    return editors;
}

// An editor in its modal loop, with the project it edits.
struct OpenEditor
{
    const classDemo *demo;
    SectionEditor *editor;
    bool operator==(const OpenEditor &) const = default;
};

// The innermost last.
QList<OpenEditor> &openEditors()
{
    static QList<OpenEditor> open;
    return open;
}

// Holds an editor among the open ones while it is shown.
class Opened
{
public:
    explicit Opened(OpenEditor editor)
        : m_editor(editor)
    {
        openEditors().append(m_editor);
    }
    ~Opened() { openEditors().removeOne(m_editor); }
    Opened(const Opened &) = delete;
    Opened &operator=(const Opened &) = delete;

private:
    OpenEditor m_editor;
};

} // namespace

namespace SectionEditors {

void setEditor(int type, Accessor accessor)
{
    if (accessor)
        registry().insert(type, std::move(accessor));
    else
        registry().remove(type);
}

void OpenSectionEditor(const std::shared_ptr<classDemo> &demo, int section)
{
    // The row comes from a window; a section deleted meanwhile has nothing to edit.
    if (!SectionRef::inTable(*demo->sections, section))
        return;
    const int type = demo->sections->GetType(section);
    if (type == classSections::Custom)
        return;
    const Accessor accessor = registry().value(type);
    SectionEditor *editor = accessor ? accessor() : nullptr;
    if (!editor) {
        Dialogs::current().showMessage(QStringLiteral("Element ") + CStr(section)
                                       + QStringLiteral(" is not still implemented"));
        return;
    }
    // The editor is gone once ShowModal returns; it is no longer told anything by then.
    const Opened opened({ demo.get(), editor });
    editor->init(demo, section);
    editor->ShowModal();
}

void sectionsGone(const classDemo &demo, SectionEditor::SectionsGone how)
{
    // A copy: nothing that an editor does as it closes changes the walk.
    const QList<OpenEditor> open = openEditors();
    for (const OpenEditor &entry : open) {
        if (entry.demo == &demo)
            entry.editor->sectionsGone(how);
    }
}

} // namespace SectionEditors
