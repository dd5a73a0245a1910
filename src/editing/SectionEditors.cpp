#include "SectionEditors.h"

#include "SectionRef.h"
#include "model/classDemo.h"
#include "platform/Dialogs.h"
#include "platform/NumberText.h"

#include <QHash>

namespace {

QHash<int, SectionEditors::Accessor> &registry()
{
    static QHash<int, SectionEditors::Accessor> editors;
    return editors;
}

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
    editor->init(demo, section);
    editor->ShowModal();
}

} // namespace SectionEditors
