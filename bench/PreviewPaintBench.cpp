// Repaints the Loader window's 620 x 387 picture preview, as every step of a drag does, with
// loading pictures from screen size up to 8192 pixels wide. The repaint must cost what the
// preview's own area costs; copying the whole picture at every repaint is the measure of what
// that saves. A step of a drag of the progress bar in the Loader window, with its repaint, must
// not grow with the picture either.
#include "model/classDemo.h"
#include "settings/ClassCanvasPreview.h"
#include "settings/wndLoaderSettings.h"

#include <QApplication>
#include <QImage>
#include <QImageWriter>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>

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

// Showing a new picture: the preview keeps the picture itself, not a copy of it.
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

void sendMouse(QWidget *widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// One drag step of the bar in the Loader window, one pixel back or forth, and the repaint it
// asks for: the picture's part in view, the frame and the bar.
void BM_LoaderBarDragStep(benchmark::State &state)
{
    const int width = int(state.range(0));
    QTemporaryDir folder;
    auto demo = std::make_shared<classDemo>();
    demo->SetPoolFolder(FolderItem(folder.filePath(QStringLiteral("pool"))));
    demo->SetDataFolder(FolderItem(folder.filePath(QStringLiteral("data"))));
    demo->GetPoolFolder().createAsFolder();
    const QString name = QStringLiteral("loading.png");
    QImageWriter writer(demo->GetPoolFolderItem(name).absolutePath());
    writer.setQuality(100); // stored, not compressed: quick to write and read
    if (!writer.write(picture(width))
        || !demo->GetPoolFolderItem(name).copyFileTo(demo->GetDataFolderItem(name))) {
        state.SkipWithError("could not write the picture");
        return;
    }
    demo->SetLoaderInitialGraphic(name);
    demo->SetLoaderBarCoords(0.4f, 0.4f, 0.6f, 0.45f);

    wndLoaderSettings *window = wndLoaderSettings::instance();
    window->init(demo);
    auto *preview = window->findChild<ClassCanvasPreview *>(QStringLiteral("cnvPreview"));
    // The bar's top-left corner at (100, 100) of the preview.
    const int height = preview->getImageHeight();
    preview->setOrigin(100 - int(0.4 * width), 100 - int(0.55 * height));
    const QPoint inside(110, 110);
    sendMouse(preview, QEvent::MouseMove, inside, Qt::NoButton);
    if (preview->cursor().shape() != Qt::SizeAllCursor) {
        state.SkipWithError("the mouse did not find the bar");
        delete window;
        return;
    }
    sendMouse(preview, QEvent::MouseButtonPress, inside, Qt::LeftButton);
    QImage screen(preview->size(), QImage::Format_RGB32);
    int step = 0;
    for (auto _ : state) {
        sendMouse(preview, QEvent::MouseMove, inside + QPoint(++step % 2, 0), Qt::LeftButton);
        preview->render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
    sendMouse(preview, QEvent::MouseButtonRelease, inside, Qt::NoButton);
    delete window;
}

} // namespace

BENCHMARK(BM_LoaderBarDragStep)->Arg(640)->Arg(2048)->Arg(8192)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreviewRepaint)->Arg(640)->Arg(2048)->Arg(8192)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreviewSetPicture)->Arg(640)->Arg(2048)->Arg(8192)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholePictureCopy)->Arg(640)->Arg(2048)->Arg(8192)->Unit(benchmark::kMicrosecond);
