// Writes the numbered section script files of 10,000 sections, against a plain loop that
// writes the same bytes to the same number of files, in one thread, without renames. The first
// argument names the folder's file system: 0 the temporary folder (the disk here), 1 /dev/shm
// (tmpfs). The second the folder's state: 0 new and empty (a project being loaded), 1 holding
// the same texts (the local engine run after a load), 2 holding other texts for every section.
// Compare the two at the same arguments, in alternation, as the machine's load varies:
//   script_writer_bench --benchmark_filter='/1/0' --benchmark_repetitions=5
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

enum Situation { NewFolder = 0, SameTexts = 1, OtherTexts = 2 };

// A fresh folder on the file system the benchmark's first argument names.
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

// Moves every section to another layer, so that every text differs from the one before.
void changeEveryText(classSections &sections, int round)
{
    for (int row = 0; row < Sections; ++row)
        sections.SetLayer(row, (row + round) % 40);
}

// Empties the folder, outside the timing.
void empty(benchmark::State &state, const QString &folder)
{
    state.PauseTiming();
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    state.ResumeTiming();
}

void BM_WriteScriptsVQK(benchmark::State &state)
{
    const auto temp = folderFor(state);
    const auto situation = Situation(state.range(1));
    const QString data = temp->filePath(QStringLiteral("data"));
    QDir().mkpath(data);
    classDemo demo;
    demo.SetDataFolder(FolderItem(data));
    fill(*demo.sections);
    if (situation != NewFolder)
        ScriptWriter::WriteScriptsVQK(demo);
    int round = 0;
    for (auto _ : state) {
        if (situation == NewFolder)
            empty(state, data);
        if (situation == OtherTexts) {
            state.PauseTiming();
            changeEveryText(*demo.sections, ++round);
            state.ResumeTiming();
        }
        if (!ScriptWriter::WriteScriptsVQK(demo))
            state.SkipWithError("writing failed");
    }
    state.SetItemsProcessed(state.iterations() * Sections);
}

void BM_PlainLoopSameBytes(benchmark::State &state)
{
    const auto temp = folderFor(state);
    const auto situation = Situation(state.range(1));
    const QString data = temp->filePath(QStringLiteral("data"));
    QDir().mkpath(data);
    classSections sections;
    fill(sections);
    // Two sets of texts, taken in turn when every text is to differ from the one before.
    QList<QByteArray> blocks[2];
    for (QList<QByteArray> &set : blocks) {
        changeEveryText(sections, int(&set - blocks));
        for (int row = 0; row < Sections; ++row)
            set.append(SectionBlocks::GetScript(sections, row).toUtf8());
    }
    int round = 0;
    const auto write = [&](const QList<QByteArray> &set) {
        for (int row = 0; row < Sections; ++row) {
            const QByteArray path
                = QFile::encodeName(data + u'/' + QString::number(row) + QStringLiteral(".vqk"));
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            if (fd < 0
                || ::write(fd, set.at(row).constData(), size_t(set.at(row).size()))
                    != set.at(row).size())
                state.SkipWithError("writing failed");
            ::close(fd);
        }
    };
    if (situation != NewFolder)
        write(blocks[0]);
    for (auto _ : state) {
        if (situation == NewFolder)
            empty(state, data);
        write(blocks[situation == OtherTexts ? ++round % 2 : 0]);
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

void situations(benchmark::internal::Benchmark *benchmark)
{
    benchmark->ArgsProduct({ { 0, 1 }, { NewFolder, SameTexts, OtherTexts } })
        ->ArgNames({ "tmpfs", "folder" })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0);
}

} // namespace

BENCHMARK(BM_WriteScriptsVQK)->Apply(situations);
BENCHMARK(BM_PlainLoopSameBytes)->Apply(situations);
BENCHMARK(BM_SectionBlocksOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0);
