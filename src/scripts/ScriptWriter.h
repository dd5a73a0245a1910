#pragma once

#include <QStringList>

#include <functional>

class classDemo;

// Writes the engine's script files into a project's data folder: the three settings files and
// one numbered section script file per section row. Each file is written whole or not at all;
// a file that cannot be written is logged at the "Error" level, added to the failures when the
// caller collects them ("<path>: <reason>"), and the function returns false.
namespace ScriptWriter {

bool WriteControlVQK(const classDemo &demo, QStringList *failures = nullptr);
bool WriteGraphicsVQK(const classDemo &demo, QStringList *failures = nullptr);
bool WriteLoaderVQK(const classDemo &demo, QStringList *failures = nullptr);

// Writes "<row>.vqk" with the section block of every row, then deletes the numbered files whose
// numbers no longer name a row. Every file that cannot be written is reported, in row order,
// and then no stale file goes, since the numbered files are incomplete.
bool WriteScriptsVQK(const classDemo &demo, QStringList *failures = nullptr);

// Hears of every project whose section script files were all written: the engine link, which
// counts what an engine reads there as given to it. It sets the listener when it starts and
// takes it back when it is released, so that the writer reaches the engines without knowing them.
using ScriptsWrittenListener = std::function<void(const classDemo &demo)>;
void setScriptsWrittenListener(ScriptsWrittenListener listener);

} // namespace ScriptWriter
