#include "ScriptWriter.h"

#include "EngineFolder.h"
#include "EngineSettings.h"
#include "SectionBlocks.h"
#include "model/Files.h"
#include "model/classDemo.h"
#include "platform/NumberText.h"
#include "trace/DebugTrace.h"

#include <QDir>
#include <QMutex>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <optional>

namespace ScriptWriter {

namespace {

void traceError(const QString &function, const QString &message)
{
    DebugTrace::trace(QStringLiteral("ScriptWriter: ") + function + QStringLiteral(": ") + message,
                      DebugTrace::Error);
}

bool writeWhole(const QString &function,
                const EngineFolder &folder,
                const QString &name,
                const QString &text)
{
    QString error;
    if (folder.write(name, text.toUtf8(), &error))
        return true;
    traceError(function, QStringLiteral("could not write ") + name + QStringLiteral(": ") + error);
    return false;
}

bool writeSettings(const QString &function,
                   const classDemo &demo,
                   const QString &name,
                   const QString &text)
{
    EngineFolder folder(demo.GetDataFolder());
    return writeWhole(function, folder, name, text);
}

// The name of a numbered section script file whose number names no row: "<digits>.<any>vqk"
// with the digits at or beyond the row count. "control.vqk" and its kind have no digits,
// "2.vqk.bak" does not end in ".vqk".
bool isStaleName(const QString &name, int rowCount)
{
    if (!name.endsWith(QStringLiteral(".vqk"), Files::NameCase))
        return false;
    const QString number = name.section(u'.', 0, 0);
    const bool digits
        = !number.isEmpty() && std::all_of(number.cbegin(), number.cend(), [](QChar c) {
              return c >= u'0' && c <= u'9';
          });
    if (!digits)
        return false;
    bool fits = false;
    const qulonglong row = number.toULongLong(&fits);
    return !fits || row >= qulonglong(rowCount);
}

QString scriptName(int row)
{
    return CStr(row) + QStringLiteral(".vqk");
}

// A section script file that could not be written.
struct Failure
{
    int row;
    QString error;
};

// Writes "<row>.vqk" for every row, on the thread pool's threads and the calling one: each file
// costs a rename besides its writing, and a show has thousands. The table is only read and the
// caller waits, so it stays as it is meanwhile; nothing here traces. The failure handed back is
// the one of the lowest row, where a single writer going through the rows would have stopped.
std::optional<Failure> writeSectionFiles(const classSections &sections, const FolderItem &data)
{
    constexpr int RowsPerTask = 64;
    const int rows = sections.Count();
    QList<int> firstRows;
    for (int row = 0; row < rows; row += RowsPerTask)
        firstRows.append(row);

    const EngineFolder folder(data);
    QMutex failureLock;
    std::optional<Failure> failure;
    QtConcurrent::blockingMap(firstRows, [&](int first) {
        for (int row = first; row < std::min(first + RowsPerTask, rows); ++row) {
            QString error;
            const QByteArray block = SectionBlocks::GetScript(sections, row).toUtf8();
            if (folder.write(scriptName(row), block, &error))
                continue;
            const QMutexLocker locked(&failureLock);
            if (!failure || row < failure->row)
                failure = Failure { row, error };
        }
    });
    return failure;
}

} // namespace

bool WriteControlVQK(const classDemo &demo)
{
    return writeSettings(QStringLiteral("WriteControlVQK"),
                         demo,
                         QStringLiteral("control.vqk"),
                         EngineSettings::control(demo));
}

bool WriteGraphicsVQK(const classDemo &demo)
{
    return writeSettings(QStringLiteral("WriteGraphicsVQK"),
                         demo,
                         QStringLiteral("graphics.vqk"),
                         EngineSettings::graphics(demo));
}

bool WriteLoaderVQK(const classDemo &demo)
{
    return writeSettings(QStringLiteral("WriteLoaderVQK"),
                         demo,
                         QStringLiteral("loader.vqk"),
                         EngineSettings::loader(demo));
}

bool WriteScriptsVQK(const classDemo &demo)
{
    const QString function = QStringLiteral("WriteScriptsVQK");
    const FolderItem data = demo.GetDataFolder();
    if (data.isNull()) {
        // Without this, the listing below would read the working folder instead.
        traceError(function, QStringLiteral("the project has no data folder"));
        return false;
    }
    const classSections &sections = *demo.sections;
    const int rows = sections.Count();
    if (const std::optional<Failure> failure = writeSectionFiles(sections, data)) {
        traceError(function,
                   QStringLiteral("could not write ") + scriptName(failure->row)
                       + QStringLiteral(": ") + failure->error);
        return false;
    }

    // Only names are read first: a data folder holds one file per section, and only the few
    // stale ones need a look on disk. Last name first, so the trace lists them from the top.
    const QStringList names
        = QDir(data.absolutePath())
              .entryList({ QStringLiteral("*.vqk") },
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDir::Name);
    for (auto name = names.crbegin(); name != names.crend(); ++name) {
        if (!isStaleName(*name, rows))
            continue;
        const FolderItem item = data.child(*name);
        if (item.isDirectory())
            continue;
        DebugTrace::trace(QStringLiteral("ScriptWriter: WriteScriptsVQK: ") + *name
                              + QStringLiteral(" has been deleted from the data folder"),
                          DebugTrace::Debug);
        item.remove();
    }
    return true;
}

} // namespace ScriptWriter
