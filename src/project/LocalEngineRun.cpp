#include "LocalEngineRun.h"

#include "DataFolder.h"
#include "engine/engines.h"
#include "model/classDemo.h"
#include "scripts/ScriptWriter.h"

#include <QStringList>

namespace LocalEngineRun {

namespace {

void writeAndStart(const classDemo *played)
{
    if (played) {
        // Said before the engine starts, which then plays the files that were there before.
        QStringList failures;
        DataFolder::CreateConfiguration(*played, &failures);
        ScriptWriter::WriteScriptsVQK(*played, &failures);
        DataFolder::reportUnwritten(failures);
    }
    // With no engine in the list there is no connection to reset; the engine still starts.
    if (engines::getEnginesCount() > 0)
        engines::resetEngine(engines::mainEngine);
    engines::LaunchLocal();
}

} // namespace

void RunLocalEngine(const std::shared_ptr<classDemo> &demo)
{
    // A project that could not take "data" would write its files where no engine reads them,
    // and the engine started would play another's.
    if (engines::activateDemo(demo))
        writeAndStart(demo.get());
}

void LaunchLocal()
{
    writeAndStart(engines::playedProject().get());
}

} // namespace LocalEngineRun
