#pragma once

#include <QString>

class classDemo;

// The texts of the three engine settings files, built from a project. Kept apart from the
// writing so that the exact bytes can be checked without a disk.
namespace EngineSettings {

// "control.vqk": how the demo runs.
QString control(const classDemo &demo);
// "graphics.vqk": the video mode and one block per render target.
QString graphics(const classDemo &demo);
// "loader.vqk": the loading screen.
QString loader(const classDemo &demo);

} // namespace EngineSettings
