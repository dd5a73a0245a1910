#pragma once

#include "uikit/TextArea.h"

// A plain-text field that keeps the line ends of the text it is given, CR LF, CR or LF, each
// shown as a line break, and gives them back when its text is copied or dragged. The Trace
// Detail window shows a message in it exactly as it was traced.
class LineEndTextField : public TextArea
{
    Q_OBJECT
public:
    explicit LineEndTextField(QWidget *parent = nullptr);

    // Replaces the field's text; nothing to undo.
    void setExactText(const QString &text);

protected:
    QMimeData *createMimeDataFromSelection() const override;

private:
    // The text from one position of the field to another, with the line ends it was given.
    QString textBetween(int from, int to) const;
};
