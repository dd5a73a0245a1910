#pragma once

#include <QString>

// The system's words for an error code (errno), as the user is told why a file or folder
// could not be read, written or renamed.
QString systemError(int code);
