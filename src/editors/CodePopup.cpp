/*
 * Row index and code are the same number; no selected row means no code.
 */
#include "CodePopup.h"

CodePopup::CodePopup(const QStringList &labels, QWidget *parent)
    : QComboBox(parent)
{
    addItems(labels);
    setCurrentIndex(0);
}

std::optional<int> CodePopup::code() const
{
    const int row = currentIndex();
    if (row < 0)
        return std::nullopt;
    return row;
}

void CodePopup::setCode(int code)
{
    // Any code outside the rows clears the selection.
    setCurrentIndex(code >= 0 && code < count() ? code : -1);
}
