#include "wndReplace.h"

#include "editing/ScriptReplace.h"
#include "editing/TimelineEditor.h"
#include "engine/engines.h"
#include "model/classDemo.h"
#include "platform/Dialogs.h"
#include "platform/NumberText.h"
#include "platform/SharedInstance.h"
#include "ui_wndReplace.h"
#include "uikit/WindowLook.h"
#include "uikit/WindowPlacement.h"

#include <QApplication>

wndReplace *wndReplace::instance()
{
    return SharedInstance<wndReplace>::get([] { return new wndReplace; });
}

wndReplace::wndReplace(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::wndReplace>())
{
    ui->setupUi(this);
    WindowLook::dressSurface(*this);
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(64, 64);

    connect(ui->btnReplace, &QPushButton::clicked, this, &wndReplace::btnReplace_Action);
    connect(ui->btnCancel, &QPushButton::clicked, this, &wndReplace::btnCancel_Action);
}

wndReplace::~wndReplace() = default;

void wndReplace::init(const std::shared_ptr<classDemo> &demo, TimelineEditor *timeLine)
{
    m_demo = demo;
    m_timeLine = timeLine;
    // Placed when it opens; asked again while open, it stays where the user put it.
    if (!isVisible())
        WindowPlacement::centreOnScreen(*this, QApplication::activeWindow());
    show();
    raise();
}

void wndReplace::btnCancel_Action()
{
    close();
}

void wndReplace::btnReplace_Action()
{
    const std::shared_ptr<classDemo> demo = m_demo.lock();
    if (demo && m_timeLine) {
        const int count = replaceInSelection(*demo, *m_timeLine);
        if (count > 0)
            emit m_timeLine->sectionsChanged();
        // The window may be closed, and gone, by the time its box is answered.
        const QPointer<wndReplace> window(this);
        Dialogs::current().showMessage(CStr(count)
                                       + QStringLiteral(" elements have been modified"));
        if (!window)
            return;
    }
    close();
}

// Counts changed slots, not sections: each changed slot is sent on its own.
int wndReplace::replaceInSelection(classDemo &demo, const TimelineEditor &timeLine) const
{
    // The fields' exact texts: their plain text would give a no-break space as a space.
    const ScriptReplace replace(ui->txtBefore->exactText(), ui->txtAfter->exactText());
    classSections &sections = *demo.sections;
    int count = 0;
    for (int row = 0; row < timeLine.GetNumSelectedSections(); ++row) {
        const int section = timeLine.GetSelectedSectionID(row);
        if (section < 0 || section >= sections.Count())
            continue;
        for (int slot = 1; slot <= sections.GetStringsCount(sections.GetType(section)); ++slot) {
            const std::optional<QString> replaced
                = replace.replacedIn(sections.GetString(section, slot));
            if (!replaced)
                continue;
            ++count;
            sections.SetString(section, slot, *replaced);
            engines::updateSection(demo, section);
        }
    }
    return count;
}
