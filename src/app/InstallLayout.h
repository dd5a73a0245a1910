#pragma once

#include <QString>

// Where an installed program keeps its engine folder. Installed, the program cannot write
// beside its binary, so on first start it copies the starter engine folder from the installed
// data into the user's own data folder and works there from then on. Run from the build tree,
// where the engine folder lies beside the binary, nothing changes.
namespace InstallLayout {

// The installed data folder, "../share/lumivox" from the binary, when it holds the starter
// engine folder; empty otherwise.
QString installedDataFolder(const QString &binaryFolder);

// Copies the starter "Engines" folder of the installed data into the user folder unless the
// user folder already has "Engines/Marovin"; false when the copy did not give it one.
bool seedUserFolder(const QString &installedData, const QString &userFolder);

// At start-up, before any folder is looked up: for an installed program whose application
// folder was not given by the environment, points the application folder at the seeded user
// folder and the resources at the installed ones.
void prepare();

} // namespace InstallLayout
