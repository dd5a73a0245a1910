/*
 * Writes a blending popup pair into a section's two blending slots.
 */
#include "mnuBlending.h"

#include "model/classSections.h"

void mnuBlending::writePair(classSections &sections,
                            int section,
                            bool enabled,
                            const mnuBlending &source,
                            const mnuBlending &destination)
{
    // When disabled, slot 1 is set to -1 and slot 2 is left unchanged.
    if (!enabled) {
        sections.SetBlending(section, 1, -1);
        return;
    }
    if (const auto code = source.code())
        sections.SetBlending(section, 1, *code);
    if (const auto code = destination.code())
        sections.SetBlending(section, 2, *code);
}
