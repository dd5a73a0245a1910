#pragma once

#include <QComboBox>
#include <QStringList>

#include <optional>

// A drop-down list of fixed labels whose row index is the code that a section stores: the
// blend-factor and alpha-test popups of the section editors. Reordering the labels changes
// the meaning of every stored project.
class CodePopup : public QComboBox
{
    Q_OBJECT
public:
    // The code of the selected row; nothing when no row is selected, so that an editor leaves
    // the section's slot as it was rather than storing a code the engine cannot read.
    std::optional<int> code() const;
    // Selects the row of the code; a code without a row (-1 for "off", or a damaged file's
    // value) selects none.
    void setCode(int code);

protected:
    // Fills the labels, one row per code from 0, and selects row 0.
    CodePopup(const QStringList &labels, QWidget *parent);
};
