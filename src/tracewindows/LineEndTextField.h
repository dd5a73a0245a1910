#pragma once

#include "uikit/TextArea.h"

// A plain-text field that gives back the line ends of the text it was given (setExactText),
// CR LF, CR or LF, each shown as a line break, when its text is copied or dragged. The Trace
// Detail window shows a message in it exactly as it was traced.
class LineEndTextField : public TextArea
{
    Q_OBJECT
public:
    explicit LineEndTextField(QWidget *parent = nullptr);

protected:
    QMimeData *createMimeDataFromSelection() const override;
};
