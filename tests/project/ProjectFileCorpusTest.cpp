#include "ProjectFileCheck.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Every input of the reader's fuzz corpus is checked here under the sanitizers of the ordinary
// test build: the seeds, every crash ever found (named crash-…) and the minimized inputs of the
// fuzzing runs.
TEST(ProjectFileCorpus, EveryInputKeepsTheReadersPromises)
{
    const QDir corpus(QStringLiteral(LUMIVOX_FUZZ_CORPUS "/project_file"));
    const QFileInfoList inputs = corpus.entryInfoList(QDir::Files, QDir::Name);
    ASSERT_GE(inputs.size(), 24) << "the seeds are missing from " << corpus.path().toStdString();
    for (const QFileInfo &input : inputs) {
        SCOPED_TRACE(input.fileName().toStdString());
        QFile file(input.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(checkProjectFileInput(file.readAll()), QString());
    }
}

} // namespace
