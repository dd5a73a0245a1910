#pragma once

#include "CodePopup.h"

// The popup of an image section's alpha-test comparison: parameter 1 holds the row index,
// 0 to 7, as a whole number, which the section block turns into the engine's word.
class mnuAlpha : public CodePopup
{
    Q_OBJECT
public:
    explicit mnuAlpha(QWidget *parent = nullptr)
        : CodePopup(
            {
                QStringLiteral("Never"),
                QStringLiteral("Less"),
                QStringLiteral("Equal"),
                QStringLiteral("Less or Equal"),
                QStringLiteral("Greater"),
                QStringLiteral("Not Equal"),
                QStringLiteral("Greater or Equal"),
                QStringLiteral("Always"),
            },
            parent)
    {
    }
};
