/*
 * Tests the Files helpers that copy, delete and list files, create folders below a top, clean the
 * editor's data folders and start programs, and tests PoolPath names. The fixture owns a temporary
 * folder. Its helpers make files together with every parent folder, make folders and symbolic
 * links, read contents, and list a folder's tree as relative paths, so one expectation can compare
 * a whole folder's state. ScriptedDialogs gives queued file answers and records beeps, messages
 * and prompts. The DebugTrace log is counted before and after a call to see its warnings. Tests
 * that set LUMIVOX_APP_FOLDER to the temporary folder put the old value back afterwards.
 */
#include "model/Files.h"
#include "model/PoolPath.h"
#include "support/BindMount.h"
#include "support/ScriptedDialogs.h"
#include "trace/DebugTrace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include <sys/stat.h>

namespace {

// temp is declared before root, so the folder exists when root is built from its path, and both go
// when each test ends.
class FilesTest : public ::testing::Test
{
protected:
    QTemporaryDir temp;
    FolderItem root { temp.path() };

    // Creates the file and every folder above it.
    FolderItem file(const QString &relative, const QByteArray &bytes = "x")
    {
        // Parent folders are made first; a failed open fails the test, yet the item is returned
        // all the same.
        const QString path = temp.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return FolderItem(path);
    }
    FolderItem folder(const QString &relative)
    {
        const FolderItem item(temp.filePath(relative));
        EXPECT_TRUE(item.createAsFolder());
        return item;
    }
    QByteArray contents(const QString &relative)
    {
        QFile in(temp.filePath(relative));
        // "<missing>" tells an absent file apart from an empty one in comparisons.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }
    void link(const QString &target, const QString &relative)
    {
        // The link holds the target's absolute path; the target need not exist, which the tests
        // use to make links that lead nowhere.
        ASSERT_TRUE(QFile::link(temp.filePath(target), temp.filePath(relative)));
    }
    // Every path below the folder, folders ending in "/", sorted.
    QStringList tree(const QString &relative)
    {
        // Only real folders are entered, so a link to a folder appears as a bare name without "/"
        // and its target's files never show. Each folder's entries follow it directly, so the
        // order is depth-first by name, not one overall sort.
        QStringList result;
        QDir dir(temp.filePath(relative));
        for (const QFileInfo &info : dir.entryInfoList(
                 QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
            if (info.isDir() && !info.isSymLink()) {
                result.append(info.fileName() + u'/');
                for (const QString &below : tree(relative + u'/' + info.fileName()))
                    result.append(info.fileName() + u'/' + below);
            } else {
                result.append(info.fileName());
            }
        }
        return result;
    }
};

TEST_F(FilesTest, CopyAFileUnderItsOwnOrANewName)
{
    ScriptedDialogs dialogs;
    file("a.txt", "alpha");
    folder("dest");
    // An empty new name keeps the source's own name; the second copy takes "b.txt".
    Files::CopyFileOrFolder(root.child("a.txt"), root.child("dest"), "");
    Files::CopyFileOrFolder(root.child("a.txt"), root.child("dest"), "b.txt");
    EXPECT_EQ(tree("dest"), QStringList({ "a.txt", "b.txt" }));
    EXPECT_EQ(contents("dest/b.txt"), "alpha");
    // Neither copy may beep.
    EXPECT_EQ(dialogs.beeps, 0);
}

// Dot folders such as ".git" are left out, but dot files such as ".DS_Store" are copied, and so
// are empty folders.
TEST_F(FilesTest, CopyAFolderTreeSkippingDotFoldersOnly)
{
    ScriptedDialogs dialogs;
    file("src/.DS_Store");
    file("src/.git/config");
    file("src/cameras/default.cam", "cam");
    file("src/top.jpg");
    folder("src/empty");
    folder("dest");
    Files::CopyFileOrFolder(root.child("src"), root.child("dest"), "");
    EXPECT_EQ(tree("dest"),
              QStringList({ "src/",
                            "src/.DS_Store",
                            "src/cameras/",
                            "src/cameras/default.cam",
                            "src/empty/",
                            "src/top.jpg" }));
    EXPECT_EQ(contents("dest/src/cameras/default.cam"), "cam");

    // The file browser's duplicate: a sibling under a new name.
    Files::CopyFileOrFolder(
        root.child("src").child("cameras"), root.child("src"), "Copy of cameras");
    EXPECT_EQ(tree("src/Copy of cameras"), QStringList({ "default.cam" }));

    // A dot folder given as the source itself is also not copied, and no beep or message is given.
    folder(".svn");
    file(".svn/entries");
    Files::CopyFileOrFolder(root.child(".svn"), root.child("dest"), "");
    EXPECT_FALSE(root.child("dest").child(".svn").exists());
    EXPECT_EQ(dialogs.beeps, 0);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(FilesTest, CopyOfAMissingSourceIsReportedOnce)
{
    ScriptedDialogs dialogs;
    folder("dest");
    Files::CopyFileOrFolder(root.child("loadingfront.jpg"), root.child("dest"), "");
    // One beep and one message for the missing source.
    EXPECT_EQ(dialogs.beeps, 1);
    EXPECT_EQ(dialogs.messages,
              QStringList({ "The file 'loadingfront.jpg' could not be located\n\nYour project may "
                            "be corrupt" }));
    EXPECT_TRUE(tree("dest").isEmpty());
}

TEST_F(FilesTest, CopyIntoItselfOrThroughALinkEnds)
{
    file("src/a.txt");
    file("outside/secret.txt");
    link("outside", "src/linked");
    // Copying src into itself or into a folder below it must not copy anything, so the tree still
    // holds only the original entry and the link.
    Files::CopyFileOrFolder(root.child("src"), root.child("src"), "");
    Files::CopyFileOrFolder(root.child("src"), root.child("src").child("deeper"), "");
    EXPECT_EQ(tree("src"), QStringList({ "a.txt", "linked" }));
    // Nor under another name of the folder that no link gives away.
    folder("bound");
    // A bind mount can be refused by the system; made() tells whether it exists, and why() gives
    // the reason printed when the check is skipped.
    if (const BindMount bound(temp.filePath("src"), temp.filePath("bound")); bound.made()) {
        // An empty list here means that nothing was named as left out, even though the copy did
        // not happen.
        EXPECT_TRUE(Files::CopyFileOrFolder(root.child("src"), root.child("bound"), "").isEmpty());
        Files::CopyFileOrFolder(root.child("src"), root.child("bound").child("deeper"), "");
        EXPECT_EQ(tree("src"), QStringList({ "a.txt", "linked" }));
    } else {
        std::cout << "The copy through a bind mount is skipped: this system allows no "
                  << bound.why().toStdString() << '\n';
    }

    folder("dest");
    // The linked folder is neither followed nor turned into a copy of its target, and is named
    // as left out.
    EXPECT_EQ(Files::CopyFileOrFolder(root.child("src"), root.child("dest"), ""),
              QStringList(root.child("src").child("linked").absolutePath()
                          + ": It is a link to a folder, which is never followed, so it is not "
                            "copied."));
    EXPECT_EQ(tree("dest"), QStringList({ "src/", "src/a.txt" }));
}

// A folder of the copy that cannot be made is named once with the system's reason, not each
// file that could not go into it; the copy takes back what it made and leaves what was there.
TEST_F(FilesTest, AFolderACopyCannotMakeIsSaidOnceAndTheCopyTakenBack)
{
    // A plain file at dest/src/sub stands where the copy needs a folder.
    file("src/a.txt");
    file("src/sub/b.txt");
    file("src/sub/c.txt");
    file("dest/src/sub", "in the way");
    // written starts true, so false below proves the call itself reported that nothing was
    // written.
    bool written = true;
    EXPECT_EQ(Files::CopyFileOrFolder(root.child("src"), root.child("dest"), "", &written),
              QStringList(temp.filePath("dest/src/sub") + ": " + std::strerror(ENOTDIR)));
    EXPECT_FALSE(written);
    // dest/src was already there as the blocking file's parent, so it stays; the copied a.txt was
    // taken back out.
    EXPECT_EQ(tree("dest"), QStringList({ "src/", "src/sub" }));
    EXPECT_EQ(contents("dest/src/sub"), "in the way");

    QString why;
    // The same blocked folder makes GetForcedFolderItem give a null item and report the same
    // reason through why, leaving the file in place.
    EXPECT_TRUE(Files::GetForcedFolderItem(root.child("dest"), "src/sub/deeper/x.jpg", &why)
                    .isNull());
    EXPECT_EQ(why, temp.filePath("dest/src/sub") + ": " + std::strerror(ENOTDIR));
    EXPECT_EQ(contents("dest/src/sub"), "in the way");
}

TEST_F(FilesTest, CopyTakesOnlyRegularFilesAndFolders)
{
    ScriptedDialogs dialogs;
    file("src/a.txt", "alpha");
    file("elsewhere/b.txt", "beta");
    link("elsewhere/b.txt", "src/linked.txt");
    // Reading a pipe waits for a writer that never comes: a copy would never return.
    ASSERT_EQ(::mkfifo(QFile::encodeName(temp.filePath("src/pipe")).constData(), 0600), 0);
    folder("dest");
    // The pipe is named as not copied, with why; the rest of the folder is copied all the same.
    const QString notCopied = root.child("src").child("pipe").absolutePath()
        + QStringLiteral(": It is not a plain file but a pipe, a device or a socket, which is "
                         "never copied.");
    EXPECT_EQ(Files::CopyFileOrFolder(root.child("src"), root.child("dest"), ""),
              QStringList(notCopied));
    // The pipe given as the source itself is refused with the same line.
    EXPECT_EQ(Files::CopyFileOrFolder(root.child("src").child("pipe"), root.child("dest"), ""),
              QStringList(notCopied));
    EXPECT_EQ(tree("dest"), QStringList({ "src/", "src/a.txt", "src/linked.txt" }));
    // A link to a file is copied as a file holding the target's contents.
    EXPECT_EQ(contents("dest/src/linked.txt"), "beta");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(FilesTest, DeleteFolderRemovesTheTreeButNotALinksTarget)
{
    // A null item is accepted and does nothing.
    Files::deleteFolder(FolderItem()); // nothing to do, nothing fails
    file("tree/.hidden");
    file("tree/sub/.git/x");
    file("tree/sub/file.txt");
    file("target/keep.txt", "kept");
    link("target", "tree/sub/linked");
    // Dot files and dot folders inside the tree go too, but the link's target keeps its file.
    Files::deleteFolder(root.child("tree"));
    EXPECT_FALSE(root.child("tree").exists());
    EXPECT_EQ(contents("target/keep.txt"), "kept");

    // A folder given as a link goes as the link.
    link("target", "alias");
    // Given a link, only the link is removed, not the folder it leads to.
    Files::deleteFolder(root.child("alias"));
    EXPECT_FALSE(root.child("alias").exists());
    EXPECT_EQ(contents("target/keep.txt"), "kept");
}

TEST_F(FilesTest, DeleteFileRefusesAFolder)
{
    const FolderItem kept = folder("kept");
    file("gone.txt");
    const qsizetype before = DebugTrace::traceLog().size();
    // A folder passed to deleteFile stays, and exactly one warning names it.
    Files::deleteFile(kept);
    EXPECT_TRUE(kept.isDirectory());
    ASSERT_EQ(DebugTrace::traceLog().size(), before + 1);
    EXPECT_EQ(DebugTrace::traceLog().last().level, "Warning");
    EXPECT_EQ(DebugTrace::traceLog().last().message,
              "Files: deleteFile: Passed folderitem (" + kept.absolutePath() + ") is not a file");
    // Deleting a real file adds no trace entry.
    Files::deleteFile(root.child("gone.txt"));
    EXPECT_FALSE(root.child("gone.txt").exists());
    EXPECT_EQ(DebugTrace::traceLog().size(), before + 1);
}

// Extensions match in any case and also match a file named just "txt". Folders named like a match,
// hidden folders and names ending in a dot are not listed, though hidden folders and "old.txt" are
// searched. A link to a folder is neither listed nor followed.
TEST_F(FilesTest, FileListByExtension)
{
    file("pool/Notes.TXT");
    file("pool/archive.txt.bak");
    file("pool/txt");
    file("pool/old.txt/inner.cam");
    file("pool/.hidden/a.pth");
    file("pool/picture.jpg");
    file("pool/trailing.");
    file("elsewhere/linked.txt");
    link("elsewhere", "pool/link.txt");

    // The list starts with an item so the check shows that results are added behind what was
    // there.
    QList<FolderItem> list { root.child("before") };
    Files::GetFileList("txt,pth,shader,cam", list, root.child("pool"));
    QStringList names;
    for (const FolderItem &item : list)
        names.append(QDir(temp.path()).relativeFilePath(item.absolutePath()));
    EXPECT_EQ(names,
              QStringList({ "before",
                            "pool/.hidden/a.pth",
                            "pool/Notes.TXT",
                            "pool/old.txt/inner.cam",
                            "pool/txt" }));

    // A second call appends behind the first.
    Files::GetFileList("jpg", list, root.child("pool"));
    // The one jpg is added to the five entries already there.
    EXPECT_EQ(list.size(), 6);
    EXPECT_EQ(list.last(), root.child("pool").child("picture.jpg"));
}

TEST_F(FilesTest, FileListsOfSeveralKindsComeKindByKind)
{
    file("pool/b.png");
    file("pool/a.jpg");
    file("pool/sub/c.TGA");
    file("pool/sub/d.jpg");
    file("pool/e.pth");

    // Each string is one kind; "jpg" appears in two kinds, so a.jpg and sub/d.jpg are listed
    // twice.
    const QStringList kinds { "jpg", "tga,png", "pth,jpg" };
    QStringList names;
    for (const FolderItem &item : Files::GetFileList(kinds, root.child("pool")))
        names.append(QDir(root.child("pool").absolutePath()).relativeFilePath(item.absolutePath()));
    // A file of two kinds is listed with each.
    EXPECT_EQ(
        names,
        QStringList({ "a.jpg", "sub/d.jpg", "b.png", "sub/c.TGA", "a.jpg", "e.pth", "sub/d.jpg" }));

    QList<FolderItem> oneWalkEach;
    for (const QString &extensions : kinds)
        Files::GetFileList(extensions, oneWalkEach, root.child("pool"));
    // The list form gives the same as one single-string call per kind in order.
    EXPECT_EQ(Files::GetFileList(kinds, root.child("pool")), oneWalkEach);
}

// relativePath gives the path below the pool, or empty for the pool itself and anything outside
// it; the pool's name is matched exactly, case included.
TEST_F(FilesTest, PoolRelativeNames)
{
    const FolderItem pool(temp.filePath(QStringLiteral("Show/pool")));
    const struct Case
    {
        const char *path;
        const char *relative;
    } cases[] = {
        { "Show/pool/cameras/default.cam", "cameras/default.cam" },
        { "Show/pool/a.jpg", "a.jpg" },
        { "Show/pool", "" },
        // Below the pool, a folder of that name is a folder like any other.
        { "Show/pool/a/pool/b.txt", "a/pool/b.txt" },
        { "Show/pool/sub/POOL/z.jpg", "sub/POOL/z.jpg" },
        // Only the pool itself counts: not another folder of its name in another case.
        { "Show/Pool/x.txt", "" },
        { "Liverpool/songs/a.mp3", "" },
        { "Show/notes.txt", "" },
        { "Show/pooling/x.txt", "" },
        { "Show/pool2/x.txt", "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(PoolPath::relativePath(pool, FolderItem(temp.filePath(c.path))), c.relative);
    }
}

// Only files are listed, each as the prefix followed by its path below the pool; folders, even
// empty ones, and the link to a folder add nothing, and the earlier entry stays first.
TEST_F(FilesTest, UsedFileSystemListsEveryFileWithThePrefix)
{
    file("pool/a.jpg");
    file("pool/cameras/default.cam");
    file("pool/.hidden");
    folder("pool/empty");
    file("outside/x.txt");
    link("outside", "pool/linked");
    QStringList list { "kept" };
    Files::getUsedFileSystem(list, root.child("pool"), "/");
    EXPECT_EQ(list, QStringList({ "kept", "/.hidden", "/a.jpg", "/cameras/default.cam" }));
}

TEST_F(FilesTest, FileExists)
{
    file("here.txt");
    EXPECT_TRUE(Files::fileExists(temp.filePath("here.txt")));
    EXPECT_FALSE(Files::fileExists(temp.filePath("missing.txt")));
    // An empty path is not a file.
    EXPECT_FALSE(Files::fileExists(""));
}

TEST_F(FilesTest, ForcedFolderWalkCreatesTheMissingFolders)
{
    folder("My Show/pool");
    // The backslash before the blank is taken as part of the name, so the walk reaches the "My
    // Show" folder.
    const QString base = temp.path() + "/My\\ Show/pool/";
    // Every name but the last is made as a folder; the last is taken as a file name even when no
    // file exists.
    const FolderItem sub = Files::GetForcedFolderItem(base + "new/sub/file.txt");
    EXPECT_EQ(sub, root.child("My Show").child("pool").child("new").child("sub"));
    EXPECT_TRUE(sub.isDirectory());
    EXPECT_FALSE(sub.child("file.txt").exists()); // the last name is not created

    // A trailing "/" makes the last name empty, so the same sub folder comes back and nothing new
    // is made.
    EXPECT_EQ(Files::GetForcedFolderItem(base + "new/sub/"), sub);
    EXPECT_EQ(tree("My Show"), QStringList({ "pool/", "pool/new/", "pool/new/sub/" }));
    // A single name below "/" counts as a file name, even "/tmp", so the result is "/" itself.
    EXPECT_EQ(Files::GetForcedFolderItem("/file.txt"), FolderItem("/"));
    EXPECT_EQ(Files::GetForcedFolderItem("/tmp"), FolderItem("/"));

    // A "..", an empty segment or a "." segment anywhere gives a null item, and no folder of the
    // path is made.
    for (const QString &refused : { base + "../escape/x", base + "a//x", base + "./a/x" }) {
        SCOPED_TRACE(refused.toStdString());
        EXPECT_TRUE(Files::GetForcedFolderItem(refused).isNull());
    }
    EXPECT_FALSE(root.child("My Show").child("escape").exists());
    EXPECT_FALSE(root.child("My Show").child("pool").child("a").exists());
}

TEST_F(FilesTest, ForcedFolderWalkStaysBelowItsTop)
{
    const FolderItem pool = folder("data/pool");
    folder("outside");
    link("outside", "data/pool/escape");
    // With a top given, a leading "/" is optional: both forms of a bare file name give the top
    // itself.
    EXPECT_EQ(Files::GetForcedFolderItem(pool, "/models/ship.3ds"), pool.child("models"));
    EXPECT_EQ(Files::GetForcedFolderItem(pool, "a.jpg"), pool);
    EXPECT_EQ(Files::GetForcedFolderItem(pool, "/a.jpg"), pool);

    // A link out of the pool, "..", and empty segments are refused, each with exactly one trace
    // entry, and nothing is made outside.
    const char *refused[] = { "/escape/new/x.jpg", "/../x/y.jpg", "a//b/c.jpg", "//a/b.jpg" };
    for (const char *path : refused) {
        SCOPED_TRACE(path);
        const qsizetype before = DebugTrace::traceLog().size();
        EXPECT_TRUE(Files::GetForcedFolderItem(pool, path).isNull());
        EXPECT_EQ(DebugTrace::traceLog().size(), before + 1);
    }
    EXPECT_TRUE(tree("outside").isEmpty());
    EXPECT_FALSE(root.child("x").exists());
}

// The editor names its data folders "data" and "data_" and a number; every other item beside
// them is the user's, a project kept there among them, whatever its name begins with.
TEST_F(FilesTest, CleanDataFoldersRemovesOnlyTheFoldersNamedAsTheEditorNamesThem)
{
    // The old value is kept so it can be put back; a null value means the variable was unset.
    const QByteArray saved = qgetenv("LUMIVOX_APP_FOLDER");
    qputenv("LUMIVOX_APP_FOLDER", temp.path().toUtf8());
    struct Case
    {
        const char *name;
        bool folder;
        bool deleted;
    };
    // Only folders named exactly "data" or "data_" followed by digits are deleted; case counts,
    // and files with such names stay.
    const Case cases[] = {
        { "data", true, true },           { "data_3", true, true },
        { "data_12", true, true },        { "data_x", true, false },
        { "data_", true, false },         { "data_3a", true, false },
        { "data3", true, false },         { "Data", true, false },
        { "DATA_3", true, false },        { "database", true, false },
        { "Datamosh Show", true, false }, { "Repository", true, false },
        { "data.txt", false, false },     { "data_4.txt", false, false },
        { "data_5", false, false },
    };
    for (const Case &c : cases) {
        if (c.folder) {
            // Every folder holds a project file and a pool file, so a kept folder can be checked
            // whole afterwards.
            file(QStringLiteral("Engines/Marovin/%1/Project.vqp").arg(c.name));
            file(QStringLiteral("Engines/Marovin/%1/pool/a.jpg").arg(c.name));
        } else {
            file(QStringLiteral("Engines/Marovin/") + QLatin1String(c.name));
        }
    }
    file("Engines/data_outside/keep.txt");
    // data_7 is a link to a real folder with a file, data_8 a link that leads nowhere; both have
    // data folder names.
    link("Engines/data_outside", "Engines/Marovin/data_7");
    link("Engines/nowhere", "Engines/Marovin/data_8");
    Files::cleanDataFolders();
    if (saved.isNull())
        qunsetenv("LUMIVOX_APP_FOLDER");
    else
        qputenv("LUMIVOX_APP_FOLDER", saved);

    const QStringList left = tree("Engines/Marovin");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QLatin1String(c.name);
        // Folders appear in tree with a trailing "/", files without, so the kind is checked along
        // with presence.
        EXPECT_EQ(left.contains(c.folder ? name + u'/' : name), !c.deleted);
        if (c.folder && !c.deleted) {
            EXPECT_EQ(contents(QStringLiteral("Engines/Marovin/%1/Project.vqp").arg(name)), "x");
            EXPECT_EQ(contents(QStringLiteral("Engines/Marovin/%1/pool/a.jpg").arg(name)), "x");
        }
    }
    // A link under a data folder's name goes nowhere, and neither does what it leads to.
    EXPECT_TRUE(left.contains("data_7"));
    EXPECT_TRUE(QFileInfo(temp.filePath("Engines/Marovin/data_8")).isSymLink());
    EXPECT_EQ(contents("Engines/data_outside/keep.txt"), "x");
}

// A number is taken only where nothing at all has its name.
TEST_F(FilesTest, AFreeDataFolderIsTheFirstNumberWhereNothingLies)
{
    // data_1 to data_4 are taken by a folder, a file, a link that leads nowhere and a link to a
    // folder; any of them blocks its number.
    const FolderItem engine = folder("Marovin");
    folder("Marovin/data_1");
    file("Marovin/data_2");
    link("nowhere", "Marovin/data_3");
    folder("outside");
    link("outside", "Marovin/data_4");
    const std::string before = tree(".").join(u'|').toStdString();
    int drawn = 0;
    const FolderItem free
        = Files::freeDataFolder(engine, [&] { return QString::number(++drawn); });
    EXPECT_EQ(free, engine.child("data_5"));
    EXPECT_EQ(drawn, 5);
    // Finding a free name creates nothing.
    EXPECT_EQ(tree(".").join(u'|').toStdString(), before);
}

// Only a real folder at a data folder's name is the editor's to delete, and none at all while
// another editor may be working in the engine folder.
TEST_F(FilesTest, DeletingADataFolderTakesOnlyARealFolderAndNoneWhileOthersMayUseIt)
{
    struct Case
    {
        const char *name;
        std::function<void(const QString &)> make;
        bool othersMayUse;
        bool deleted;
    };
    // A real folder with content, a link to a folder holding a file, and a plain file, each made
    // under the case's name.
    const auto realFolder = [&](const QString &name) { file(name + "/pool/a.jpg"); };
    const auto linkedFolder = [&](const QString &name) {
        file("outside/" + name + "/control.vqk");
        link("outside/" + name, name);
    };
    const auto plainFile = [&](const QString &name) { file(name); };
    const Case cases[] = {
        { "data_1", realFolder, false, true },   { "data_2", linkedFolder, false, false },
        { "data_3", plainFile, false, false },   { "data_4", realFolder, true, false },
        { "data_5", linkedFolder, true, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.make(QLatin1String(c.name));
        const std::string before = tree(".").join(u'|').toStdString();
        // The shared setting is global, so it is reset to false after each delete and later cases
        // and tests start unshared.
        Files::setOthersMayUseEngineFolder(c.othersMayUse);
        Files::deleteDataFolder(root.child(QLatin1String(c.name)));
        Files::setOthersMayUseEngineFolder(false);
        EXPECT_EQ(root.child(QLatin1String(c.name)).exists(), !c.deleted);
        if (!c.deleted) {
            // A kept item leaves the whole tree unchanged, so a link's target keeps its files too.
            EXPECT_EQ(tree(".").join(u'|').toStdString(), before);
        }
    }
    // Start-up leaves the folders of an earlier run alone too while another may use them.
    const QByteArray saved = qgetenv("LUMIVOX_APP_FOLDER");
    qputenv("LUMIVOX_APP_FOLDER", temp.path().toUtf8());
    // This data_3 lies in the engine folder under the app folder, not at the top used by the cases
    // above.
    file("Engines/Marovin/data_3/control.vqk");
    Files::setOthersMayUseEngineFolder(true);
    Files::cleanDataFolders();
    Files::setOthersMayUseEngineFolder(false);
    EXPECT_EQ(contents("Engines/Marovin/data_3/control.vqk"), "x");
    // Once unshared, the same cleaning deletes the folder.
    Files::cleanDataFolders();
    EXPECT_FALSE(QFile::exists(temp.filePath("Engines/Marovin/data_3")));
    if (saved.isNull())
        qunsetenv("LUMIVOX_APP_FOLDER");
    else
        qputenv("LUMIVOX_APP_FOLDER", saved);
}

TEST_F(FilesTest, CleanDataFoldersFollowsAnEngineFolderThatTheInstallLinked)
{
    const QByteArray saved = qgetenv("LUMIVOX_APP_FOLDER");
    qputenv("LUMIVOX_APP_FOLDER", temp.path().toUtf8());
    // The engine folder is a link to a folder elsewhere; cleaning goes through it and deletes
    // data_4 there while Repository stays.
    file("elsewhere/Marovin/data_4/control.vqk");
    folder("elsewhere/Marovin/Repository");
    folder("Engines");
    link("elsewhere/Marovin", "Engines/Marovin");
    Files::cleanDataFolders();
    if (saved.isNull())
        qunsetenv("LUMIVOX_APP_FOLDER");
    else
        qputenv("LUMIVOX_APP_FOLDER", saved);
    EXPECT_EQ(tree("elsewhere/Marovin"), QStringList({ "Repository/" }));
}

TEST_F(FilesTest, ChooseProjectAsksThroughTheDialogs)
{
    ScriptedDialogs dialogs;
    // One answer is queued: the first call gets it as a folder item, and the second call finds the
    // queue empty.
    dialogs.files.push_back(temp.filePath("Show.vqp"));
    EXPECT_EQ(Files::ChooseProject(), root.child("Show.vqp"));
    EXPECT_TRUE(Files::ChooseProject().isNull()); // cancelled
    // Each call records two prompt texts, so two calls give four entries.
    EXPECT_EQ(dialogs.prompts,
              QStringList({ "Select a project to open",
                            "Lumivox/project",
                            "Select a project to open",
                            "Lumivox/project" }));
}

TEST_F(FilesTest, ExecuteShellHandsNoTextToAShell)
{
    const QString odd = temp.filePath("a; touch injected");
    // The path with ";" is one argument, so touch creates a file of that exact name; an empty
    // result means the start succeeded.
    EXPECT_EQ(Files::ExecuteShell("touch", { odd }), "");
    // The program runs on its own, so the test waits up to 5000 ms for its file to appear.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(odd); }, 5000));
    // "injected" appears neither in the working folder nor in the temporary one.
    EXPECT_FALSE(QFile::exists("injected"));
    EXPECT_FALSE(root.child("injected").exists());

    // A program that does not exist gives a message starting "Could not start ".
    const QString failure = Files::ExecuteShell(temp.filePath("no-such-program"), {});
    EXPECT_TRUE(failure.startsWith("Could not start ")) << failure.toStdString();
}

} // namespace
