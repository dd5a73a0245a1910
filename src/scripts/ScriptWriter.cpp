#include "ScriptWriter.h"

#include "EngineFolder.h"
#include "EngineSettings.h"
#include "SectionBlocks.h"
#include "model/Files.h"
#include "model/classDemo.h"
#include "platform/NumberText.h"
#include "trace/DebugTrace.h"

#include <QDir>

#include <algorithm>

namespace ScriptWriter {

namespace {

void traceError(const QString &function, const QString &message)
{
    DebugTrace::trace(QStringLiteral("ScriptWriter: ") + function + QStringLiteral(": ") + message,
                      DebugTrace::Error);
}

bool writeWhole(const QString &function,
                EngineFolder &folder,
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
    EngineFolder folder(data);
    for (int row = 0; row < rows; ++row) {
        if (!writeWhole(function,
                        folder,
                        CStr(row) + QStringLiteral(".vqk"),
                        SectionBlocks::GetScript(sections, row)))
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
