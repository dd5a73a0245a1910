#pragma once

#include "model/ProjectFile.h"
#include "model/classDemo.h"

#include <QByteArray>
#include <QString>

// What must hold for any bytes given to the project file reader: a refused file leaves the
// project exactly as it was, and an accepted one, written again, reads back. Shared by the
// fuzz target and the test that replays its corpus. Returns what went wrong, or "".
inline QString checkProjectFileInput(QByteArrayView bytes)
{
    classDemo demo;
    demo.SetDemoName(QStringLiteral("before"));
    demo.sections->Create(4, 1, 0.5f, 2.0f);
    const QByteArray before = ProjectFile::write(demo, {});
    const int lastId = demo.sections->lastsectionID;

    const ProjectFile::ReadResult result = ProjectFile::read(bytes, demo);
    if (!result.ok) {
        if (result.error.isEmpty())
            return QStringLiteral("refused without a reason");
        if (ProjectFile::write(demo, {}) != before || demo.sections->lastsectionID != lastId)
            return QStringLiteral("a refused file changed the project: ") + result.error;
        return {};
    }
    // Reading may settle values (IDs renumbered, coordinates rounded, bad UTF-8 replaced):
    // after one more writing and reading, the bytes must stay the same.
    QByteArray written = ProjectFile::write(demo, result.usedPoolFiles);
    for (int round = 0; round < 2; ++round) {
        classDemo copy;
        const ProjectFile::ReadResult reread = ProjectFile::read(written, copy);
        if (!reread.ok)
            return QStringLiteral("an accepted file did not read back once written: ")
                + reread.error;
        const QByteArray again = ProjectFile::write(copy, reread.usedPoolFiles);
        if (round == 1 && again != written)
            return QStringLiteral("a written file changed when read and written again");
        written = again;
    }
    return {};
}
