/*
 * Copying and dragging take the selection's text from textBetween instead of from the text the
 * field shows.
 */
#include "LineEndTextField.h"

#include <QMimeData>
#include <QTextCursor>

LineEndTextField::LineEndTextField(QWidget *parent)
    : TextArea(parent)
{
}

QMimeData *LineEndTextField::createMimeDataFromSelection() const
{
    const QTextCursor selection = textCursor();
    auto *data = new QMimeData;
    data->setText(textBetween(selection.selectionStart(), selection.selectionEnd()));
    return data;
}
