#include "ScriptWriter.h"

#include "EngineFolder.h"
#include "EngineSettings.h"
#include "SectionBlocks.h"
#include "model/Files.h"
#include "model/classDemo.h"
#include "platform/NumberText.h"
#include "trace/DebugTrace.h"

#include <QFile>
#include <QMutex>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace ScriptWriter {

namespace {

ScriptsWrittenListener &scriptsWrittenListener()
{
    static ScriptsWrittenListener listener;
    return listener;
}

void traceError(const QString &function, const QString &message)
{
    DebugTrace::trace(QStringLiteral("ScriptWriter: ") + function + QStringLiteral(": ") + message,
                      DebugTrace::Error);
}

// Traces that the file was not written, and adds why, which names the file, to the failures
// the caller collects; false.
bool notWritten(const QString &function,
                const QString &name,
                const QString &error,
                QStringList *failures)
{
    traceError(function, QStringLiteral("could not write ") + name + QStringLiteral(": ") + error);
    if (failures)
        failures->append(error);
    return false;
}

bool writeWhole(const QString &function,
                const EngineFolder &folder,
                const QString &name,
                const QString &text,
                QStringList *failures)
{
    QString error;
    return folder.write(name, text.toUtf8(), &error) || notWritten(function, name, error, failures);
}

bool writeSettings(const QString &function,
                   const classDemo &demo,
                   const QString &name,
                   const QString &text,
                   QStringList *failures)
{
    EngineFolder folder(demo.GetDataFolder());
    return writeWhole(function, folder, name, text, failures);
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

// The row a section script file is named for, as scriptName writes it ("<row>.vqk", the
// number without leading zeros); none for any other name.
std::optional<int> sectionRow(const QByteArray &name)
{
    static const QByteArray suffix(".vqk");
    const qsizetype digits = name.size() - suffix.size();
    if (digits < 1 || digits > 10 || !name.endsWith(suffix) || (digits > 1 && name.at(0) == '0'))
        return std::nullopt;
    qint64 row = 0;
    for (qsizetype i = 0; i < digits; ++i) {
        if (name.at(i) < '0' || name.at(i) > '9')
            return std::nullopt;
        row = row * 10 + (name.at(i) - '0');
    }
    if (row > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(row);
}

// A section script file that could not be written.
struct Failure
{
    int row;
    QString error;
};

// Writes "<row>.vqk" for every row, on the thread pool's threads and the calling one: a show
// has thousands, and their texts and files take turns well. A file the folder's listing does
// not name is made at once; one it names is left alone when it holds its text already (a run
// of the local engine writes what the load wrote, edits aside). The table is only read and the
// caller waits, so it stays as it is meanwhile; nothing here traces. Every file that could not
// be written is handed back, in row order: each one left stale is one the engine plays wrong.
std::vector<Failure> writeSectionFiles(const classSections &sections,
                                       const EngineFolder &folder,
                                       const QList<QByteArray> &listed)
{
    constexpr int RowsPerTask = 64;
    const int rows = sections.Count();
    std::vector<bool> present(std::size_t(std::max(rows, 0)), false);
    for (const QByteArray &name : listed) {
        if (const std::optional<int> row = sectionRow(name); row && *row < rows)
            present[std::size_t(*row)] = true;
    }
    QList<int> firstRows;
    for (int row = 0; row < rows; row += RowsPerTask)
        firstRows.append(row);

    QMutex failureLock;
    std::vector<Failure> failures;
    QtConcurrent::blockingMap(firstRows, [&](int first) {
        for (int row = first; row < std::min(first + RowsPerTask, rows); ++row) {
            QString error;
            const QByteArray block = SectionBlocks::GetScript(sections, row).toUtf8();
            const auto known = present[std::size_t(row)] ? EngineFolder::Known::Nothing
                                                         : EngineFolder::Known::Absent;
            if (folder.write(scriptName(row), block, &error, known))
                continue;
            const QMutexLocker locked(&failureLock);
            failures.push_back(Failure { row, error });
        }
    });
    std::sort(failures.begin(), failures.end(), [](const Failure &a, const Failure &b) {
        return a.row < b.row;
    });
    return failures;
}

// Deletes the numbered files of the listing whose numbers no longer name a row, from the last
// name to the first, so that the trace lists them from the top. Only their names are looked at
// first: a data folder holds one file per section, and only the few stale ones need a look on
// disk. A folder of such a name stays.
void removeStaleFiles(const FolderItem &data, const QList<QByteArray> &listed, int rowCount)
{
    QStringList stale;
    for (const QByteArray &entry : listed) {
        if (const std::optional<int> row = sectionRow(entry); row && *row < rowCount)
            continue;
        const QString name = QFile::decodeName(entry);
        if (isStaleName(name, rowCount))
            stale.append(name);
    }
    std::sort(stale.begin(), stale.end());
    for (auto name = stale.crbegin(); name != stale.crend(); ++name) {
        const FolderItem item = data.child(*name);
        if (item.isDirectory())
            continue;
        DebugTrace::trace(QStringLiteral("ScriptWriter: WriteScriptsVQK: ") + *name
                              + QStringLiteral(" has been deleted from the data folder"),
                          DebugTrace::Debug);
        item.remove();
    }
}

} // namespace

bool WriteControlVQK(const classDemo &demo, QStringList *failures)
{
    return writeSettings(QStringLiteral("WriteControlVQK"),
                         demo,
                         QStringLiteral("control.vqk"),
                         EngineSettings::control(demo),
                         failures);
}

bool WriteGraphicsVQK(const classDemo &demo, QStringList *failures)
{
    return writeSettings(QStringLiteral("WriteGraphicsVQK"),
                         demo,
                         QStringLiteral("graphics.vqk"),
                         EngineSettings::graphics(demo),
                         failures);
}

bool WriteLoaderVQK(const classDemo &demo, QStringList *failures)
{
    return writeSettings(QStringLiteral("WriteLoaderVQK"),
                         demo,
                         QStringLiteral("loader.vqk"),
                         EngineSettings::loader(demo),
                         failures);
}

bool WriteScriptsVQK(const classDemo &demo, QStringList *failures)
{
    const QString function = QStringLiteral("WriteScriptsVQK");
    const FolderItem data = demo.GetDataFolder();
    if (data.isNull()) {
        // Without this, the listing below would read the working folder instead.
        traceError(function, QStringLiteral("the project has no data folder"));
        if (failures)
            failures->append(QStringLiteral("The project has no data folder."));
        return false;
    }
    const classSections &sections = *demo.sections;
    const EngineFolder folder(data);
    // Listed once, before anything is written: the files made now are never stale.
    const QList<QByteArray> listed = folder.entries();
    const std::vector<Failure> failed = writeSectionFiles(sections, folder, listed);
    for (const Failure &failure : failed)
        notWritten(function, scriptName(failure.row), failure.error, failures);
    if (!failed.empty())
        return false;
    removeStaleFiles(data, listed, sections.Count());
    if (const ScriptsWrittenListener &listener = scriptsWrittenListener())
        listener(demo);
    return true;
}

void setScriptsWrittenListener(ScriptsWrittenListener listener)
{
    scriptsWrittenListener() = std::move(listener);
}

} // namespace ScriptWriter
