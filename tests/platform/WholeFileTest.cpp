/*
 * Tests WholeFile's whole-file read and write inside a per-test temporary folder. Reads run over a
 * table of entries: plain files under, at and over a 1 MiB cap, a link, a device, a pipe, a folder
 * and a missing name. Each entry must give either its byte count or one exact error text. Writes
 * must replace the target only when every byte lands. A file-size limit, a cancel callback or a
 * missing folder must leave the old content and no extra entry in the folder.
 */
#include "platform/WholeFile.h"

#include "support/FileSizeLimit.h"
#include "support/FolderFiles.h"
#include "support/TrapFifo.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace {

// The cap passed to every read. The fixture files sit exactly at 1048576 bytes and at 1048577, one
// byte past it.
constexpr qint64 Megabyte = 1024 * 1024;

class WholeFileTest : public ::testing::Test
{
protected:
    // Every name resolves inside the per-test temporary folder, which QTemporaryDir removes along
    // with its contents when the fixture is destroyed.
    QString path(const char *name) const { return temp.filePath(QLatin1String(name)); }
    void put(const char *name, const QByteArray &bytes) const
    {
        // An ASSERT inside a helper returns only from the helper, not from the test. The streamed
        // name tells which file could not be made.
        ASSERT_TRUE(FolderFiles::put(FolderItem(path(name)), bytes)) << name;
    }
    QByteArray bytesOf(const char *name) const { return FolderFiles::read(FolderItem(path(name))); }
    // Hidden and system entries are included so that a leftover temporary file from a failed write
    // would show up in the listing.
    QStringList names() const
    {
        return QDir(temp.path())
            .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System,
                       QDir::Name);
    }

    QTemporaryDir temp;
};

TEST_F(WholeFileTest, ReadsOnlyARegularFileAndOnlyUpToTheCap)
{
    put("small", "abc");
    put("atCap", QByteArray(Megabyte, 'x'));
    put("over", QByteArray(Megabyte + 1, 'x'));
    ASSERT_TRUE(QFile::link(path("small"), path("link")));
    // /dev/zero never ends, so a read that did not refuse it would run on without stopping.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path("zero")));
    ASSERT_TRUE(QDir().mkdir(path("folder")));
    TrapFifo fifo(path("fifo"));
    ASSERT_TRUE(fifo.made());

    const char *notAFile
        = "It is not a plain file but a pipe, a device or a socket, which is never read.";
    struct Case
    {
        const char *name;
        std::optional<qsizetype> size;
        const char *error;
    };
    const Case cases[] = {
        { "small", 3, "" },
        { "atCap", Megabyte, "" },
        { "link", 3, "" }, // a link to a file reads as that file
        { "over", std::nullopt, "The file is larger than 1 MB." },
        { "zero", std::nullopt, notAFile }, // never read on and on
        { "fifo", std::nullopt, notAFile }, // never waited on
        { "folder", std::nullopt, "It is a folder, not a file." },
        { "missing", std::nullopt, std::strerror(ENOENT) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const std::optional<QByteArray> bytes = WholeFile::read(path(c.name), Megabyte, error);
        // Comparing optional sizes tells a refused read (nullopt) apart from one that gave bytes.
        // The error must be empty on success and must otherwise be the exact text, including the
        // system's ENOENT text for a missing file.
        EXPECT_EQ(bytes ? std::optional(bytes->size()) : std::nullopt, c.size);
        EXPECT_EQ(error, QString::fromLocal8Bit(c.error));
    }
    QString error;
    // A plain read still works after the odd cases. TrapFifo is then asked whether a reader got
    // through, which the pipe case forbids.
    EXPECT_EQ(WholeFile::read(path("small"), Megabyte, error), QByteArray("abc"));
    EXPECT_FALSE(fifo.releasedAReader());
}

TEST_F(WholeFileTest, AWriteThatCannotBeFinishedLeavesTheOldFileAndSaysWhy)
{
    // A file-size limit fails writes as a full disk does, without one.
    struct Case
    {
        const char *name;
        rlim_t limit;
        qsizetype size;
        bool fromDevice;
    };
    // With limit 0 the first byte fails. With limit 4, "nnnn" can land before EFBIG. With 300 KiB
    // against a 1 MiB buffer, the device copy fails partway through.
    const Case cases[] = {
        { "no byte fits", 0, 20, false },
        { "the first bytes fit, the rest does not", 4, 20, false },
        { "copied from a device, failing after several chunks", 300 * 1024, 1024 * 1024, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        put("target", "old bytes");
        QByteArray bytes(c.size, 'n');
        QBuffer device(&bytes);
        device.open(QIODevice::ReadOnly);
        QString error;
        bool written = true;
        {
            // The limit is held only inside these braces, so the read-back and folder listing
            // below run without it.
            const FileSizeLimit limit(c.limit);
            written = c.fromDevice ? WholeFile::write(path("target"), device, error)
                                   : WholeFile::write(path("target"), bytes, error);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(EFBIG)));
        EXPECT_EQ(bytesOf("target"), "old bytes");
        // Only the target may remain, so any temporary file the write made must have been removed
        // on failure.
        EXPECT_EQ(names(), QStringList({ "target" })) << "no temporary file stays";
    }
}

TEST_F(WholeFileTest, AWholeWriteReplacesTheFileAndACancelledOneLeavesIt)
{
    put("target", "old bytes");
    QString error;
    ASSERT_TRUE(WholeFile::write(path("target"), QByteArray("new"), error)) << error.toStdString();
    EXPECT_EQ(bytesOf("target"), "new");

    // 200 KiB is copied from the device, so the cancel callback gets asked more than once during
    // the write.
    QByteArray bytes(200 * 1024, 'n');
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    int asked = 0;
    // The callback answers false for asked = 1 and 2 and true at 3, cancelling mid-copy. A cancel
    // sets no error text and leaves the previous content "new" in place.
    EXPECT_FALSE(WholeFile::write(path("target"), device, error, [&asked] { return ++asked > 2; }));
    EXPECT_EQ(error, QString());
    EXPECT_EQ(bytesOf("target"), "new");

    // When the target's folder does not exist, the write fails with a non-empty error. The listing
    // then shows it created neither that folder nor a stray file.
    EXPECT_FALSE(WholeFile::write(path("missing/target"), QByteArray("x"), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(names(), QStringList({ "target" }));
}

} // namespace
