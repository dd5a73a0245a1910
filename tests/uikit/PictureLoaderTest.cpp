#include "uikit/PictureLoader.h"
#include "platform/FolderItem.h"
#include "support/PictureBytes.h"
#include "support/ThreadPoolHold.h"
#include "support/TrapFifo.h"
#include "trace/DebugTrace.h"
#include "uikit/PictureFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using namespace PictureBytes;

QString put(const QTemporaryDir &folder, const char *name, const QByteArray &bytes)
{
    const QString path = folder.filePath(QLatin1String(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    return path;
}

// Of requests made while none can be decoded, only the last is answered, once.
TEST(PictureLoader, OnlyTheLatestRequestIsAnswered)
{
    QTemporaryDir folder;
    const QString first = put(folder, "first.png", written(stripes(30, 30), "PNG"));
    const QString last = put(folder, "last.png", written(stripes(50, 40), "PNG"));
    PictureLoader loader;
    QSignalSpy loaded(&loader, &PictureLoader::loaded);
    {
        ThreadPoolHold hold;
        loader.load(FolderItem(first));
        loader.load(FolderItem());
        loader.load(FolderItem(last));
        EXPECT_TRUE(loader.isLoading());
    }
    ASSERT_TRUE(loaded.wait(60000));
    EXPECT_EQ(loaded.first().first().value<QImage>().size(), QSize(50, 40));
    EXPECT_FALSE(loader.isLoading());
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(loaded.size(), 1);
}

// An empty preview says nothing of why: the trace log names the file and the reason, whether
// the file is not read at all or its bytes are no picture that either reader decodes. It is
// traced on the loader's thread, never on the one that decodes.
TEST(PictureLoader, AFileThatIsNotReadIsNamedInTheTraceWithWhy)
{
    QTemporaryDir folder;
    // Sparse: it takes no room on the disk.
    const auto zeros = [&folder](const char *name, qint64 size) {
        const QString path = folder.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(size));
        return path;
    };
    const QString pipeFile = folder.filePath(QStringLiteral("pipe.jpg"));
    const TrapFifo pipe(pipeFile);
    ASSERT_TRUE(pipe.made());
    const QString inside = folder.filePath(QStringLiteral("folder.png"));
    ASSERT_TRUE(QDir().mkdir(inside));
    const QImage picture = stripes(64, 48);
    const QByteArray jpeg = written(picture, "JPG");
    struct Case
    {
        QString path;
        const char *why; // none for a picture
    };
    const Case cases[] = {
        { pipeFile, "pipe" },
        { zeros("large.tga", PictureFile::MaxFileBytes + 1), "larger than 256 MB" },
        { inside, "folder" },
        { folder.filePath(QStringLiteral("missing.png")), "No such file" },
        { put(folder, "empty.png", {}), "empty" },
        // It ends where its picture data would begin.
        { put(folder, "truncated.jpg", jpeg.left(jpeg.indexOf("\xFF\xDA"))),
          "Its JPEG picture cannot be decoded: Invalid JPEG file structure" },
        { put(folder, "truncated.png", written(picture, "PNG").chopped(20)),
          "data ends before the picture does" },
        // As large as a file that is read may be, and all zeros.
        { zeros("zeros.png", PictureFile::MaxFileBytes),
          "no picture in a format that is read: Unsupported image format" },
        { put(folder, "garbage.jpg", QByteArray::fromHex("8badf00d5eed00ff13579bdf02468ace")),
          "no picture in a format that is read: Unsupported image format" },
        { put(folder, "lying.bmp", bmp(8000, 8000, 32, 0, QByteArray(100, '\x7F'))),
          "BMP header claims a picture of 8000 x 8000 pixels" },
        // Runs of 128 pixels that hold every pixel.
        { put(folder,
              "huge.tga",
              tga(11, 16384, 8192, 8, QByteArray("\xFF\0", 2).repeated(16384 * 8192 / 128))),
          "picture of 16384 x 8192 pixels is not read" },
        { put(folder, "sound.jpg", jpeg), nullptr },
    };
    PictureLoader loader;
    QList<bool> tracedOnLoaderThread;
    QObject::connect(
        DebugTrace::notifier(),
        &DebugTrace::TraceNotifier::entryAdded,
        &loader,
        [&] { tracedOnLoaderThread.append(QThread::currentThread() == loader.thread()); },
        Qt::DirectConnection);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const qsizetype entries = DebugTrace::traceLog().size();
        tracedOnLoaderThread.clear();
        QSignalSpy loaded(&loader, &PictureLoader::loaded);
        loader.load(FolderItem(c.path));
        ASSERT_TRUE(loaded.wait(60000));
        const QImage image = loaded.first().first().value<QImage>();
        if (!c.why) {
            EXPECT_EQ(image.size(), picture.size());
            EXPECT_EQ(DebugTrace::traceLog().size(), entries);
            continue;
        }
        EXPECT_TRUE(image.isNull());
        ASSERT_EQ(DebugTrace::traceLog().size(), entries + 1);
        EXPECT_EQ(tracedOnLoaderThread, QList<bool> { true });
        const DebugTrace::TraceEntry &entry = DebugTrace::traceLog().last();
        EXPECT_EQ(entry.level, QStringLiteral("Warning"));
        EXPECT_TRUE(
            entry.message.startsWith(QStringLiteral("PictureFile: %1 is not read: ").arg(c.path)))
            << entry.message.toStdString();
        EXPECT_TRUE(entry.message.contains(QLatin1String(c.why))) << entry.message.toStdString();
    }
    EXPECT_FALSE(pipe.releasedAReader());
}

} // namespace
