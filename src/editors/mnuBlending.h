#pragma once

#include "CodePopup.h"

class classSections;

// The popup of a blend factor: a section's blending slots hold the row index, 0 to 10, which
// the section block turns into the engine's word.
class mnuBlending : public CodePopup
{
    Q_OBJECT
public:
    explicit mnuBlending(QWidget *parent = nullptr)
        : CodePopup(
            {
                QStringLiteral("Zeroes"),
                QStringLiteral("Ones"),
                QStringLiteral("Source Color"),
                QStringLiteral("One minus Source Color"),
                QStringLiteral("Destination Color"),
                QStringLiteral("One minus Destination Color"),
                QStringLiteral("Source Alpha"),
                QStringLiteral("One minus Source Alpha"),
                QStringLiteral("Destination Alpha"),
                QStringLiteral("One minus Destination Alpha"),
                QStringLiteral("Source Alpha Saturate"),
            },
            parent)
    {
    }

    // Writes the section's blending pair: when enabled, the code of each popup that shows a
    // row (one that shows none, after a damaged code was loaded, leaves its slot as it was);
    // when not, -1 in the first slot, which turns blending off.
    static void writePair(classSections &sections,
                          int section,
                          bool enabled,
                          const mnuBlending &source,
                          const mnuBlending &destination);
};
