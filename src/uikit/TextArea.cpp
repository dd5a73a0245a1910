#include "TextArea.h"

#include <QMimeData>

TextArea::TextArea(QWidget *parent)
    : QPlainTextEdit(parent)
{
}

bool TextArea::canInsertFromMimeData(const QMimeData *source) const
{
    return carriesData(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void TextArea::insertFromMimeData(const QMimeData *source)
{
    if (carriesData(source))
        QPlainTextEdit::insertFromMimeData(source);
}

bool TextArea::carriesData(const QMimeData *source)
{
    return source && !source->formats().isEmpty();
}
