#pragma once

#include <QString>

// Where the program finds its own files. Both default to the running executable's layout and
// can be moved by the environment, which is how the tests give each run a folder of its own.
namespace AppFolders {

// The folder that holds "Engines/Marovin": $LUMIVOX_APP_FOLDER, else the executable's folder.
QString applicationFolder();
// The folder of the picture files: $LUMIVOX_RESOURCES, else "resources" in the application folder.
QString resourcesFolder();

} // namespace AppFolders
