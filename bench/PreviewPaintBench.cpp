// Repaints the Loader window's 620 x 387 picture preview, as every step of a drag does, with
// loading pictures from screen size up to 8192 pixels wide. The repaint must cost what the
// preview's own area costs; copying the whole picture at every repaint is the measure of what
// that saves.
#include "settings/ClassCanvasPreview.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <benchmark/benchmark.h>

namespace {

// As the picture reader gives a TGA file: 8 bits a channel with alpha.
QImage picture(int width)
{
    QImage image(width, width * 3 / 4, QImage::Format_RGBA8888);
    image.fill(QColor(20, 40, 90));
    QPainter painter(&image);
    painter.setPen(Qt::white);
    for (int x = 0; x < image.width(); x += 64)
        painter.drawLine(x, 0, image.width() - x, image.height());
    return image;
}

// One repaint of the whole preview, panned into the middle of the picture.
void BM_PreviewRepaint(benchmark::State &state)
{
    const int width = int(state.range(0));
    ClassCanvasPreview preview;
    preview.resize(620, 387);
    preview.setBackgroundColor(0x2D2D2D);
    preview.showPicture(picture(width));
    preview.setOrigin(-width / 3, -width / 4);
    QImage screen(preview.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        preview.render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
}

// Showing a new picture: its one conversion for the screen.
void BM_PreviewSetPicture(benchmark::State &state)
{
    const QImage image = picture(int(state.range(0)));
    ClassCanvasPreview preview;
    for (auto _ : state) {
        preview.setPicture(image);
        benchmark::ClobberMemory();
    }
}

// What a repaint would add if it made a screen copy of the whole picture each time.
void BM_WholePictureCopy(benchmark::State &state)
{
    const QImage image = picture(int(state.range(0)));
    for (auto _ : state) {
        const QPixmap copy = QPixmap::fromImage(image);
        benchmark::DoNotOptimize(copy.cacheKey());
    }
}

} // namespace

BENCHMARK(BM_PreviewRepaint)->Arg(640)->Arg(2048)->Arg(8192)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreviewSetPicture)->Arg(640)->Arg(2048)->Arg(8192)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholePictureCopy)->Arg(640)->Arg(2048)->Arg(8192)->Unit(benchmark::kMicrosecond);
