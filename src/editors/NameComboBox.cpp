#include "NameComboBox.h"

#include <QCompleter>
#include <QKeyEvent>
#include <QSignalBlocker>

NameComboBox::NameComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Also the row that leaving the box would select is found with this comparison: without
    // it, a typed "TITLE" would become the row "title".
    completer()->setCaseSensitivity(Qt::CaseSensitive);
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
