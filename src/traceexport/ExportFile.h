#pragma once

#include <QString>

class ExportProgress;
class QIODevice;

// Puts an export's bytes at the place the user chose, whole or not at all: they go into a
// temporary file beside it that replaces the target only once everything is written.
namespace ExportFile {

// Copies what the source holds from its current position to its end. On failure the target
// is left as it was and error (if given) says why; a cancel on the way leaves it too, with an
// empty error.
bool save(const QString &path,
          QIODevice &source,
          QString *error,
          const ExportProgress *progress = nullptr);

} // namespace ExportFile
