#pragma once

// Makes the section editor windows of this folder the ones the timeline opens, by section
// type. Start-up calls it: a registration made by a static object in this library would be
// dropped by the linker, as nothing else refers to it.
void registerSectionEditors();
