// Saving and loading a project of many sections of every type, against writing and reading
// the same number of bytes as one block through the same kind of file.
#include "model/ProjectFile.h"
#include "model/classDemo.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Sections of every type in turn, with the kind of texts a show holds.
std::shared_ptr<classDemo> project(int count)
{
    auto demo = std::make_shared<classDemo>();
    demo->engineType = "VQK";
    demo->SetDemoName("Benchmark show");
    classSections &s = *demo->sections;
    const QString script
        = QStringLiteral("float t = time * 0.5;\nvec3 glow = vec3(sin(t), cos(t), 0.5);\n"
                         "setColor(glow);\ndrawQuad(0.0, 0.0, 1.0, 1.0);\n");
    for (int i = 0; i < count; ++i) {
        // Seven section types in turn, each chosen by i % 7; a type with no case below gets only
        // the row that Create makes.
        const int type = i % 7;
        // Layers repeat every 40 sections, and each section starts at i and lasts 4.5 s. For
        // example, i = 45 gives type 3 on layer 5, from 45 to 49.5.
        const int row = s.Create(type, i % 40, float(i), float(i) + 4.5f);
        // The number in each text repeats every 100 sections, so the texts stay short while their
        // count grows.
        const QString n = QString::number(i % 100);
        switch (type) {
        case classSections::ColorFader:
            // Eight parameters from 1/8 to 1, so slot 4 holds 0.5.
            for (int slot = 1; slot <= 8; ++slot)
                s.SetParameter(row, slot, slot / 8.0f);
            s.SetBlending(row, 1, 6);
            s.SetBlending(row, 2, 7);
            break;
        case classSections::Sound:
            s.SetString(row, 1, "music/track" + n + ".mp3");
            break;
        case classSections::Background:
            s.SetString(row, 1, "backgrounds/sky" + n + ".jpg");
            break;
        case classSections::Camera:
            s.SetString(row, 1, "cameras/flight" + n + ".cam");
            s.SetParameter(row, 1, 1.0f);
            break;
        case classSections::Image3D:
            s.SetString(row, 1, "models/ship" + n + ".png");
            s.SetString(row, 2, "paths/orbit" + n + ".pth");
            s.SetParameter(row, 3, 100.0f);
            break;
        case classSections::Custom:
            s.SetString(row, 1, "fxGlow" + n);
            s.SetString(row, 2, script);
            break;
        case classSections::Image2D:
            s.SetString(row, 1, "images/logo" + n + ".png");
            s.SetString(row, 2, "paths/slide" + n + ".pth");
            s.SetParameter(row, 4, 1.0f);
            break;
        }
    }
    return demo;
}

struct Files
{
    QTemporaryDir temp;
    std::shared_ptr<classDemo> demo;
    // Members are built in declaration order, so temp exists before these paths are taken from it;
    // moving temp below them would break them.
    QString projectPath = temp.filePath("Show.vqp");
    QString blockPath = temp.filePath("block.bin");
    QByteArray block;

    // The project is built and saved here, outside every timed loop, so the file exists for the
    // loads and its size is known.
    explicit Files(int sections)
        : demo(project(sections))
    {
        QString error;
        if (!ProjectFile::save(*demo, projectPath, &error))
            qFatal("%s", qPrintable(error));
        QFile file(projectPath);
        file.open(QIODevice::ReadOnly);
        // The block is as long as the saved project, so WriteBlock writes the same number of bytes
        // that SaveProject does.
        block = QByteArray(file.size(), 'x');
    }
};

void report(benchmark::State &state, const Files &files)
{
    // Throughput is iterations times the file's size: 20 rounds of a 3 MB file report 60 MB.
    state.SetBytesProcessed(state.iterations() * files.block.size());
    state.counters["file_bytes"] = double(files.block.size());
}

void SaveProject(benchmark::State &state)
{
    Files files(int(state.range(0)));
    QString error;
    for (auto _ : state)
        benchmark::DoNotOptimize(ProjectFile::save(*files.demo, files.projectPath, &error));
    report(state, files);
}

void WriteBlock(benchmark::State &state)
{
    Files files(int(state.range(0)));
    for (auto _ : state) {
        // A new QSaveFile each round, so every round pays for opening, writing and the commit that
        // replaces the target.
        QSaveFile file(files.blockPath);
        file.open(QIODevice::WriteOnly);
        file.write(files.block);
        benchmark::DoNotOptimize(file.commit());
    }
    report(state, files);
}

void LoadProject(benchmark::State &state)
{
    Files files(int(state.range(0)));
    // Each load fills the same object.
    classDemo demo;
    for (auto _ : state)
        benchmark::DoNotOptimize(ProjectFile::load(files.projectPath, demo).ok);
    report(state, files);
}

void ReadBlock(benchmark::State &state)
{
    Files files(int(state.range(0)));
    for (auto _ : state) {
        // This reads the saved project, not block.bin, so it reads the same bytes that LoadProject
        // reads.
        QFile file(files.projectPath);
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll());
    }
    report(state, files);
}

// Each benchmark runs at 10,000 and 100,000 sections.
BENCHMARK(SaveProject)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteBlock)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadProject)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadBlock)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
