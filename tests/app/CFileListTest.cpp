/*
 * Tests for CFileList, which shows a project's pool folder as a tree whose copies live under the
 * data folder's "pool" subfolder. The fixture builds both folders in a temporary directory and
 * places files with small helpers. Each test then calls list.init(demo) and reads the rows back as
 * text, by path or through their flags, icons and check state. The tests cover column layout and
 * the ID numbering per batch, and check boxes that follow the data copies and the parent's tick.
 * They also cover reopening folders by path after Explore, rebuilds that emit no CellAction and
 * leave the data copies unchanged, symbolic links shown as leaf rows, and icon choice.
 */
#include "app/CFileList.h"
#include "model/Files.h"
#include "model/classDemo.h"
#include "support/FolderFiles.h"
#include "support/ScriptedDialogs.h"

#include <QFile>
#include <QHeaderView>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A list on a project whose pool and data folder lie in a temporary folder.
class FileListTest : public ::testing::Test
{
protected:
    // Declared before pool and data because members initialize in declaration order and their
    // initializers call temp.filePath.
    QTemporaryDir temp;
    FolderItem pool { temp.filePath(QStringLiteral("Show/pool")) };
    FolderItem data { temp.filePath(QStringLiteral("Engines/Marovin/data_2")) };
    std::shared_ptr<classDemo> demo = std::make_shared<classDemo>();
    CFileList list;
    ScriptedDialogs dialogs;

    // Only the pool is created here; the data folder stays absent until a test writes a copy into
    // it.
    void SetUp() override
    {
        pool.createAsFolder();
        demo->SetPoolFolder(pool);
        demo->SetDataFolder(data);
    }

    // Walks the path one segment at a time, so "A/sub" becomes top.child("A").child("sub").
    static FolderItem below(const FolderItem &top, const QString &relative)
    {
        FolderItem item = top;
        for (const QString &name : relative.split(u'/'))
            item = item.child(name);
        return item;
    }
    void inPool(const QString &relative)
    {
        // A failed ASSERT inside a void helper returns only from the helper, so the test body
        // carries on after it.
        ASSERT_TRUE(FolderFiles::put(below(pool, relative), "x"));
    }
    void inData(const QString &relative)
    {
        // Copies go under data/pool, the same place the DataPathColumn points to.
        ASSERT_TRUE(FolderFiles::put(below(data.child("pool"), relative), "x"));
    }
    void folderInPool(const QString &relative)
    {
        ASSERT_TRUE(below(pool, relative).createAsFolder());
    }

    // The row that shows the item at the path below the pool, or null.
    QTreeWidgetItem *row(const QString &relative) const
    {
        // Only rows already built can match, so an item inside a collapsed folder yields null.
        const QList<QTreeWidgetItem *> rows = list.findItems(below(pool, relative).absolutePath(),
                                                             Qt::MatchExactly | Qt::MatchRecursive,
                                                             CFileList::PoolPathColumn);
        return rows.isEmpty() ? nullptr : rows.first();
    }
    // Every row in the order shown: indented name, check box ("[x]", "[ ]", or none), ID and
    // parent ID.
    QStringList rows() const
    {
        QStringList result;
        // Held in a std::function so the lambda can call itself for each child.
        const std::function<void(QTreeWidgetItem *, int)> add
            = [&](QTreeWidgetItem *item, int depth) {
                  QString line = QString(depth * 2, u' ') + item->text(CFileList::NameColumn);
                  const QVariant box = item->data(CFileList::NameColumn, Qt::CheckStateRole);
                  // Telling an invalid value from an unchecked one separates "no box" from "[ ]".
                  if (box.isValid())
                      line += box.toInt() == Qt::Checked ? QStringLiteral(" [x]")
                                                         : QStringLiteral(" [ ]");
                  // For example, the first child of row 1 reads "  a1.txt 5/1".
                  line += u' ' + item->text(CFileList::IdColumn) + u'/'
                      + item->text(CFileList::ParentColumn);
                  result.append(line);
                  for (int i = 0; i < item->childCount(); ++i)
                      add(item->child(i), depth + 1);
              };
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            add(list.topLevelItem(i), 0);
        return result;
    }
};

TEST_F(FileListTest, ListsThePoolWithHiddenPathAndIDColumns)
{
    inPool("c.txt");
    inPool("b.jpg");
    inPool(".DS_Store");
    folderInPool(".git");
    inPool("A/a2.txt");
    inPool("A/a1.txt");
    inPool("A/.hidden");
    folderInPool("A/sub");
    list.init(demo);

    // Column 0 holds the name; every other column must be hidden.
    ASSERT_EQ(list.columnCount(), 5);
    for (int column = 1; column < list.columnCount(); ++column)
        EXPECT_TRUE(list.isColumnHidden(column)) << column;

    // Names starting with a dot are left out, rows are sorted by name, and top rows have parent 0.
    EXPECT_EQ(rows(), QStringList({ "A [ ] 1/0", "b.jpg [ ] 2/0", "c.txt [ ] 3/0" }));
    QTreeWidgetItem *a = row("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(CFileList::PoolPathColumn), pool.child("A").absolutePath());
    EXPECT_EQ(a->text(CFileList::DataPathColumn), data.child("pool").child("A").absolutePath());

    // Each expansion is a batch of its own: one number is skipped after every batch.
    a->setExpanded(true);
    // The top batch used 1 to 3 and 4 was skipped, so A's children take 5 to 7; they carry no box
    // because A is unticked, and A/.hidden is absent.
    EXPECT_EQ(rows(),
              QStringList({ "A [ ] 1/0",
                            "  a1.txt 5/1",
                            "  a2.txt 6/1",
                            "  sub 7/1",
                            "b.jpg [ ] 2/0",
                            "c.txt [ ] 3/0" }));
    a->setExpanded(false);
    // Collapsing drops the child rows, so the next expansion builds a new batch: 8 is skipped and
    // the first child gets 9.
    EXPECT_EQ(a->childCount(), 0);
    a->setExpanded(true);
    EXPECT_EQ(a->child(0)->text(CFileList::IdColumn), QStringLiteral("9"));

    // A rebuild numbers from 1 again; a null folder changes nothing.
    list.Explore(pool);
    EXPECT_EQ(rows().first(), QStringLiteral("A [ ] 1/0"));
    list.Explore(FolderItem());
    // Six rows, because the rebuild reopened A with its three children and the null folder kept
    // them.
    EXPECT_EQ(rows().size(), 6);
}

TEST_F(FileListTest, CheckBoxesFollowTheDataCopiesAndTheParentsTick)
{
    enum Parent { Top, Ticked, Unticked };
    struct Case
    {
        const char *name;
        Parent parent;
        bool copy; // the item's data copy exists when the row is made
        const char *shown;
    };
    const Case cases[] = {
        { "top with a copy", Top, true, "[x]" },
        { "top without a copy", Top, false, "[ ]" },
        { "child of a ticked folder, with a copy", Ticked, true, "[x]" },
        { "child of a ticked folder, without a copy", Ticked, false, "[ ]" },
        // No box at all below an unticked row, whatever is on disk.
        { "child of an unticked folder, with a copy", Unticked, true, "" },
        { "child of an unticked folder, without a copy", Unticked, false, "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from empty folders so that files from the previous case cannot change
        // the result.
        Files::deleteFolder(pool);
        Files::deleteFolder(data.child("pool"));
        const QString item
            = c.parent == Top ? QStringLiteral("item.jpg") : QStringLiteral("folder/item.jpg");
        inPool(item);
        if (c.parent == Ticked)
            FolderItem(data.child("pool").child("folder")).createAsFolder();
        if (c.copy && c.parent == Top)
            inData(item);
        list.init(demo);
        // Below a folder, a copy made after the folder's row was built.
        if (c.copy && c.parent != Top)
            inData(item);
        if (c.parent != Top)
            row("folder")->setExpanded(true);
        QTreeWidgetItem *shown = row(item);
        ASSERT_NE(shown, nullptr);
        const QVariant box = shown->data(CFileList::NameColumn, Qt::CheckStateRole);
        const QString text = !box.isValid() ? QString()
            : box.toInt() == Qt::Checked    ? QStringLiteral("[x]")
                                            : QStringLiteral("[ ]");
        EXPECT_EQ(text, QLatin1String(c.shown));
        // The check flag and the check-state data must agree in every case.
        EXPECT_EQ(bool(shown->flags() & Qt::ItemIsUserCheckable), box.isValid());
    }
}

TEST_F(FileListTest, OpenFoldersAreReopenedByTheirPath)
{
    for (const char *file : { "A/A1/x.txt", "A/a.txt", "B/B1/y.txt", "B/b.txt", "C/c.txt" })
        inPool(QLatin1String(file));
    list.init(demo);
    // The IDs of A1 and B1 change with what is open above them; their paths do not.
    row("A")->setExpanded(true);
    row("B")->setExpanded(true);
    row("A/A1")->setExpanded(true);
    // A, B and A/A1 were opened in that order before the rebuild, which must reopen all three by
    // path.
    list.Explore(pool);
    for (const char *folder : { "A", "B", "A/A1" })
        EXPECT_TRUE(row(QLatin1String(folder))->isExpanded()) << folder;
    EXPECT_FALSE(row("B/B1")->isExpanded());
    EXPECT_FALSE(row("C")->isExpanded());
    ASSERT_NE(row("A/A1/x.txt"), nullptr);

    // A closed folder stays closed; what was open inside it opens with it again.
    row("A")->setExpanded(false);
    list.Explore(pool);
    EXPECT_FALSE(row("A")->isExpanded());
    // A closed folder's rows are not built at all.
    EXPECT_EQ(row("A")->childCount(), 0);
    row("A")->setExpanded(true);
    // The open state of A1 was kept through the rebuild while A was closed.
    EXPECT_TRUE(row("A/A1")->isExpanded());
}

TEST_F(FileListTest, RebuildsNeverTouchTheDataCopies)
{
    inPool("a.jpg");
    inPool("cameras/default.cam");
    inData("a.jpg");
    inData("cameras/default.cam");
    const QStringList before = FolderFiles::tree(data);
    // Attached before init, so signals emitted while building, rebuilding or collapsing are all
    // counted.
    QSignalSpy actions(&list, &CFileList::CellAction);
    list.init(demo);
    row("cameras")->setExpanded(true);
    list.Explore(pool);
    row("cameras")->setExpanded(false);
    // Lets queued events and short timers run, so a delayed action would still be counted.
    QTest::qWait(10);
    EXPECT_EQ(actions.count(), 0);
    EXPECT_EQ(FolderFiles::tree(data), before);
    // Both copies exist, so both rows are ticked; cameras is collapsed and has no child rows.
    EXPECT_EQ(rows(), QStringList({ "a.jpg [x] 1/0", "cameras [x] 2/0" }));
}

TEST_F(FileListTest, ALinkedFolderIsAPlainRow)
{
    // The "../" segment places the file beside the pool, outside it.
    inPool("../outside/secret.txt");
    // The symbolic link "linked" inside the pool points at that outside folder.
    ASSERT_TRUE(QFile::link(temp.filePath("Show/outside"), pool.child("linked").absolutePath()));
    folderInPool("real");
    list.init(demo);
    QTreeWidgetItem *linked = row("linked");
    ASSERT_NE(linked, nullptr);
    EXPECT_NE(linked->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_TRUE(linked->flags() & Qt::ItemNeverHasChildren);
    linked->setExpanded(true);
    // Expanding the link builds nothing, so nothing from outside the pool is listed.
    EXPECT_EQ(linked->childCount(), 0);
    EXPECT_EQ(row("real")->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
}

// A solid 16x16 square, so the colour of one pixel identifies which icon a row got.
QPixmap swatch(QColor colour)
{
    QPixmap picture(16, 16);
    picture.fill(colour);
    return picture;
}

TEST_F(FileListTest, IconsByNameFolderTypeApplicationOrFile)
{
    inPool("default.cam");
    inPool("photo.jpg");
    inPool("notes.txt");
    inPool("tool");
    // Owner read and execute permission make "tool" count as an application.
    QFile(pool.child("tool").absolutePath()).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    folderInPool("cameras");
    // A folder bearing a registered file name still gets the folder icon.
    folderInPool("default.cam folder");
    list.SetDefaultFolderPic(swatch(Qt::yellow));
    list.SetDefaultFilePic(swatch(Qt::white));
    list.SetDefaultAppPic(swatch(Qt::green));
    list.AddFileIconByName(QStringLiteral("default.cam"), swatch(Qt::blue));
    list.AddFileIconByType(QStringLiteral("image/jpeg"), swatch(Qt::red));
    list.init(demo);

    const struct
    {
        const char *item;
        QColor colour;
    } cases[] = {
        { "default.cam", Qt::blue }, { "photo.jpg", Qt::red },
        { "notes.txt", Qt::white },  { "tool", Qt::green },
        { "cameras", Qt::yellow },   { "default.cam folder", Qt::yellow },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        const QImage icon
            = row(QLatin1String(c.item))->icon(CFileList::NameColumn).pixmap(16, 16).toImage();
        // The centre pixel is enough, since each swatch is one flat colour.
        EXPECT_EQ(icon.pixelColor(8, 8), c.colour);
    }
}

} // namespace
