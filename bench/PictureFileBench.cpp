// Reads TGA files whose headers claim 8000 x 8000 pixels that their few bytes cannot hold: 118
// bytes of raw pixels and 58 bytes of run-length packets. Refusing them must cost what reading
// a small picture costs, not what decoding the claimed picture would: the measure is a sound
// TGA of 64 x 64 pixels.
#include "uikit/PictureFile.h"

#include <QByteArray>
#include <QtEndian>

#include <benchmark/benchmark.h>

namespace {

QByteArray tga(int type, int size, qsizetype bytes)
{
    QByteArray file(bytes, '\x7F');
    file.replace(0, 18, QByteArray(18, '\0'));
    file[2] = char(type);
    qToLittleEndian<quint16>(quint16(size), file.data() + 12);
    qToLittleEndian<quint16>(quint16(size), file.data() + 14);
    file[16] = 24;
    file[17] = 0x20;
    return file;
}

void read(benchmark::State &state, const QByteArray &file, bool picture)
{
    for (auto _ : state) {
        QString error;
        const QImage image = PictureFile::decode(file, error);
        if (image.isNull() == picture)
            state.SkipWithError("not what the file holds");
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_ShortRawTga(benchmark::State &state)
{
    read(state, tga(2, 8000, 118), false);
}

void BM_ShortRunLengthTga(benchmark::State &state)
{
    read(state, tga(10, 8000, 58), false);
}

void BM_SmallSoundTga(benchmark::State &state)
{
    read(state, tga(2, 64, 18 + 64 * 64 * 3), true);
}

} // namespace

BENCHMARK(BM_ShortRawTga)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShortRunLengthTga)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SmallSoundTga)->Unit(benchmark::kMicrosecond);
