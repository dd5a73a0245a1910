// Reads files whose headers claim far more than their bytes hold, one or more for every format
// the picture reader takes, and files cut to a tenth: refusing them must cost about what reading
// a small sound picture costs (the measure: a TGA of 64 x 64 pixels), not what decoding the
// claimed picture would, which took seconds and hundreds of megabytes.
#include "support/PictureBytes.h"
#include "uikit/PictureFile.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

namespace {

using namespace PictureBytes;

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

QByteArray cutToATenth(const QByteArray &bytes)
{
    return bytes.left(bytes.size() / 10);
}

// 8000 x 8000 pixels of 24 bits in packets of one pixel each, as long as packets of 128 pixels
// would be: 2 MB.
QByteArray onePixelPackets()
{
    return tga(10, 8000, 8000, 24, QByteArray("\0\x7F\x7F\x7F", 4).repeated(8000 * 8000 / 128));
}

QByteArray gifOf640x480()
{
    QByteArray indices(640 * 480, '\0');
    for (qsizetype i = 0; i < indices.size(); ++i)
        indices[i] = char(i % 5 % 4);
    return gif(640, 480, indices);
}

} // namespace

BENCHMARK_CAPTURE(read, SmallSoundTga, tga(2, 64, 64, 24, QByteArray(64 * 64 * 3, '\x7F')), true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(read, TgaRaw118Bytes, tga(2, 8000, 8000, 24, QByteArray(100, '\x7F')), false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(read, TgaRuns58Bytes, tga(10, 8000, 8000, 24, QByteArray(40, '\x7F')), false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(read, TgaOnePixelPackets2MB, onePixelPackets(), false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(read, Bmp154Bytes, bmp(8000, 8000, 32, 0, QByteArray(100, '\x7F')), false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(read, BmpCut, cutToATenth(written(stripes(640, 480), "BMP")), false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(read,
                  BmpRunsOfOnePixel,
                  bmp(8000, 8000, 8, 1, QByteArray("\x01\x80").repeated(1000)),
                  false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(read, GifFrame41Bytes, gif(8000, 8000, "\x01"), false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(read, GifCut, cutToATenth(gifOf640x480()), false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(read, Hdr71Bytes, hdr(8000, 8000, QByteArray(20, '\x80')), false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(read, Psd90Bytes, psd(8000, 8000, 0, QByteArray(50, '\x7F')), false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(read,
                  PsdRunsOfOneSample,
                  psd(8000, 8000, 1, QByteArray("\0\x10", 2).repeated(100000)),
                  false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(read, PngFewBytes, png(8000, 8000, QByteArray(100, '\0')), false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(read,
                  JpegFewBytes,
                  jpegClaiming(written(stripes(16, 16), "JPG"), 8000, 8000),
                  false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(read, PpmFewBytes, "P6\n8000 8000\n255\n" + QByteArray(100, '\x7F'), false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(read, TiffStripOf100Bytes, tiff(8000, 8000, 100, QByteArray(100, '\x7F')), false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(read,
                  XbmTwoBytes,
                  QByteArray("#define x_width 8000\n#define x_height 8000\n"
                             "static char x_bits[] = {\n0x00, 0x01 };\n"),
                  false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(read, PicOneRun, pic(8000, 8000, 1, 0xE0, QByteArray("\x10\x20\x30\x40", 4)), false)
    ->Unit(benchmark::kMicrosecond);
