#include "NameComboBox.h"

#include <QKeyEvent>
#include <QSignalBlocker>

NameComboBox::NameComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // No completion: it fills in the rest of a row's name as the user types, so that a typed
    // "slow" would be saved as the template "slow pulse" over that one. Without a completer,
    // the row that leaving the box looks for is also found with letter case, as names differ.
    setCompleter(nullptr);
}

void NameComboBox::setRows(const QStringList &rows)
{
    const QString text = currentText();
    const QSignalBlocker quiet(this);
    // Emptying the box and adding rows put their own texts in; the typed one comes back.
    clear();
    addItems(rows);
    setCurrentIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    setEditText(text);
}

void NameComboBox::focusOutEvent(QFocusEvent *event)
{
    // Leaving the box makes QComboBox activate the row that the text names: a template would
    // replace the script just as the user goes to save it under that name.
    const QSignalBlocker quiet(this);
    QComboBox::focusOutEvent(event);
}

void NameComboBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit returnPressed();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}
