// Writes the numbered section script files of 10,000 sections, against a plain loop that
// writes the same bytes to the same number of files, in one thread, without renames. The
// argument names the folder's file system: 0 the temporary folder (the disk here), 1 /dev/shm
// (tmpfs). Compare the two at the same argument:
//   script_writer_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "model/classDemo.h"
#include "scripts/ScriptWriter.h"
#include "scripts/SectionBlocks.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int Sections = 10000;

// A fresh folder on the file system the benchmark's argument names.
std::unique_ptr<QTemporaryDir> folderFor(const benchmark::State &state)
{
    const QString base = state.range(0) == 0 ? QDir::tempPath() : QStringLiteral("/dev/shm");
    return std::make_unique<QTemporaryDir>(base + QStringLiteral("/lumivox-bench-XXXXXX"));
}

// Every section type in turn, each with the strings its block names.
void fill(classSections &sections)
{
    for (int i = 0; i < Sections; ++i) {
        const int type = i % 7;
        const int row = sections.Create(type, i % 40, float(i), float(i) + 2.5f);
        for (int slot = 1; slot <= sections.GetStringsCount(type); ++slot)
            sections.SetString(row, slot, QStringLiteral("media/file%1-%2.tga").arg(i).arg(slot));
        for (int slot = 1; slot <= sections.GetParametersCount(type); ++slot)
            sections.SetParameter(row, slot, float(slot) * 0.25f);
    }
}

void BM_WriteScriptsVQK(benchmark::State &state)
{
    const auto temp = folderFor(state);
    classDemo demo;
    demo.SetDataFolder(FolderItem(temp->filePath(QStringLiteral("data"))));
    fill(*demo.sections);
    for (auto _ : state) {
        if (!ScriptWriter::WriteScriptsVQK(demo))
            state.SkipWithError("writing failed");
    }
    state.SetItemsProcessed(state.iterations() * Sections);
}

void BM_PlainLoopSameBytes(benchmark::State &state)
{
    const auto temp = folderFor(state);
    classSections sections;
    fill(sections);
    QList<QByteArray> blocks;
    for (int row = 0; row < Sections; ++row)
        blocks.append(SectionBlocks::GetScript(sections, row).toUtf8());
    for (auto _ : state) {
        for (int row = 0; row < Sections; ++row) {
            const QByteArray path
                = QFile::encodeName(temp->filePath(QString::number(row) + QStringLiteral(".vqk")));
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            if (fd < 0
                || ::write(fd, blocks.at(row).constData(), size_t(blocks.at(row).size()))
                    != blocks.at(row).size())
                state.SkipWithError("writing failed");
            ::close(fd);
        }
    }
    state.SetItemsProcessed(state.iterations() * Sections);
}

// The share of the first figure that is the section blocks' text, with no file at all.
void BM_SectionBlocksOnly(benchmark::State &state)
{
    classSections sections;
    fill(sections);
    for (auto _ : state) {
        for (int row = 0; row < Sections; ++row)
            benchmark::DoNotOptimize(SectionBlocks::GetScript(sections, row).toUtf8());
    }
    state.SetItemsProcessed(state.iterations() * Sections);
}

} // namespace

BENCHMARK(BM_WriteScriptsVQK)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainLoopSameBytes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SectionBlocksOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
