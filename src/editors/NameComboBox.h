#pragma once

#include <QComboBox>
#include <QStringList>

// An editable drop-down of names, the custom-section pane's element and template boxes. The
// text stays exactly as typed until a row is chosen: nothing is completed, no typed name
// becomes a row, and letters keep their case, since names on this system differ by case. A
// row counts as chosen (activated) only when the user picks it from the list or with the arrow
// keys; Return is reported on its own, and leaving the box chooses nothing.
class NameComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit NameComboBox(QWidget *parent = nullptr);

    // Replaces the rows and selects the one that equals the text, keeping the text; nothing
    // is reported.
    void setRows(const QStringList &rows);

signals:
    // Return or Enter in the box.
    void returnPressed();

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
