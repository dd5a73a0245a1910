/*
 * Tests EngineFolder, whose write() puts bytes into a named file in a folder and whose entries()
 * lists the folder's names as byte strings. The fixture gives each test its own temporary folder,
 * with helpers that read, write, list and lstat names there. The cases show the old file being
 * replaced through a hidden item named ".<name>.<pid>.tmp", after which a reader of the old file
 * still reads it whole, a link at the name is replaced rather than followed, and a file already
 * holding the same bytes is left as it is. A failed write returns false and fills the error string
 * as "<path>: <reason>".
 */
#include "scripts/EngineFolder.h"

#include "platform/FolderItem.h"
#include "support/PermissionsBind.h"
#include "support/TrapFifo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class EngineFolderTest : public ::testing::Test
{
public:
    QString path(const char *name) const { return temp.filePath(QLatin1String(name)); }
    QByteArray read(const char *name) const
    {
        QFile file(path(name));
        // The "<missing>" marker keeps an absent file from comparing equal to an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    void put(const char *name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // lstat rather than stat, so a link's own inode is taken and not its target's. The result is 0
    // when nothing has the name.
    ino_t inode(const char *name) const
    {
        struct stat status
        {
        };
        return ::lstat(QFile::encodeName(path(name)).constData(), &status) == 0 ? status.st_ino : 0;
    }
    // Hidden entries are listed so that a leftover ".name.pid.tmp" item shows up in the checks.
    QStringList names() const
    {
        return QDir(temp.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir temp;
};

// Whatever the writer knows of the folder, the file ends up holding the bytes, whole, and
// nothing else is left in the folder.
TEST_F(EngineFolderTest, EveryWayToTheFileEndsWithTheBytesAndNoTemporaryFile)
{
    struct Case
    {
        const char *name;
        std::function<void(EngineFolderTest &)> before;
        EngineFolder::Known known;
        // Checked by comparing inodes before and after the write.
        bool sameFile; // the file that was there is the one that holds the bytes
    };
    // "made meanwhile by someone else" shows that Known::Absent only tells the writer what to
    // expect: a file found there anyway is still replaced with the new bytes.
    const Case cases[] = {
        { "a new file", [](EngineFolderTest &) {}, EngineFolder::Known::Nothing, false },
        { "a new file known to be new",
          [](EngineFolderTest &) {},
          EngineFolder::Known::Absent,
          false },
        { "the same bytes",
          [](EngineFolderTest &t) { t.put("f.vqk", "new\r\n"); },
          EngineFolder::Known::Nothing,
          true },
        { "other bytes",
          [](EngineFolderTest &t) { t.put("f.vqk", "old\r\n"); },
          EngineFolder::Known::Nothing,
          false },
        { "more bytes",
          [](EngineFolderTest &t) { t.put("f.vqk", "new\r\nand more"); },
          EngineFolder::Known::Nothing,
          false },
        { "fewer bytes",
          [](EngineFolderTest &t) { t.put("f.vqk", "new"); },
          EngineFolder::Known::Nothing,
          false },
        { "made meanwhile by someone else",
          [](EngineFolderTest &t) { t.put("f.vqk", "old\r\n"); },
          EngineFolder::Known::Absent,
          false },
        { "a link in its place",
          [](EngineFolderTest &t) {
              // "elsewhere" is removed with everything else each round, but it survives the loop
              // because this is the last case.
              t.put("elsewhere", "other");
              ASSERT_TRUE(QFile::link(t.path("elsewhere"), t.path("f.vqk")));
          },
          EngineFolder::Known::Nothing,
          false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the folder, links included, so each case starts empty.
        for (const QString &name : names())
            QFile::remove(temp.filePath(name));
        c.before(*this);
        // For the new-file cases this is 0, so any real inode afterwards counts as a different
        // file.
        const ino_t before = inode("f.vqk");
        const EngineFolder folder(FolderItem(temp.path()));
        QString error;
        ASSERT_TRUE(folder.write(QStringLiteral("f.vqk"), "new\r\n", &error, c.known))
            << error.toStdString();
        EXPECT_EQ(read("f.vqk"), "new\r\n");
        // Only "the same bytes" keeps the inode. Every other case ends with a new file, even when
        // the old one held more or fewer bytes.
        EXPECT_EQ(inode("f.vqk") == before, c.sameFile);
        EXPECT_FALSE(QFileInfo(path("f.vqk")).isSymLink());
        // The temporary items all start with ".", so none may remain.
        for (const QString &name : names())
            EXPECT_FALSE(name.startsWith(u'.')) << name.toStdString();
    }
    // The link's target keeps its bytes; only the link at the name was replaced.
    EXPECT_EQ(read("elsewhere"), "other") << "what a link named is never written";
}

// Whatever has the temporary name, planted there or left by an editor that ended, is removed
// rather than followed, waited on or written into, and the file gets the bytes.
TEST_F(EngineFolderTest, AnItemAtTheTemporaryNameIsRemovedNotFollowedOrWaitedOn)
{
    // The temporary name the writer uses for "loader.vqk" in this process; each case plants
    // something of another kind under it.
    const QString temporary = temp.filePath(
        QStringLiteral(".loader.vqk.%1.tmp").arg(QCoreApplication::applicationPid()));
    // Kept outside the lambdas so the pipe outlives its case's plant() and can be checked after
    // the write.
    std::unique_ptr<TrapFifo> pipe;
    struct Case
    {
        const char *name;
        std::function<void()> plant;
    };
    const Case cases[] = {
        { "a link", [&] { ASSERT_TRUE(QFile::link(path("elsewhere"), temporary)); } },
        { "a link to nowhere", [&] { ASSERT_TRUE(QFile::link(path("nowhere"), temporary)); } },
        { "a pipe",
          [&] {
              pipe = std::make_unique<TrapFifo>(temporary);
              ASSERT_TRUE(pipe->made());
          } },
        { "a file",
          [&] {
              QFile stale(temporary);
              ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
              stale.write("stale");
          } },
        { "an empty folder", [&] { ASSERT_TRUE(QDir().mkdir(temporary)); } },
        { "a folder with files, folders and links in it",
          [&] {
              ASSERT_TRUE(QDir().mkpath(temporary + QStringLiteral("/deep/deeper")));
              QFile inside(temporary + QStringLiteral("/deep/deeper/stale"));
              ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
              ASSERT_TRUE(QFile::link(path("outside"), temporary + QStringLiteral("/linked")));
              ASSERT_TRUE(QFile::link(path("elsewhere"), temporary + QStringLiteral("/deep/l")));
          } },
    };
    put("elsewhere", "other");
    ASSERT_TRUE(QDir().mkdir(path("outside")));
    put("outside/kept", "kept");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Whatever the previous case left at the temporary name is cleared, whether a folder tree,
        // a file, a link or the pipe.
        QDir(temporary).removeRecursively();
        QFile::remove(temporary);
        pipe.reset();
        put("loader.vqk", "old");
        c.plant();
        const EngineFolder folder(FolderItem(temp.path()));
        QString error;
        ASSERT_TRUE(folder.write(QStringLiteral("loader.vqk"), "new", &error))
            << error.toStdString();
        // Read only once it is a file: a pipe in its place would hold the test.
        ASSERT_TRUE(QFileInfo(path("loader.vqk")).isFile());
        EXPECT_FALSE(QFileInfo(path("loader.vqk")).isSymLink());
        EXPECT_EQ(read("loader.vqk"), "new");
        // exists() is false for a dangling link, so isSymLink() is checked too.
        EXPECT_FALSE(QFileInfo(temporary).exists() || QFileInfo(temporary).isSymLink());
        // Writing did not create the target of the dangling link.
        EXPECT_FALSE(QFileInfo::exists(path("nowhere")));
        if (pipe) {
            // No writer was released, so write() never opened the pipe.
            EXPECT_FALSE(pipe->releasedAWriter());
        }
    }
    EXPECT_EQ(read("elsewhere"), "other");
    // The folder's links were removed as links, so the folder they named keeps its file.
    EXPECT_EQ(read("outside/kept"), "kept") << "a folder's link is removed, not followed";
}

// The engine may be reading the old file while it is replaced: it reads the old file to its
// end, never a mixture, and whoever opens the name afterwards reads the new one.
TEST_F(EngineFolderTest, AReaderOfTheOldFileKeepsReadingItWhole)
{
    // 64 KiB, larger than the 10 bytes read before the write, so most of the old file is read only
    // after it has been replaced.
    const QByteArray old(64 * 1024, 'o');
    put("f.vqk", old);
    const int reader = ::open(QFile::encodeName(path("f.vqk")).constData(), O_RDONLY);
    ASSERT_GE(reader, 0);
    char first[10];
    ASSERT_EQ(::read(reader, first, sizeof first), ssize_t(sizeof first));

    const EngineFolder folder(FolderItem(temp.path()));
    QString error;
    ASSERT_TRUE(folder.write(QStringLiteral("f.vqk"), QByteArray(100, 'n'), &error));
    QByteArray rest(old.size(), '\0');
    // Reads the rest through the descriptor opened before the write. It gets 65536 - 10 = 65526
    // bytes, all 'o', so the descriptor still refers to the old file.
    const ssize_t got = ::read(reader, rest.data(), size_t(rest.size()));
    ::close(reader);
    EXPECT_EQ(got, ssize_t(old.size() - sizeof first));
    EXPECT_EQ(rest.left(got), old.mid(sizeof first));
    // Opening the name afterwards gives the 100 new bytes.
    EXPECT_EQ(read("f.vqk"), QByteArray(100, 'n'));
}

TEST_F(EngineFolderTest, WhatCannotBeWrittenIsSaidAndWhatWasThereStays)
{
    // A folder, with a file in it, stands at the name to be written.
    ASSERT_TRUE(QDir(temp.path()).mkdir(QStringLiteral("f.vqk")));
    put("f.vqk/inside", "kept");
    const EngineFolder folder(FolderItem(temp.path()));
    for (const EngineFolder::Known known :
         { EngineFolder::Known::Nothing, EngineFolder::Known::Absent }) {
        QString error;
        // The write fails with either hint. The folder and its file stay, and nothing else,
        // temporary items included, is left beside it.
        EXPECT_FALSE(folder.write(QStringLiteral("f.vqk"), "new", &error, known));
        EXPECT_TRUE(error.startsWith(path("f.vqk") + QStringLiteral(": "))) << error.toStdString();
        EXPECT_EQ(read("f.vqk/inside"), "kept");
        EXPECT_EQ(names(), QStringList { "f.vqk" });
    }

    // A folder that does not exist gives a failed write with some message and no entries.
    const EngineFolder missing(FolderItem(path("nowhere")));
    QString error;
    EXPECT_FALSE(missing.write(QStringLiteral("g.vqk"), "new", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(missing.entries().isEmpty());

    // A folder at the temporary name that holds what cannot be removed: the temporary name is
    // what stands in the way, and the file stays as it was.
    const QString temporary
        = temp.filePath(QStringLiteral(".g.vqk.%1.tmp").arg(QCoreApplication::applicationPid()));
    put("g.vqk", "old");
    ASSERT_TRUE(QDir().mkpath(temporary + QStringLiteral("/locked")));
    QFile inside(temporary + QStringLiteral("/locked/stale"));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    // Without write permission on "locked", its file cannot be removed, so the item at the
    // temporary name cannot be cleared.
    ASSERT_TRUE(QFile::setPermissions(temporary + QStringLiteral("/locked"),
                                      QFile::ReadOwner | QFile::ExeOwner));
    {
        const PermissionsBind bound;
        // Reuses the error string declared for the missing folder; the failed write sets it anew.
        EXPECT_FALSE(folder.write(QStringLiteral("g.vqk"), "new", &error));
    }
    // Write permission is given back so the temporary folder can remove itself.
    QFile::setPermissions(temporary + QStringLiteral("/locked"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The error names the temporary item, not the file, and gives the permission error's system
    // text.
    EXPECT_EQ(error.toStdString(),
              (temporary + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(EACCES)))
                  .toStdString());
    EXPECT_EQ(read("g.vqk"), "old");
}

TEST_F(EngineFolderTest, TheEntriesAreWhatTheFolderHolds)
{
    put("a.vqk", "a");
    put(".hidden", "h");
    // A non-ASCII name shows entries() returning the folder's names as UTF-8 bytes. Hidden names
    // are included too.
    ASSERT_TRUE(QDir(temp.path()).mkdir(QString::fromUtf8("p\u00f6\u00f6l")));
    const EngineFolder folder(FolderItem(temp.path()));
    // The list is sorted before comparing, so the order entries() returns names in does not
    // matter.
    const auto sorted = [](QList<QByteArray> names) {
        std::sort(names.begin(), names.end());
        return names;
    };
    EXPECT_EQ(
        sorted(folder.entries()),
        (QList<QByteArray> { ".hidden", "a.vqk", QString::fromUtf8("p\u00f6\u00f6l").toUtf8() }));
    QString error;
    ASSERT_TRUE(folder.write(QStringLiteral("b.vqk"), "b", &error, EngineFolder::Known::Absent));
    // A file written after the object was made appears, so entries() reads the folder on each
    // call.
    EXPECT_TRUE(folder.entries().contains("b.vqk"));
}

} // namespace
