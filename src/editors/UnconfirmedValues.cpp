/*
 * Takes a snapshot of what a dialog shows as a flat list of strings and compares it with a later
 * snapshot to tell whether anything is unconfirmed. values() walks all child widgets of the
 * window. An item view adds its object name and one tab-joined string per model row. Any other
 * widget adds its object name and its user property as text. Widgets marked view-only, scroll bars
 * and the inner parts of boxes and views are skipped. valuesConfirmed stores the snapshot and the
 * project, holdsUnsavedWork compares against it, and saveUnsavedWork presses the default button
 * and compares again.
 */
#include "UnconfirmedValues.h"

#include "model/ErrorHandler.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QMetaProperty>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace {

// Property set to true by markViewOnly; values() skips every widget that carries it.
const char *const ViewOnly = "lumivoxViewOnly";

// The parts that a control is made of (a box's text field and list, a list's cell editor and
// bars) show what the control's own value already says.
bool partOfAControl(const QWidget *widget, const QWidget *window)
{
    // Stops below the window itself, so only ancestors inside the dialog count; a combo box's line
    // edit finds the combo and is skipped.
    for (const QWidget *up = widget->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (qobject_cast<const QComboBox *>(up) || qobject_cast<const QAbstractSpinBox *>(up)
            || qobject_cast<const QAbstractItemView *>(up))
            return true;
    }
    return false;
}

void appendRows(const QAbstractItemModel &model, QStringList &values)
{
    // Each row becomes one entry, its cells joined by tabs: cells "a" and "b" give "a\tb". A model
    // with no rows adds nothing beyond the view's name.
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells.append(model.index(row, column).data().toString());
        values.append(cells.join(u'\t'));
    }
}

} // namespace

UnconfirmedValues::UnconfirmedValues(QDialog &window)
    : m_window(window)
{
}

void UnconfirmedValues::markViewOnly(QWidget &control)
{
    control.setProperty(ViewOnly, true);
}

void UnconfirmedValues::valuesConfirmed(const classDemo &project)
{
    m_project = &project;
    m_confirmed = values();
}

QStringList UnconfirmedValues::values() const
{
    QStringList values;
    // The comparison is entry by entry, so a widget added or removed after the snapshot also
    // counts as a difference.
    for (const QWidget *control : m_window.findChildren<QWidget *>()) {
        if (control->property(ViewOnly).toBool() || qobject_cast<const QScrollBar *>(control)
            || partOfAControl(control, &m_window))
            continue;
        if (const auto *list = qobject_cast<const QAbstractItemView *>(control)) {
            values.append(control->objectName());
            if (list->model())
                appendRows(*list->model(), values);
            continue;
        }
        // A widget whose class declares no user property adds nothing.
        const QMetaProperty user = control->metaObject()->userProperty();
        if (user.isValid())
            values << control->objectName() << user.read(control).toString();
    }
    return values + valuesBeyondControls();
}

bool UnconfirmedValues::holdsUnsavedWork() const
{
    // False before the first valuesConfirmed, since no project is set yet, and false while the
    // window is hidden.
    return m_project && m_window.isVisible() && values() != m_confirmed;
}

QString UnconfirmedValues::unsavedWorkName() const
{
    return QStringLiteral("the window \"%1\"").arg(m_window.windowTitle());
}

bool UnconfirmedValues::saveUnsavedWork()
{
    // Only an enabled default button is pressed; if the window has none, nothing is clicked.
    const QList<QPushButton *> buttons = m_window.findChildren<QPushButton *>();
    const auto ok = std::find_if(buttons.cbegin(), buttons.cend(), [](const QPushButton *button) {
        return button->isDefault() && button->isEnabled();
    });
    if (ok != buttons.cend())
        (*ok)->click();
    // A click that hides the window also ends the unsaved work here, because holdsUnsavedWork
    // needs the window to be visible.
    if (!holdsUnsavedWork())
        return true;
    // A Save answered at a question never ends in silence.
    ErrorHandler::RaiseError(QStringLiteral("The values of the window \"%1\" were not confirmed")
                                 .arg(m_window.windowTitle()),
                             ok == buttons.cend()
                                 ? QStringLiteral("Its OK button cannot be pressed now.")
                                 : QStringLiteral("Its OK button left some of them unconfirmed."));
    return false;
}

bool UnconfirmedValues::mayShowProject(const classDemo &project)
{
    // Nothing is asked when the project is the same.
    if (&project == m_project)
        return true;
    // The default button closes the window as it confirms; the window is to stay, and show the
    // other project.
    const bool deleteOnClose = m_window.testAttribute(Qt::WA_DeleteOnClose);
    m_window.setAttribute(Qt::WA_DeleteOnClose, false);
    const bool mayShow = mayLose({ this }, Moment::ShowingAnotherProject);
    // The attribute is restored whatever mayLose answered, so later closes behave as before.
    m_window.setAttribute(Qt::WA_DeleteOnClose, deleteOnClose);
    return mayShow;
}

void UnconfirmedValues::closeUnconfirmed()
{
    m_window.close();
}
