/*
 * Tests PoolBrowser, which lists a project's pool folder and keeps copies of ticked pool items in
 * the data folder, at the same path below its pool subfolder. Every test shares one layout: a pool
 * under Show, a data folder data_4 under Engines/Marovin, a shared classDemo handed to the
 * browser, and ScriptedDialogs recording each box raised. The tests cover listing, data places,
 * tick, untick, rename, duplicate, drop, remove and open folders. They check that odd items and
 * write failures under a FileSizeLimit are reported in exact texts and leave earlier files
 * unchanged.
 */
#include "project/PoolBrowser.h"
#include "model/Files.h"
#include "model/classDemo.h"
#include "support/FileSizeLimit.h"
#include "support/FolderFiles.h"
#include "support/ScriptedDialogs.h"
#include "support/TrapFifo.h"
#include "trace/DebugTrace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <optional>

#include <sys/stat.h>

namespace {

// This is the exact box text for a name already in use. The duplicate and drop cases compare whole
// message lists against it.
const QString Taken
    = QStringLiteral("Item already exists\n\nPlease remove the previous item first");

// A project with its pool and its data folder in an engine folder, as the program lays them out.
class PoolBrowserTest : public ::testing::Test
{
protected:
    QTemporaryDir temp;
    FolderItem root { temp.path() };
    FolderItem pool = root.child(QStringLiteral("Show")).child(QStringLiteral("pool"));
    FolderItem engine = root.child(QStringLiteral("Engines")).child(QStringLiteral("Marovin"));
    // The data folder is named data_4 here. One test renames it to data to show that the browser
    // follows the project's current data folder.
    FolderItem data = engine.child(QStringLiteral("data_4"));
    // The project is shared with the browser through setProject, so a later SetDataFolder on it
    // reaches the browser without another setProject.
    std::shared_ptr<classDemo> demo = std::make_shared<classDemo>();
    PoolBrowser browser;
    ScriptedDialogs dialogs;

    void SetUp() override
    {
        pool.createAsFolder();
        demo->SetPoolFolder(pool);
        demo->SetDataFolder(data);
        browser.setProject(demo);
    }

    // EXPECT is used instead of ASSERT because gtest's ASSERT macros need a function that returns
    // void, and this one returns the item.
    FolderItem inPool(const QString &relative, const QByteArray &bytes = "x")
    {
        const FolderItem item = itemBelow(pool, relative);
        EXPECT_TRUE(FolderFiles::put(item, bytes));
        return item;
    }
    FolderItem folderInPool(const QString &relative)
    {
        const FolderItem item = itemBelow(pool, relative);
        EXPECT_TRUE(item.createAsFolder());
        return item;
    }
    // Steps one child per '/'-separated part. A ".." part steps out of the pool: the later links
    // to Show/elsewhere and Show/outside rely on that.
    static FolderItem itemBelow(const FolderItem &top, const QString &relative)
    {
        FolderItem item = top;
        for (const QString &name : relative.split(u'/'))
            item = item.child(name);
        return item;
    }
    FolderItem dataPool() const { return data.child(QStringLiteral("pool")); }
    static QStringList tree(const FolderItem &folder) { return FolderFiles::tree(folder); }
    static QByteArray read(const FolderItem &item) { return FolderFiles::read(item); }
};

TEST_F(PoolBrowserTest, ListsAFolderInNameOrderWithoutDotNames)
{
    inPool("b.jpg");
    inPool(".DS_Store");
    folderInPool(".git");
    folderInPool("cameras");
    inPool("A tune.mp3");
    const FolderItem tool = inPool("tool");
    // The owner may only read and execute this file, and the listing below reports it as an
    // application.
    QFile(tool.absolutePath()).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    folderInPool("../elsewhere");
    ASSERT_TRUE(QFile::link(root.child("Show").child("elsewhere").absolutePath(),
                            pool.child("linked").absolutePath()));
    // 0600 lets only the owner read and write the pipe.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pool.child("pipe").absolutePath()).constData(), 0600), 0);

    inPool("cameras/default.cam");
    // Data copies with the same names make these rows show as copied. cameras/default.cam has no
    // copy, so its row is plain.
    FolderFiles::put(dataPool().child("b.jpg"), "x");
    dataPool().child("cameras").createAsFolder();

    // Each entry's item and data place must agree with child() and dataPlace(), and is rendered as
    // name, kind and copied flag for one comparison.
    const auto rows = [&](const FolderItem &folder) {
        QStringList result;
        for (const PoolBrowser::Entry &entry : browser.list(folder)) {
            EXPECT_EQ(entry.item, folder.child(entry.name));
            EXPECT_EQ(entry.dataPlace, browser.dataPlace(entry.item));
            const char *kind = entry.kind == PoolBrowser::Kind::Folder ? " folder"
                : entry.kind == PoolBrowser::Kind::Application         ? " application"
                                                                       : " file";
            result.append(entry.name + QLatin1String(kind)
                          + (entry.hasDataCopy ? QStringLiteral(", copied") : QString()));
        }
        return result;
    };
    // A linked folder is never entered, so it is listed as a file.
    EXPECT_EQ(rows(pool),
              QStringList({ "A tune.mp3 file",
                            "b.jpg file, copied",
                            "cameras folder, copied",
                            "linked file",
                            "pipe file",
                            "tool application" }));
    EXPECT_EQ(rows(pool.child("cameras")), QStringList({ "default.cam file" }));
    // A folder that does not exist lists as empty.
    EXPECT_TRUE(browser.list(pool.child("missing")).isEmpty());
}

TEST_F(PoolBrowserTest, TheDataPlaceIsThePathBelowThePoolInTheDataFolderOfNow)
{
    // This link inside the data pool points back at the temporary root.
    ASSERT_TRUE(QFile::link(root.absolutePath(), dataPool().child("escape").absolutePath()));
    auto noData = std::make_shared<classDemo>();
    noData->SetPoolFolder(pool);
    PoolBrowser withoutData;
    withoutData.setProject(noData);

    struct Case
    {
        const char *item; // below the temporary folder
        const char *place; // below the data folder's "pool", or null for no place
    };
    const Case cases[] = {
        { "Show/pool/a.jpg", "a.jpg" },
        { "Show/pool/images/a b.jpg", "images/a b.jpg" },
        // Not below the nearest "pool" but below the project's pool folder.
        { "Show/pool/sub/pool/a.jpg", "sub/pool/a.jpg" },
        { "Show/pool", nullptr },
        { "Show/pool2/a.jpg", nullptr },
        { "Show/a.jpg", nullptr },
        // A link planted in the data folder would lead the copy elsewhere.
        { "Show/pool/escape/a.jpg", nullptr },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        const FolderItem item(temp.filePath(QLatin1String(c.item)));
        // A null place means the item may not be copied. A non-null place must be the same
        // relative path below the data folder's pool.
        const FolderItem place = browser.dataPlace(item);
        if (c.place)
            EXPECT_EQ(place, itemBelow(dataPool(), QLatin1String(c.place)));
        else
            EXPECT_TRUE(place.isNull()) << place.absolutePath().toStdString();
        // Without a data folder, every item has no place.
        EXPECT_TRUE(withoutData.dataPlace(item).isNull());
    }

    // Running the engine renames the data folder: the place follows at once.
    const FolderItem active = engine.child(QStringLiteral("data"));
    // The folder is renamed on disk and the project is told. The browser gives the new place with
    // no call of its own in between.
    ASSERT_TRUE(QDir().rename(data.absolutePath(), active.absolutePath()));
    demo->SetDataFolder(active);
    EXPECT_EQ(browser.dataPlace(pool.child("a.jpg")), active.child("pool").child("a.jpg"));
}

TEST_F(PoolBrowserTest, TicksCopyToTheSameRelativePlaceAndUnticksRemove)
{
    inPool("a.jpg", "jpeg bytes");
    inPool("images/deep/b.png", "png bytes");
    inPool("cameras/default.cam", "cam");
    inPool("cameras/paths/default.pth", "path");
    inPool("cameras/.hidden/x", "x");
    // The data folder may be missing altogether: the tick makes what the copy needs.
    Files::deleteFolder(data);

    // The data folder was just deleted, so each tick must make the folders its copy needs.
    EXPECT_TRUE(browser.tick(pool.child("a.jpg")));
    EXPECT_TRUE(browser.tick(itemBelow(pool, "images/deep/b.png")));
    EXPECT_TRUE(browser.tick(pool.child("cameras")));
    // A ticked folder is copied with its subfolders, while the dot folder .hidden stays out.
    EXPECT_EQ(tree(dataPool()),
              QStringList({ "a.jpg",
                            "cameras/",
                            "cameras/default.cam",
                            "cameras/paths/",
                            "cameras/paths/default.pth",
                            "images/",
                            "images/deep/",
                            "images/deep/b.png" }));
    EXPECT_EQ(read(dataPool().child("a.jpg")), "jpeg bytes");
    EXPECT_EQ(read(itemBelow(dataPool(), "images/deep/b.png")), "png bytes");
    EXPECT_EQ(read(itemBelow(dataPool(), "cameras/paths/default.pth")), "path");
    EXPECT_TRUE(browser.hasDataCopy(pool.child("cameras")));

    // Removing the copy of b.png leaves its now empty folders images/deep. The cameras copy goes
    // whole, and a name never ticked changes nothing.
    EXPECT_FALSE(browser.untick(itemBelow(pool, "images/deep/b.png")));
    EXPECT_FALSE(browser.untick(pool.child("cameras")));
    EXPECT_FALSE(browser.untick(pool.child("never ticked")));
    EXPECT_EQ(tree(dataPool()), QStringList({ "a.jpg", "images/", "images/deep/" }));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PoolBrowserTest, TicksThatCannotGiveACopyLeaveNone)
{
    inPool("a.jpg");
    folderInPool("../outside");
    inPool("../outside/secret.txt");
    ASSERT_TRUE(QFile::link(root.child("Show").child("outside").absolutePath(),
                            pool.child("linked").absolutePath()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pool.child("pipe").absolutePath()).constData(), 0600), 0);

    // A link to a folder and a pipe are never copied, and the engine would miss them: said
    // with why.
    EXPECT_FALSE(browser.tick(pool.child("linked")));
    EXPECT_FALSE(browser.tick(pool.child("pipe")));
    EXPECT_TRUE(tree(dataPool()).isEmpty());

    // Gone since the list was built: said as a missing file, and nothing is copied.
    EXPECT_FALSE(browser.tick(pool.child("vanished.jpg")));
    // All three boxes must come out in order, each naming the full pool path with its reason, and
    // the vanished file must get the missing-file text.
    EXPECT_EQ(dialogs.messages.join(u'|').toStdString(),
              "'linked' could not be copied into the data folder\n\n"
                  + pool.child("linked").absolutePath().toStdString()
                  + ": It is a link to a folder, which is never followed, so it is not copied."
                    "\n\nA file that was there before is unchanged.|"
                    "'pipe' could not be copied into the data folder\n\n"
                  + pool.child("pipe").absolutePath().toStdString()
                  + ": It is not a plain file but a pipe, a device or a socket, which is never "
                    "copied.\n\nA file that was there before is unchanged.|The file "
                    "'vanished.jpg' could not be located\n\nYour project may be corrupt");

    // A data folder whose "pool" cannot be made: that, with the system's reason, once.
    dialogs.messages.clear();
    Files::deleteFolder(data);
    // A plain file sits where the data pool folder must be made, so the copy fails with the
    // system's ENOTDIR text in a single box.
    ASSERT_TRUE(FolderFiles::put(dataPool(), "mine"));
    EXPECT_FALSE(browser.tick(pool.child("a.jpg")));
    EXPECT_EQ(dialogs.messages.join(u'|').toStdString(),
              "'a.jpg' could not be copied into the data folder\n\n"
                  + dataPool().absolutePath().toStdString() + ": "
                  + std::strerror(ENOTDIR) + "\n\nA file that was there before is unchanged.");
    // The file in the way is left exactly as it was.
    EXPECT_EQ(read(dataPool()), "mine");

    auto noData = std::make_shared<classDemo>();
    noData->SetPoolFolder(pool);
    browser.setProject(noData);
    // A project without a data folder gives the tick nowhere to copy, so it fails and nothing
    // appears.
    EXPECT_FALSE(browser.tick(pool.child("a.jpg")));
    EXPECT_TRUE(tree(dataPool()).isEmpty());
}

TEST_F(PoolBrowserTest, RenameTakesOneFreeName)
{
    struct Case
    {
        const char *name;
        const char *message; // null when the rename is done
    };
    const Case cases[] = {
        { "../x", "'a.jpg' cannot be renamed to '../x'" },
        { "a/b", "'a.jpg' cannot be renamed to 'a/b'" },
        { "/", "'a.jpg' cannot be renamed to '/'" },
        { "", "'a.jpg' cannot be renamed to ''" },
        { ".", "'a.jpg' cannot be renamed to '.'" },
        { "..", "'a.jpg' cannot be renamed to '..'" },
        { "taken.jpg", "Item already exists" },
        { "cameras", "Item already exists" },
        { "a.jpg", nullptr }, // unchanged: nothing to do
        { "b c.jpg", nullptr },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same pool, holding a.jpg, taken.jpg and cameras/, with a.jpg
        // ticked and no box shown.
        Files::deleteFolder(pool);
        Files::deleteFolder(dataPool());
        inPool("a.jpg", "alpha");
        inPool("taken.jpg", "taken");
        folderInPool("cameras");
        ASSERT_TRUE(browser.tick(pool.child("a.jpg")));
        dialogs.messages.clear();

        // Passing true asks for the data copy to be renamed along with the pool item.
        browser.rename(pool.child("a.jpg"), QString::fromUtf8(c.name), true);
        // On a refused rename, a.jpg keeps its name in both places. Otherwise both the pool item
        // and its copy carry the new name.
        const QString expected = c.message ? QLatin1String("a.jpg") : QLatin1String(c.name);
        EXPECT_EQ(read(pool.child(expected)), "alpha");
        EXPECT_EQ(read(dataPool().child(expected)), "alpha");
        EXPECT_EQ(read(pool.child("taken.jpg")), "taken");
        // Three pool entries and one data copy show that nothing was added or lost: a.jpg or its
        // new name, taken.jpg, and cameras/.
        EXPECT_EQ(tree(pool).size(), 3);
        EXPECT_EQ(tree(dataPool()).size(), 1);
        if (c.message) {
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_TRUE(dialogs.messages.first().startsWith(QLatin1String(c.message)))
                << dialogs.messages.first().toStdString();
        } else {
            EXPECT_TRUE(dialogs.messages.isEmpty());
        }
    }
}

TEST_F(PoolBrowserTest, RenameTakesTheDataCopyAlongOnlyWhenAsked)
{
    folderInPool("images");
    inPool("images/a.jpg", "alpha");
    ASSERT_TRUE(browser.tick(pool.child("images")));

    // Passing false renames only the pool folder, so the data copy stays under images.
    browser.rename(pool.child("images"), QStringLiteral("pictures"), false);
    EXPECT_EQ(tree(pool), QStringList({ "pictures/", "pictures/a.jpg" }));
    EXPECT_EQ(tree(dataPool()), QStringList({ "images/", "images/a.jpg" }));

    // The data copy is already named images, so the first rename finds nothing to move. The second
    // rename, with true, moves the copy to shots.
    browser.rename(pool.child("pictures"), QStringLiteral("images"), true);
    browser.rename(pool.child("images"), QStringLiteral("shots"), true);
    EXPECT_EQ(tree(pool), QStringList({ "shots/", "shots/a.jpg" }));
    EXPECT_EQ(tree(dataPool()), QStringList({ "shots/", "shots/a.jpg" }));
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // A data copy that cannot follow is said; the pool item has its new name.
    FolderFiles::put(dataPool().child("taken").child("x"), "x");
    // The data copy cannot take the name taken, which is occupied. The pool folder is still
    // renamed and the copy keeps shots, as checked below.
    browser.rename(pool.child("shots"), QStringLiteral("taken"), true);
    EXPECT_EQ(tree(pool), QStringList({ "taken/", "taken/a.jpg" }));
    EXPECT_EQ(tree(dataPool()), QStringList({ "shots/", "shots/a.jpg", "taken/", "taken/x" }));
    EXPECT_EQ(dialogs.messages,
              QStringList({ "The data copy of 'shots' could not be renamed\n\nThe engine reads it "
                            "under its old name until 'taken' is ticked." }));
}

TEST_F(PoolBrowserTest, DuplicateAndDropNeverReplace)
{
    inPool("a.jpg", "alpha");
    inPool("cameras/default.cam", "cam");
    inPool("Copy of cameras/mine.cam", "mine");

    // The copy goes beside the original, named with the prefix "Copy of ".
    browser.duplicate(pool.child("a.jpg"));
    EXPECT_EQ(read(pool.child("Copy of a.jpg")), "alpha");
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // The edited first copy must survive the repeated Duplicate, which finds its name taken.
    FolderFiles::put(pool.child("Copy of a.jpg"), "edited");
    browser.duplicate(pool.child("a.jpg"));
    browser.duplicate(pool.child("cameras"));
    EXPECT_EQ(read(pool.child("Copy of a.jpg")), "edited");
    EXPECT_EQ(tree(pool.child("Copy of cameras")), QStringList({ "mine.cam" }));
    // Both repeats are refused, with one Taken box each. The "Copy of cameras" folder keeps only
    // what it held before.
    EXPECT_EQ(dialogs.messages, QStringList({ Taken, Taken }));

    dialogs.messages.clear();
    // The prefix stacks: a copy of a copy gets "Copy of " twice.
    browser.duplicate(pool.child("Copy of cameras"));
    EXPECT_EQ(tree(pool.child("Copy of Copy of cameras")), QStringList({ "mine.cam" }));

    // A drop lands at the top of the pool under its own name.
    FolderFiles::put(root.child("desk").child("tune.mp3"), "tune");
    FolderFiles::put(root.child("desk").child("shots").child("b.jpg"), "beta");
    FolderFiles::put(root.child("desk").child("a.jpg"), "other");
    // Each drop is copied to the top of the pool under its own name, whether it is a file or a
    // folder.
    EXPECT_TRUE(browser.receive(root.child("desk").child("tune.mp3")));
    EXPECT_TRUE(browser.receive(root.child("desk").child("shots")));
    // a.jpg is already in the pool, so this drop is refused with Taken and the pool's a.jpg keeps
    // "alpha".
    EXPECT_FALSE(browser.receive(root.child("desk").child("a.jpg")));
    EXPECT_EQ(read(pool.child("tune.mp3")), "tune");
    EXPECT_EQ(read(pool.child("shots").child("b.jpg")), "beta");
    EXPECT_EQ(read(pool.child("a.jpg")), "alpha");
    EXPECT_EQ(dialogs.messages, QStringList({ Taken }));
}

TEST_F(PoolBrowserTest, RemoveDeletesThePoolItemAndItsDataCopy)
{
    inPool("a.jpg");
    inPool("b.jpg");
    inPool("images/c.jpg");
    FolderFiles::put(root.child("outside").child("keep.txt"), "keep");
    ASSERT_TRUE(
        QFile::link(root.child("outside").absolutePath(), pool.child("linked").absolutePath()));
    ASSERT_TRUE(browser.tick(pool.child("a.jpg")));
    ASSERT_TRUE(browser.tick(pool.child("images")));

    // Each removal deletes the pool item and, where one exists, its data copy.
    browser.remove(pool.child("a.jpg"));
    browser.remove(pool.child("b.jpg")); // no data copy
    browser.remove(pool.child("images"));
    // A linked folder goes as the link; what it leads to stays.
    browser.remove(pool.child("linked"));
    browser.remove(pool.child("missing"));
    EXPECT_TRUE(tree(pool).isEmpty());
    EXPECT_TRUE(tree(dataPool()).isEmpty());
    EXPECT_EQ(read(root.child("outside").child("keep.txt")), "keep");
}

// A name that is not UTF-8 names no item the program can list, copy or write into an engine
// file: the listing, the data copy of a ticked folder and a Delete say what they left.
TEST_F(PoolBrowserTest, ItemsWhoseNamesAreNotUtf8AreSaid)
{
    const FolderItem shots = folderInPool("shots");
    inPool("shots/a.jpg");
    // The name is made from raw bytes, not through a QString, and holds one byte that is not
    // UTF-8.
    const FolderFiles::NamedFile bad(shots, "bad\xff.txt");
    ASSERT_TRUE(bad.made());
    // Collects only Warning-level trace messages logged from index from onward, joined by
    // newlines.
    const auto warnings = [](qsizetype from) {
        QStringList found;
        for (qsizetype i = from; i < DebugTrace::traceLog().size(); ++i) {
            if (DebugTrace::traceLog().at(i).level == QStringLiteral("Warning"))
                found.append(DebugTrace::traceLog().at(i).message);
        }
        return found.join(u'\n').toStdString();
    };

    qsizetype before = DebugTrace::traceLog().size();
    QStringList listed;
    for (const PoolBrowser::Entry &entry : browser.list(shots))
        listed.append(entry.name);
    EXPECT_EQ(listed, QStringList({ "a.jpg" }));
    // The odd byte is shown escaped as \xFF in the warning, which names the folder and each such
    // item.
    EXPECT_EQ(warnings(before),
              "PoolBrowser: the folder " + shots.absolutePath().toStdString()
                  + " holds items whose names are not UTF-8, which cannot be listed, ticked or "
                    "named to the engine: bad\\xFF.txt");
    before = DebugTrace::traceLog().size();
    // Listing the same folder again adds no warning.
    browser.list(shots);
    EXPECT_EQ(warnings(before), "") << "said once";

    // The tick succeeds, with only the readable items copied.
    ASSERT_TRUE(browser.tick(shots));
    EXPECT_EQ(tree(dataPool()), QStringList({ "shots/", "shots/a.jpg" }));
    // before is still the index taken after the second listing, so this holds only what the tick
    // logged.
    EXPECT_EQ(warnings(before),
              "Files: CopyFileOrFolder: did not copy the items of "
                  + shots.absolutePath().toStdString()
                  + " whose names are not UTF-8: bad\\xFF.txt");
    EXPECT_EQ(dialogs.messages.join(u'|').toStdString(),
              "'shots' was copied into the data folder without these items\n\n"
                  + shots.absolutePath().toStdString()
                  + "/bad\\xFF.txt: Its name is not UTF-8, so it is never copied.");
    dialogs.messages.clear();

    // The folder stays because the item with the odd name cannot be deleted. Its data copy goes,
    // and one box says the delete was partial.
    browser.remove(shots);
    EXPECT_TRUE(shots.exists());
    EXPECT_TRUE(tree(shots).isEmpty()) << "all that could go went";
    EXPECT_FALSE(dataPool().child("shots").exists());
    EXPECT_EQ(dialogs.messages.join(u'\n').toStdString(),
              "'shots' could not be deleted whole\n\nSome of what it holds is still there: items "
              "the system refused to delete, or whose names are not UTF-8.");
}

// A ticked folder that holds what cannot be copied: the box names each such item with why, and is
// titled for what became of the copy. A pipe, a link to a folder outside, or a file whose name
// no path text can hold is left out and the rest copied, the row ticked; a file that the system
// cannot look at, as one whose path is longer than it allows, is a file that the copy misses, so
// that none of the copy stays.
TEST_F(PoolBrowserTest, ATickedFolderSaysWhatItHoldsThatCannotBeCopied)
{
    // A failed tick's box starts with title and ends with unchanged. A tick that copied all but
    // the odd items starts with leftOut instead.
    const QString unchanged = QStringLiteral("\n\nA file that was there before is unchanged.");
    const QString title = QStringLiteral("'shots' could not be copied into the data folder\n\n");
    const QString leftOut
        = QStringLiteral("'shots' was copied into the data folder without these items\n\n");
    const FolderItem shots = pool.child("shots");
    struct Case
    {
        const char *what;
        // Lays out the odd item in the folder and gives its line in the box.
        std::function<QString(std::optional<TrapFifo> &, std::optional<FolderFiles::NamedFile> &)>
            layOut;
        bool ticked;
        QStringList dataPool;
    };
    const Case cases[] = {
        { "a FIFO",
          [&](std::optional<TrapFifo> &fifo, std::optional<FolderFiles::NamedFile> &) {
              // TrapFifo makes the pipe inside the folder about to be ticked.
              fifo.emplace(shots.child("pipe.jpg").absolutePath());
              EXPECT_TRUE(fifo->made());
              return shots.child("pipe.jpg").absolutePath()
                  + ": It is not a plain file but a pipe, a device or a socket, which is never "
                    "copied.";
          },
          true,
          { "shots/", "shots/a.jpg" } },
        { "a link to a folder outside",
          [&](std::optional<TrapFifo> &, std::optional<FolderFiles::NamedFile> &) {
              EXPECT_TRUE(FolderFiles::put(root.child("outside").child("secret.jpg"), "x"));
              // The link points out of the pool, to a folder holding a file that must not appear
              // in the copy.
              EXPECT_TRUE(QFile::link(root.child("outside").absolutePath(),
                                      shots.child("linked").absolutePath()));
              return shots.child("linked").absolutePath()
                  + ": It is a link to a folder, which is never followed, so it is not copied.";
          },
          true,
          { "shots/", "shots/a.jpg" } },
        { "a name that is not UTF-8",
          [&](std::optional<TrapFifo> &, std::optional<FolderFiles::NamedFile> &file) {
              file.emplace(shots, "caf\xE9.jpg");
              EXPECT_TRUE(file->made());
              // Confirms that decoding turns the name's odd byte into U+FFFD, so the name cannot
              // round-trip through a QString path.
              EXPECT_EQ(QFile::decodeName("caf\xE9.jpg"), QString::fromUtf8("caf\uFFFD.jpg"));
              return shots.absolutePath()
                  + "/caf\\xE9.jpg: Its name is not UTF-8, so it is never "
                    "copied.";
          },
          true,
          { "shots/", "shots/a.jpg" } },
        { "a path longer than the system allows",
          [&](std::optional<TrapFifo> &, std::optional<FolderFiles::NamedFile> &file) {
              // The copies of its folders can be made too, down to the file, whose path cannot.
              const FolderItem deepest = FolderFiles::deepFolder(shots, 40);
              EXPECT_FALSE(deepest.isNull());
              // 246 f's plus ".jpg" make a 250-byte name. With 40 folders above it, the whole path
              // goes past PATH_MAX.
              const QByteArray name = QByteArray(246, 'f') + ".jpg";
              file.emplace(deepest, name);
              EXPECT_TRUE(file->made());
              const QString path = deepest.absolutePath() + u'/' + QString::fromLatin1(name);
              // The path must be longer than PATH_MAX, so the tick fails on this one file and no
              // copy stays.
              EXPECT_GT(path.size(), PATH_MAX);
              return path + ": File name too long";
          },
          false,
          {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without the folder or the data folder, then lays out one ordinary file
        // plus its odd item.
        Files::deleteFolder(shots);
        Files::deleteFolder(data);
        inPool("shots/a.jpg");
        dialogs.messages.clear();
        std::optional<TrapFifo> fifo;
        std::optional<FolderFiles::NamedFile> file;
        const QString line = c.layOut(fifo, file);
        // The tick's result decides which title the box must carry.
        EXPECT_EQ(browser.tick(shots), c.ticked);
        EXPECT_EQ(dialogs.messages.join(u'|').toStdString(),
                  (c.ticked ? leftOut + line : title + line + unchanged).toStdString());
        EXPECT_EQ(tree(dataPool()).join(u' ').toStdString(), c.dataPool.join(u' ').toStdString());
        if (fifo) {
            EXPECT_FALSE(fifo->releasedAReader());
        }
        // The named file is destroyed before the next case deletes and refills the folder.
        file.reset();
    }
}

// Duplicate and a drop that copy a folder holding a pipe make the copy without it, and say so
// under a title for the copy made.
TEST_F(PoolBrowserTest, CopiesMadeWithoutWhatTheyLeftOutAreTitledSo)
{
    const FolderItem desk = root.child("desk");
    inPool("shots/a.jpg");
    ASSERT_TRUE(FolderFiles::put(desk.child("takes").child("a.jpg"), "x"));
    // Each folder holds a pipe, and TrapFifo later tells whether either was read.
    const TrapFifo inPoolPipe(pool.child("shots").child("pipe").absolutePath());
    const TrapFifo onDeskPipe(desk.child("takes").child("pipe").absolutePath());
    ASSERT_TRUE(inPoolPipe.made() && onDeskPipe.made());
    const QString leftOut = QStringLiteral(
        "/pipe: It is not a plain file but a pipe, a device or a socket, which is never copied.");
    struct Case
    {
        const char *name;
        std::function<void()> act;
        QString box;
        FolderItem copy;
    };
    // Duplicate copies within the pool and a drop copies from outside it. Each box gets its own
    // title, and each copy holds only a.jpg.
    const Case cases[] = {
        { "Duplicate",
          [&] { browser.duplicate(pool.child("shots")); },
          "'shots' was duplicated without these items\n\n" + pool.child("shots").absolutePath()
              + leftOut,
          pool.child("Copy of shots") },
        { "a drop",
          [&] { browser.receive(desk.child("takes")); },
          "'takes' was copied into the pool without these items\n\n"
              + desk.child("takes").absolutePath() + leftOut,
          pool.child("takes") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.messages.clear();
        c.act();
        EXPECT_EQ(dialogs.messages.join(u'|').toStdString(), c.box.toStdString());
        EXPECT_EQ(tree(c.copy), QStringList({ "a.jpg" }));
    }
    // Neither copy may have opened a pipe for reading.
    EXPECT_FALSE(inPoolPipe.releasedAReader() || onDeskPipe.releasedAReader());
}

// As on a full disk: a copy that cannot be written leaves what was in its place and nothing of
// its own, not even the files and folders it managed to make, and every file that failed is
// named with the system's reason in one box.
TEST_F(PoolBrowserTest, CopiesThatCannotBeWrittenLeaveWhatWasThereAndAreSaid)
{
    // The system's EFBIG text, which every failing file's line ends with.
    const QString tooLarge = QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(EFBIG));
    const QString unchanged = QStringLiteral("\n\nA file that was there before is unchanged.");
    const auto ticked = [](const char *name) {
        return QStringLiteral("'%1' could not be copied into the data folder\n\n").arg(name);
    };
    // Builds one line per failed file under top, in the order given, joined by newlines and
    // followed by the unchanged note.
    const auto failed = [&](const FolderItem &top, const QStringList &relatives) {
        QStringList lines;
        for (const QString &relative : relatives)
            lines.append(itemBelow(top, relative).absolutePath() + tooLarge);
        return lines.join(u'\n') + unchanged;
    };
    const FolderItem desk = root.child("desk");
    struct Case
    {
        const char *name;
        std::function<void()> before;
        std::function<void()> act;
        QString message;
        QStringList dataPool; // afterwards: no temporary file stays
    };
    const Case cases[] = {
        { "a tick over the data copy that is there",
          [] {},
          [&] { browser.tick(pool.child("a.jpg")); },
          ticked("a.jpg") + failed(dataPool(), { "a.jpg" }),
          { "a.jpg" } },
        { "a tick of a folder",
          [] {},
          [&] { browser.tick(pool.child("images")); },
          ticked("images") + failed(dataPool(), { "images/b.jpg", "images/c.jpg" }),
          { "a.jpg" } },
        { "a tick of a folder over the copy that is there",
          [&] { ASSERT_TRUE(FolderFiles::put(itemBelow(dataPool(), "images/b.jpg"), "old copy")); },
          [&] { browser.tick(pool.child("images")); },
          ticked("images") + failed(dataPool(), { "images/b.jpg", "images/c.jpg" }),
          { "a.jpg", "images/", "images/b.jpg" } },
        { "Duplicate",
          [] {},
          [&] { browser.duplicate(pool.child("a.jpg")); },
          "'a.jpg' could not be duplicated\n\n" + failed(pool, { "Copy of a.jpg" }),
          { "a.jpg" } },
        { "Duplicate of a folder",
          [] {},
          [&] { browser.duplicate(pool.child("images")); },
          "'images' could not be duplicated\n\n"
              + failed(pool, { "Copy of images/b.jpg", "Copy of images/c.jpg" }),
          { "a.jpg" } },
        { "a drop of a folder",
          [] {},
          [&] { browser.receive(desk.child("shots")); },
          "'shots' could not be copied into the pool\n\n" + failed(pool, { "shots/e.jpg" }),
          { "a.jpg" } },
    };
    // The 4096-byte files exceed the 1024-byte limit set below, while "small" (5 bytes) fits. So
    // each folder copy writes something before it fails.
    inPool("a.jpg", QByteArray(4096, 'a'));
    // Copied before the files that fail, and so made by the copy.
    inPool("images/a.png", "small");
    inPool("images/b.jpg", QByteArray(4096, 'b'));
    inPool("images/c.jpg", QByteArray(4096, 'c'));
    // The dropped folder mirrors the pool layout: a small file first, then one that fails.
    ASSERT_TRUE(FolderFiles::put(desk.child("shots").child("a.png"), "small"));
    ASSERT_TRUE(FolderFiles::put(desk.child("shots").child("e.jpg"), QByteArray(4096, 'e')));
    // The pool as it was before any case runs. A failed copy must leave it unchanged.
    const QStringList poolBefore = tree(pool);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Files::deleteFolder(data);
        // Written before the limit applies. Each case checks that this old copy survives.
        ASSERT_TRUE(FolderFiles::put(dataPool().child("a.jpg"), "old copy"));
        c.before();
        dialogs.messages.clear();
        {
            // The limit lasts only while the action runs, so the checks below read and list
            // freely.
            const FileSizeLimit limit(1024);
            c.act();
        }
        EXPECT_EQ(dialogs.messages.join(u'|').toStdString(), c.message.toStdString());
        EXPECT_EQ(tree(dataPool()).join(u' ').toStdString(), c.dataPool.join(u' ').toStdString());
        // Every file left in the data pool must still read "old copy", so no byte of the failed
        // copy remains in place.
        for (const QString &left : tree(dataPool())) {
            if (!left.endsWith(u'/')) {
                EXPECT_EQ(read(itemBelow(dataPool(), left)), "old copy") << left.toStdString();
            }
        }
        // Duplicate and drop failures must leave no partial "Copy of" folder or shots folder in
        // the pool.
        EXPECT_EQ(tree(pool).join(u' ').toStdString(), poolBefore.join(u' ').toStdString());
    }

    // Nothing stands in the way of trying again once there is room.
    dialogs.messages.clear();
    // With the limit gone, the same three copies must now succeed with no box, so nothing left by
    // the failures stands in their way.
    browser.duplicate(pool.child("images"));
    browser.receive(desk.child("shots"));
    EXPECT_TRUE(browser.tick(pool.child("images")));
    EXPECT_EQ(read(itemBelow(pool, "Copy of images/c.jpg")), QByteArray(4096, 'c'));
    EXPECT_EQ(read(itemBelow(pool, "shots/e.jpg")), QByteArray(4096, 'e'));
    EXPECT_EQ(read(itemBelow(dataPool(), "images/c.jpg")), QByteArray(4096, 'c'));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
}

TEST_F(PoolBrowserTest, OpenFoldersAreKnownByTheirPathBelowThePool)
{
    // Open state is kept per folder path. Setting it to false after true clears it, as B shows.
    browser.setOpen(pool.child("A"), true);
    browser.setOpen(itemBelow(pool, "A/A1"), true);
    browser.setOpen(pool.child("B"), true);
    browser.setOpen(pool.child("B"), false);
    browser.setOpen(root.child("elsewhere"), true);
    EXPECT_TRUE(browser.isOpen(pool.child("A")));
    EXPECT_TRUE(browser.isOpen(itemBelow(pool, "A/A1")));
    EXPECT_FALSE(browser.isOpen(pool.child("B")));
    // A/A1 being open does not open B/A1, so the whole path below the pool is the key, not the
    // last name.
    EXPECT_FALSE(browser.isOpen(itemBelow(pool, "B/A1")));
    // A folder outside the pool is never remembered as open.
    EXPECT_FALSE(browser.isOpen(root.child("elsewhere")));
}

} // namespace
