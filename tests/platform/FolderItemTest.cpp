/*
 * Checks FolderItem, a path to a file or folder that need not exist. It covers naming, parents and
 * children, and whether two paths reach the same item through links, hard links or bind mounts. It
 * also covers identities that follow a file across renames, one-based listings in name order,
 * plain-file checks with the system's error text, copying and removing. FolderFiles, BindMount and
 * FileSizeLimit set up files, mounts and size limits inside a temporary folder that each test gets
 * anew. A copy replaces the old file only once it is whole, and a symbolic link to a folder is
 * handled as a link, never entered.
 */
#include "platform/FolderItem.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "support/BindMount.h"
#include "support/FileSizeLimit.h"
#include "support/FolderFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <iostream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each test gets a fresh temporary folder and a root item on its path.
class FolderItemTest : public ::testing::Test
{
protected:
    QTemporaryDir temp;
    // root is declared after temp, so temp exists and has its path when root is built from it.
    FolderItem root { temp.path() };
};

TEST_F(FolderItemTest, NamesParentsAndChildren)
{
    // child only builds a path, so the item need not exist, as exists() then shows.
    const FolderItem file = root.child("a").child("b.txt");
    EXPECT_EQ(file.name(), "b.txt");
    EXPECT_EQ(file.parent().parent(), root);
    EXPECT_FALSE(file.exists());
    EXPECT_TRUE(FolderItem().isNull());
    // The root folder has no parent, and a child of it gets a single slash.
    EXPECT_TRUE(FolderItem("/").parent().isNull());
    EXPECT_EQ(FolderItem("/").child("tmp").absolutePath(), "/tmp");
}

// An item is known by what it is, not by the name it is reached by: a link, a hard link or a
// bind mount is another name of the same item, a copy is not, and where nothing is there only
// the same path is the same place.
TEST_F(FolderItemTest, TheSameItemAndWhatLiesWithinAFolderWhateverNamesReachThem)
{
    // copy.cam has the same bytes as show/a.cam, so telling the two apart shows that sameness does
    // not go by content.
    ASSERT_TRUE(FolderFiles::put(root.child("show").child("a.cam"), "key points"));
    ASSERT_TRUE(FolderFiles::put(root.child("copy.cam"), "key points"));
    ASSERT_TRUE(root.child("show").child("shots").createAsFolder());
    ASSERT_TRUE(QFile::link(temp.filePath("show/a.cam"), temp.filePath("link.cam")));
    ASSERT_EQ(::link(QFile::encodeName(temp.filePath("show/a.cam")).constData(),
                     QFile::encodeName(temp.filePath("hard.cam")).constData()),
              0);
    // gone is a link to a path where nothing is.
    ASSERT_TRUE(QFile::link(temp.filePath("nowhere"), temp.filePath("gone")));
    ASSERT_TRUE(QFile::link(temp.filePath("show"), temp.filePath("to show")));
    ASSERT_TRUE(root.child("bound").createAsFolder());
    // BindMount makes show reachable as bound too, where the system allows; made() and why() tell
    // whether it did and why not.
    const BindMount bound(temp.filePath("show"), temp.filePath("bound"));
    if (!bound.made())
        std::cout << "The rows of a bind mount are skipped: this system allows no "
                  << bound.why().toStdString() << '\n';

    struct Case
    {
        const char *first;
        const char *second;
        bool same;
        // Whether the first is the second or lies below it; nothing lies within what is not
        // there.
        bool within;
        bool bind = false;
    };
    // A missing path below an existing folder still lies within it, as show/shots/new/deeper does,
    // and a link to a folder leads into it both ways: to show/shots lies within show, and
    // show/shots within to show.
    const Case cases[] = {
        { "show/a.cam", "show/a.cam", true, true },
        { "show/a.cam", "link.cam", true, true },
        { "show/a.cam", "hard.cam", true, true },
        { "show/a.cam", "copy.cam", false, false },
        { "show/a.cam", "show", false, true },
        { "missing.cam", "missing.cam", true, false },
        { "missing.cam", "other missing.cam", false, false },
        { "gone", "nowhere", false, false },
        { "show/shots/new/deeper", "show", false, true },
        { "to show/shots", "show", false, true },
        { "show/shots", "to show", false, true },
        { "to show", "show", true, true },
        { "show", "show/shots", false, false },
        { "copy.cam", "show", false, false },
        { "show/shots", "missing", false, false },
        { "bound", "show", true, true, true },
        { "bound/shots/new", "show", false, true, true },
        { "show/a.cam", "bound/a.cam", true, true, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.first) + " | " + c.second);
        // Rows that need the bind mount are skipped where it could not be made.
        if (c.bind && !bound.made())
            continue;
        const FolderItem first(temp.filePath(QString::fromUtf8(c.first)));
        const FolderItem second(temp.filePath(QString::fromUtf8(c.second)));
        EXPECT_EQ(first.isSameItem(second), c.same);
        // Sameness holds both ways round; lying within is checked one way only, as show does not
        // lie within show/shots.
        EXPECT_EQ(second.isSameItem(first), c.same);
        EXPECT_EQ(first.liesWithin(second), c.within);
    }
    // A null item is the same as nothing, not even another null item, and lies within nothing.
    EXPECT_FALSE(FolderItem().isSameItem(FolderItem()));
    EXPECT_FALSE(FolderItem().liesWithin(root));
}

// An identity taken when a file is read tells that file from then on, whatever name reaches it
// later; another file that takes its name, or a new file written in its place, is not it.
TEST_F(FolderItemTest, AnIdentityTakenOnceTellsTheFileUnderTheNamesThatReachItLater)
{
    // The target's folder is made first, so a move into shots works though shots does not exist
    // yet.
    const auto renaming = [](const FolderItem &from, const FolderItem &to) {
        ASSERT_TRUE(to.parent().createAsFolder());
        ASSERT_TRUE(QFile::rename(from.absolutePath(), to.absolutePath()));
    };
    struct Case
    {
        const char *name;
        // Done to the folder that holds a.cam, once its identity is taken.
        std::function<void(const FolderItem &)> after;
        const char *looked; // below that folder
        bool same;
    };
    // clang-format off
    const Case cases[] = {
        { "untouched", [](const FolderItem &) {}, "a.cam", true },
        { "renamed", [&](const FolderItem &f) { renaming(f.child("a.cam"), f.child("b.cam")); },
          "b.cam", true },
        { "moved into another folder",
          [&](const FolderItem &f) { renaming(f.child("a.cam"), f.child("shots").child("a.cam")); },
          "shots/a.cam", true },
        { "through a link", [](const FolderItem &f) {
              ASSERT_TRUE(QFile::link(f.child("a.cam").absolutePath(), f.child("l.cam").absolutePath()));
          }, "l.cam", true },
        { "through a hard link", [](const FolderItem &f) {
              ASSERT_EQ(::link(QFile::encodeName(f.child("a.cam").absolutePath()).constData(),
                               QFile::encodeName(f.child("h.cam").absolutePath()).constData()), 0);
          }, "h.cam", true },
        { "its old name after a rename",
          [&](const FolderItem &f) { renaming(f.child("a.cam"), f.child("b.cam")); }, "a.cam", false },
        { "another file at its old name, the file kept under another", [&](const FolderItem &f) {
              renaming(f.child("a.cam"), f.child("b.cam"));
              ASSERT_TRUE(FolderFiles::put(f.child("a.cam"), "other key points"));
          }, "a.cam", false },
        { "saved: a new file written beside it replaces it", [](const FolderItem &f) {
              QString error;
              ASSERT_TRUE(WholeFile::write(f.child("a.cam").absolutePath(), "other key points", error));
          }, "a.cam", false },
        { "a copy", [](const FolderItem &f) {
              ASSERT_TRUE(f.child("a.cam").copyFileTo(f.child("c.cam")));
          }, "c.cam", false },
        { "removed", [](const FolderItem &f) { ASSERT_TRUE(f.child("a.cam").remove()); },
          "a.cam", false },
    };
    // clang-format on
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case works in a folder of its own, named 1, 2 and so on, so what one case does
        // cannot touch another.
        const FolderItem folder = root.child(QString::number(++number));
        ASSERT_TRUE(FolderFiles::put(folder.child("a.cam"), "key points"));
        // The identity is taken once, before the change, and compared with whatever the looked-up
        // name reaches afterwards.
        const FolderItem::Identity identity = folder.child("a.cam").identity();
        ASSERT_FALSE(identity.isNull());
        c.after(folder);
        EXPECT_EQ(
            FolderItem(folder.absolutePath() + u'/' + QLatin1String(c.looked)).isItem(identity),
            c.same);
    }
    // Nothing there has no identity, and is no item's.
    const FolderItem missing = root.child("missing.cam");
    EXPECT_TRUE(missing.identity().isNull());
    EXPECT_TRUE(FolderItem().identity().isNull());
    // A missing item's identity is null, and a null identity matches no item, not even the one it
    // was taken from.
    EXPECT_FALSE(missing.isItem(missing.identity()));
}

TEST_F(FolderItemTest, ItemsAreNumberedFromOneInNameOrder)
{
    // .hidden sorts before a and b.txt, and a name starting with a dot is listed like any other.
    ASSERT_TRUE(FolderFiles::put(FolderItem(temp.filePath("b.txt")), "b"));
    ASSERT_TRUE(FolderFiles::put(FolderItem(temp.filePath(".hidden")), "h"));
    ASSERT_TRUE(root.child("a").createAsFolder());
    ASSERT_EQ(root.count(), 3);
    EXPECT_EQ(root.item(1).name(), ".hidden");
    EXPECT_EQ(root.item(2).name(), "a");
    EXPECT_TRUE(root.item(2).isDirectory());
    EXPECT_EQ(root.item(3).name(), "b.txt");
    // Numbers start at 1, so 0 and anything past count() give a null item.
    EXPECT_TRUE(root.item(0).isNull());
    EXPECT_TRUE(root.item(4).isNull());
}

// A plain file is what a copy reads; what the system cannot look at says why, what it can
// and is no plain file does not.
TEST_F(FolderItemTest, APlainFileIsARegularFileOrALinkToOne)
{
    ASSERT_TRUE(FolderFiles::put(root.child("a.txt"), "a"));
    ASSERT_TRUE(QFile::link(root.child("a.txt").absolutePath(), temp.filePath("linked.txt")));
    ASSERT_TRUE(QFile::link(temp.filePath("gone.txt"), temp.filePath("dangling.txt")));
    // A named pipe exists but is no plain file, and no error is reported for it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(temp.filePath("pipe")).constData(), 0600), 0);
    ASSERT_TRUE(root.child("folder").createAsFolder());
    // deepFolder builds a deep chain of folders below root; with a 104-byte name at its end, the
    // system refuses the path as too long, as the expected error shows.
    const FolderItem deepest = FolderFiles::deepFolder(root, 40);
    ASSERT_FALSE(deepest.isNull());
    const QByteArray longName = QByteArray(100, 'f') + ".txt";
    const FolderFiles::NamedFile deep(deepest, longName);
    ASSERT_TRUE(deep.made());
    struct Case
    {
        FolderItem item;
        bool plain;
        QString error;
    };
    const Case cases[] = {
        { root.child("a.txt"), true, {} },
        { root.child("linked.txt"), true, {} },
        { root.child("folder"), false, {} },
        { root.child("pipe"), false, {} },
        { root.child("dangling.txt"), false, QStringLiteral("No such file or directory") },
        { root.child("missing.txt"), false, QStringLiteral("No such file or directory") },
        { deepest.child(QString::fromLatin1(longName)),
          false,
          QStringLiteral("File name too long") },
        { FolderItem(), false, QStringLiteral("No such file or directory") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item.name().toStdString());
        QString error;
        // A link counts by its target; the error text is set only when the item cannot be looked
        // at, and left empty for a folder or a pipe.
        EXPECT_EQ(c.item.isPlainFile(&error), c.plain);
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(FolderItemTest, NamesThatAreNotUtf8AreLeftOutOfTheListingAndShownAsBytes)
{
    ASSERT_TRUE(FolderFiles::put(root.child("good.txt"), "g"));
    // Both names are raw bytes: one holds a lone 0xFF, the other starts with a valid é but ends in
    // a lone 0xE9.
    const FolderFiles::NamedFile bad(root, "bad\xff.txt");
    const FolderFiles::NamedFile latin1(root, "\xc3\xa9t\xe9");
    ASSERT_TRUE(bad.made() && latin1.made());
    ASSERT_EQ(root.count(), 1);
    EXPECT_EQ(root.item(1).name(), "good.txt");
    // Each non-ASCII byte of an undecodable name is shown as \x and two uppercase hex digits, even
    // the valid pair C3 A9, while ASCII letters stay as they are.
    EXPECT_EQ(root.undecodableNames(), QStringList({ "bad\\xFF.txt", "\\xC3\\xA9t\\xE9" }));
    // A file has no listing, so it has no undecodable names.
    EXPECT_TRUE(root.child("good.txt").undecodableNames().isEmpty());
}

TEST_F(FolderItemTest, CopyIntoAFolderOrToANewNameReplacingAnExistingFile)
{
    ASSERT_TRUE(FolderFiles::put(FolderItem(temp.filePath("src.txt")), "new"));
    ASSERT_TRUE(root.child("dest").createAsFolder());
    ASSERT_TRUE(FolderFiles::put(FolderItem(temp.filePath("dest/src.txt")), "old"));

    // Copying to a folder gives the file its own name there and replaces the file already in
    // place; copying to a path gives it that path's name.
    EXPECT_TRUE(root.child("src.txt").copyFileTo(root.child("dest")));
    EXPECT_EQ(FolderFiles::read(FolderItem(temp.filePath("dest/src.txt"))), "new");
    EXPECT_TRUE(root.child("src.txt").copyFileTo(root.child("dest").child("renamed.txt")));
    EXPECT_EQ(FolderFiles::read(FolderItem(temp.filePath("dest/renamed.txt"))), "new");
    // A missing source copies nothing and returns false.
    EXPECT_FALSE(root.child("missing").copyFileTo(root.child("dest")));
}

// The copy is written beside its place: one that fails, as on a full disk, leaves the file that
// was there whole and says why.
TEST_F(FolderItemTest, ACopyReplacesTheFileOnlyOnceWholeAndKeepsTheSourcesPermissions)
{
    const FolderItem source = root.child("tool");
    ASSERT_TRUE(FolderFiles::put(source, QByteArray(4096, 'n')));
    // The source is executable by its owner, so the copy can show that permissions travel with it.
    ASSERT_TRUE(QFile::setPermissions(source.absolutePath(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_TRUE(root.child("dest").createAsFolder());
    const FolderItem old = root.child("dest").child("tool");
    ASSERT_TRUE(FolderFiles::put(old, "old"));

    QString error;
    {
        // While limit is in scope, the 4096-byte copy fails, with the EFBIG message as its error.
        const FileSizeLimit limit(1024);
        EXPECT_FALSE(source.copyFileTo(root.child("dest"), &error));
    }
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(FolderFiles::read(old), "old");
    // Only tool is left in dest, so nothing of the partly written copy remains.
    EXPECT_EQ(FolderFiles::tree(root.child("dest")), QStringList({ "tool" }));

    // A link in the copy's place is replaced, and what it leads to stays as it was.
    const FolderItem elsewhere = root.child("elsewhere");
    ASSERT_TRUE(FolderFiles::put(elsewhere, "elsewhere"));
    ASSERT_TRUE(old.remove());
    // The old file is swapped for a link to elsewhere.
    ASSERT_TRUE(QFile::link(elsewhere.absolutePath(), old.absolutePath()));
    EXPECT_TRUE(source.copyFileTo(root.child("dest"), &error));
    // The link itself is replaced by a regular file holding the copy, and nothing is written
    // through it to elsewhere.
    EXPECT_FALSE(old.isSymLink());
    EXPECT_EQ(FolderFiles::read(old), QByteArray(4096, 'n'));
    EXPECT_EQ(FolderFiles::read(elsewhere), "elsewhere");
    EXPECT_TRUE(QFileInfo(old.absolutePath()).permissions() & QFile::ExeOwner);
}

TEST_F(FolderItemTest, RemoveKeepsAFolderThatHoldsItems)
{
    ASSERT_TRUE(root.child("full").createAsFolder());
    ASSERT_TRUE(FolderFiles::put(FolderItem(temp.filePath("full/x")), "x"));
    // A folder that holds x is not removed and stays in place.
    EXPECT_FALSE(root.child("full").remove());
    EXPECT_TRUE(root.child("full").exists());
    // Once its last item is gone, the folder can be removed.
    EXPECT_TRUE(root.child("full").child("x").remove());
    EXPECT_TRUE(root.child("full").remove());
    EXPECT_FALSE(root.child("full").exists());
}

TEST_F(FolderItemTest, ALinkedFolderIsNotEnteredOrEmptied)
{
    QTemporaryDir outside;
    ASSERT_TRUE(FolderFiles::put(FolderItem(outside.filePath("keep.txt")), "keep"));
    ASSERT_TRUE(QFile::link(outside.path(), temp.filePath("link")));

    const FolderItem link = root.child("link");
    EXPECT_TRUE(link.exists());
    EXPECT_TRUE(link.isSymLink());
    // A link to a folder is a link, not a directory, so it lists no items, and removing it deletes
    // only the link.
    EXPECT_FALSE(link.isDirectory());
    EXPECT_EQ(link.count(), 0);
    EXPECT_TRUE(link.remove());
    EXPECT_FALSE(link.exists());
    EXPECT_EQ(FolderFiles::read(FolderItem(outside.filePath("keep.txt"))), "keep");
}

} // namespace
