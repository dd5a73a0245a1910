#pragma once

#include <memory>

class classDemo;

// The two ways the editor starts the local engine: Run Local Engine, which first makes a
// project the one the engines play, and "Launch local", which starts it for the project played
// already. Either writes the played project's engine files into the active data folder before
// the start, so that the engine started reads what the timeline shows, and the engine link
// knows which sections that engine was given.
namespace LocalEngineRun {

// The project takes the active data folder, its engine files are written there, and the local
// engine starts on them. Nothing is written or started when the project cannot take the
// folder, which was said in a box.
void RunLocalEngine(const std::shared_ptr<classDemo> &demo);
// The played project's engine files are written again, and the local engine starts; while no
// project is played, nothing is written and the engine plays what the active folder holds.
void LaunchLocal();

} // namespace LocalEngineRun
