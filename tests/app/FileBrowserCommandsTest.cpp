#include "app/CFileList.h"
#include "app/wndTimeLine.h"
#include "assets/registerAssetEditors.h"
#include "assets/wndTextEditor.h"
#include "editing/TextAssetEditors.h"
#include "editors/wndCamera.h"
#include "engine/LinkTestSupport.h"
#include "engine/LocalEngineStart.h"
#include "model/Files.h"
#include "model/classDemo.h"
#include "scripts/ScriptWriter.h"
#include "scripts/SectionBlocks.h"
#include "support/EnvironmentGuard.h"
#include "support/FileSizeLimit.h"
#include "support/FolderFiles.h"
#include "support/PermissionsBind.h"
#include "support/ScriptedDialogs.h"
#include "support/TrapFifo.h"
#include "timeline/classTimeline.h"
#include "uikit/DesktopServices.h"
#include "uikit/MenuRouter.h"

#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>

#include <sys/stat.h>

namespace {

const QStringList MenuWithoutRow = { "Open Pool Folder", "Open Data Folder", "-", "Refresh" };
const QStringList MenuOfUntickedRow
    = { "Open Pool Item",   "-", "Delete", "Duplicate", "Rename", "-", "Open Pool Folder",
        "Open Data Folder", "-", "Refresh" };
const QStringList MenuOfTickedRow
    = { "Open Pool Item",   "Open Data Item",   "-", "Delete", "Duplicate", "Rename", "-",
        "Open Pool Folder", "Open Data Folder", "-", "Refresh" };
const QString Taken
    = QStringLiteral("Item already exists\n\nPlease remove the previous item first");

bool bringToFront(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

FolderItem below(const FolderItem &top, const QString &relative)
{
    FolderItem item = top;
    for (const QString &name : relative.split(u'/'))
        item = item.child(name);
    return item;
}

// The source of a drag as a file manager makes one: it offers local files as a copy, a move or
// a link, proposes a move, and keeps what the drop told it.
class DragSource : public QWidget
{
public:
    QList<QUrl> urls;
    std::optional<Qt::DropAction> told;

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        auto *drag = new QDrag(this);
        auto *mime = new QMimeData;
        mime->setUrls(urls);
        drag->setMimeData(mime);
        told = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::MoveAction);
    }
};

// Main windows on new projects in an application folder of the test's own, whose engine folder
// has no engine to start. Every dialog is scripted and the desktop's opener recorded.
class FileBrowser : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Files::CopyFileOrFolder(
            FolderItem(QCoreApplication::applicationDirPath() + QStringLiteral("/Engines")),
            FolderItem(appFolder.path()),
            QString());
        QFile::remove(appFolder.filePath(QStringLiteral("Engines/Marovin/Marovin")));
        qputenv("LUMIVOX_APP_FOLDER", appFolder.path().toUtf8());
        initEnginesAway(std::make_shared<classDemo>());
        DesktopServices::setOpener([this](const QUrl &address) {
            opened.append(address);
            return desktopTakes;
        });
        window = openProject(QStringLiteral("Show"));
        ASSERT_NE(window, nullptr);
        list = window->lbxFileList();
    }
    void TearDown() override
    {
        qDeleteAll(windows);
        DesktopServices::setOpener({});
        TextAssetEditors::setOpener({});
        engines::release();
    }

    wndTimeLine *openProject(const QString &name)
    {
        auto *opened = new wndTimeLine;
        windows.append(opened);
        opened->init();
        if (!opened->NewProject(FolderItem(projects.filePath(name))) || !bringToFront(opened))
            return nullptr;
        return opened;
    }
    FolderItem pool() const { return window->demo->GetPoolFolder(); }
    FolderItem dataPool() const { return window->demo->GetDataFolder().child("pool"); }
    QTreeWidgetItem *row(const QString &relative) const
    {
        const QList<QTreeWidgetItem *> rows
            = list->findItems(below(pool(), relative).absolutePath(),
                              Qt::MatchExactly | Qt::MatchRecursive,
                              CFileList::PoolPathColumn);
        return rows.isEmpty() ? nullptr : rows.first();
    }
    QStringList names() const
    {
        QStringList result;
        for (QTreeWidgetItemIterator it(list); *it; ++it)
            result.append((*it)->text(CFileList::NameColumn));
        return result;
    }
    QPoint centre(const QString &relative) const
    {
        return list->visualItemRect(row(relative)).center();
    }
    QPoint checkBox(const QString &relative) const
    {
        QStyleOptionViewItem option;
        option.initFrom(list);
        option.rect = list->visualItemRect(row(relative));
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay
            | QStyleOptionViewItem::HasDecoration;
        option.decorationSize = QSize(16, 16);
        return list->style()
            ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list)
            .center();
    }
    void clickCheckBox(const QString &relative)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, checkBox(relative));
    }
    // As the platform delivers a double click: the second press comes before the double click.
    void doubleClick(const QString &relative)
    {
        const QPoint at = centre(relative);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    }
    // A right press and the contextual menu at the point.
    void contextMenu(QPoint at)
    {
        QTest::mousePress(list->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &menu);
    }
    // Chooses the command in the contextual menu of the row.
    void command(const QString &relative, const QString &item)
    {
        const QStringList menu
            = row(relative) && list->isTicked(row(relative)) ? MenuOfTickedRow : MenuOfUntickedRow;
        dialogs.menuChoices.push_back(int(menu.indexOf(item)));
        contextMenu(centre(relative));
    }
    // Whether the condition holds once the list has done what it does after an event.
    static bool soon(const std::function<bool()> &condition) { return waitUntil(condition, 5000); }
    static QByteArray read(const FolderItem &item) { return FolderFiles::read(item); }

    EnvironmentGuard appFolderGuard { "LUMIVOX_APP_FOLDER" };
    QTemporaryDir appFolder;
    QTemporaryDir projects;
    ScriptedDialogs dialogs;
    QList<QUrl> opened;
    bool desktopTakes = true;
    QList<wndTimeLine *> windows;
    wndTimeLine *window = nullptr;
    CFileList *list = nullptr;
};

TEST_F(FileBrowser, ANewProjectsPoolIsListedAndListedAgainAtEachActivation)
{
    EXPECT_EQ(list->objectName(), QStringLiteral("lbxFileList"));
    EXPECT_EQ(list->geometry(), QRect(1, 0, 119, 595));
    QStringList headings;
    for (int column = 0; column < list->columnCount(); ++column)
        headings.append(list->headerItem()->text(column));
    EXPECT_EQ(headings, QStringList({ "Pool Browser", "Pool Path", "Data Path", "ID", "Parent" }));
    EXPECT_FALSE(list->header()->isHidden());
    EXPECT_EQ(list->header()->sectionResizeMode(0), QHeaderView::Stretch);

    // The starter files; the two loading pictures have their copies in the data folder.
    EXPECT_EQ(names(), QStringList({ "cameras", "loadingback.jpg", "loadingfront.jpg", "paths" }));
    EXPECT_TRUE(list->isTicked(row("loadingback.jpg")));
    EXPECT_FALSE(list->isTicked(row("cameras")));

    ASSERT_TRUE(FolderFiles::put(pool().child("added.jpg"), "x"));
    EXPECT_EQ(row("added.jpg"), nullptr);
    QWidget elsewhere;
    ASSERT_TRUE(bringToFront(&elsewhere));
    ASSERT_TRUE(bringToFront(window));
    EXPECT_NE(row("added.jpg"), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), window->cnvTimeLine());
}

TEST_F(FileBrowser, AClickOnARowSelectsItAndLeavesTheFocusWithTheTimeline)
{
    list->setFocus();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre("paths"));
    EXPECT_EQ(list->GetSelection(), row("paths"));
    EXPECT_EQ(QApplication::focusWidget(), window->cnvTimeLine());
}

TEST_F(FileBrowser, TicksCopyIntoTheDataFolderAndUnticksDelete)
{
    clickCheckBox("cameras");
    ASSERT_TRUE(soon([&] { return dataPool().child("cameras").exists(); }));
    EXPECT_EQ(read(below(dataPool(), "cameras/default.cam")),
              read(below(pool(), "cameras/default.cam")));
    EXPECT_TRUE(list->isTicked(row("cameras")));

    clickCheckBox("loadingfront.jpg");
    ASSERT_TRUE(soon([&] { return !dataPool().child("loadingfront.jpg").exists(); }));
    EXPECT_FALSE(list->isTicked(row("loadingfront.jpg")));
    EXPECT_TRUE(dataPool().child("loadingback.jpg").exists());

    // Below an unticked folder the rows have no boxes; ticking the open folder gives them theirs.
    doubleClick("paths");
    ASSERT_TRUE(row("paths")->isExpanded());
    EXPECT_FALSE(row("paths/default.pth")->data(0, Qt::CheckStateRole).isValid());
    clickCheckBox("paths");
    ASSERT_TRUE(soon([&] {
        const QTreeWidgetItem *child = row("paths/default.pth");
        return child && list->isTicked(child);
    }));
    EXPECT_EQ(read(below(dataPool(), "paths/default.pth")),
              read(below(pool(), "paths/default.pth")));

    // Unticking it deletes the whole copy and takes the boxes away again.
    clickCheckBox("paths");
    ASSERT_TRUE(soon([&] {
        const QTreeWidgetItem *child = row("paths/default.pth");
        return child && !child->data(0, Qt::CheckStateRole).isValid();
    }));
    EXPECT_FALSE(dataPool().child("paths").exists());
    EXPECT_TRUE(row("paths")->isExpanded());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// A ticked folder whose copy could not be made whole is said in one box titled for the tick:
// a file whose path is longer than the system allows takes back the whole copy, and the row is
// unticked again.
TEST_F(FileBrowser, ATickThatCannotCopyAFolderWholeIsSaidAndTakenBack)
{
    const FolderItem shots = pool().child("shots");
    ASSERT_TRUE(FolderFiles::put(shots.child("a.jpg"), "x"));
    const qsizetype longer = dataPool().absolutePath().size() - pool().absolutePath().size();
    const FolderItem deepest = FolderFiles::deepFolder(shots, std::max<qsizetype>(longer, 0) + 40);
    ASSERT_FALSE(deepest.isNull());
    const FolderFiles::NamedFile deep(deepest, QByteArray(246, 'f') + ".jpg");
    ASSERT_TRUE(deep.made());
    command("paths", "Refresh");
    ASSERT_NE(row("shots"), nullptr);

    clickCheckBox("shots");
    ASSERT_TRUE(soon([&] { return !dialogs.messages.isEmpty(); }));
    EXPECT_EQ(dialogs.messages.size(), 1);
    const QString said = dialogs.messages.join(u'|');
    EXPECT_TRUE(
        said.startsWith(QStringLiteral("'shots' could not be copied into the data folder\n\n")
                        + deepest.absolutePath() + u'/' + QString(246, u'f')
                        + QStringLiteral(".jpg: File name too long\n\n")))
        << said.toStdString();
    ASSERT_TRUE(soon([&] { return !list->isTicked(row("shots")); }));
    EXPECT_FALSE(dataPool().child("shots").exists());
}

TEST_F(FileBrowser, DoubleClicksOpenTextAssetsInAnEditorAndOtherFilesOnTheDesktop)
{
    for (const char *name : { "readme", "a.b.txt", "a.jpg" })
        ASSERT_TRUE(FolderFiles::put(pool().child(QLatin1String(name)), "x"));
    list->Explore(pool());
    const auto address = [&](const char *name) {
        return QUrl::fromLocalFile(pool().child(QLatin1String(name)).absolutePath());
    };

    // Until a text editor is registered, text assets go to the desktop as well.
    for (const char *name : { "readme", "a.b.txt", "a.jpg" })
        doubleClick(QLatin1String(name));
    EXPECT_EQ(opened, QList<QUrl>({ address("readme"), address("a.b.txt"), address("a.jpg") }));

    opened.clear();
    QList<FolderItem> edited;
    TextAssetEditors::setOpener([&](const FolderItem &file, TextAssetHost &host) {
        edited.append(file);
        EXPECT_EQ(host.hostWindow(), window);
        EXPECT_EQ(host.hostProject(), window->demo);
    });
    for (const char *name : { "readme", "a.b.txt", "a.b.txt", "a.jpg" })
        doubleClick(QLatin1String(name));
    EXPECT_EQ(opened, QList<QUrl>({ address("readme"), address("a.jpg") }));
    EXPECT_EQ(edited, QList<FolderItem>({ pool().child("a.b.txt"), pool().child("a.b.txt") }));

    // A folder opens and closes once per double click, and goes nowhere.
    opened.clear();
    doubleClick("cameras");
    EXPECT_TRUE(row("cameras")->isExpanded());
    EXPECT_EQ(row("cameras")->childCount(), 1);
    doubleClick("cameras");
    EXPECT_FALSE(row("cameras")->isExpanded());
    EXPECT_TRUE(opened.isEmpty());

    // Where the desktop takes nothing, the user hears of it.
    desktopTakes = false;
    doubleClick("a.jpg");
    EXPECT_EQ(dialogs.messages,
              QStringList({ "'a.jpg' could not be opened\n\nNo application of the desktop took "
                            + pool().child("a.jpg").absolutePath() }));
}

// With the asset editors registered, as start-up does, each double click on a text asset opens a
// new text editor on the file, working for this main window.
TEST_F(FileBrowser, ATextAssetOpensInANewTextEditorOfItsOwn)
{
    registerAssetEditors();
    ASSERT_TRUE(FolderFiles::put(pool().child("notes.txt"), "pool notes\n"));
    list->Explore(pool());
    const auto editors = [] {
        QList<wndTextEditor *> found;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *editor = qobject_cast<wndTextEditor *>(widget); editor && editor->isVisible())
                found.append(editor);
        }
        return found;
    };
    doubleClick("notes.txt");
    doubleClick("notes.txt");
    const QList<wndTextEditor *> opened = editors();
    ASSERT_EQ(opened.size(), 2);
    for (wndTextEditor *editor : opened) {
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("notes.txt from pool folder"));
        EXPECT_EQ(editor->findChild<QPlainTextEdit *>("txtFileContents")->toPlainText(),
                  QStringLiteral("pool notes\n"));
        EXPECT_EQ(editor->project(), window->demo);
    }
    EXPECT_TRUE(this->opened.isEmpty()) << "nothing went to the desktop";
    qDeleteAll(opened);
    wndCamera::setEditOpener({});
}

TEST_F(FileBrowser, TheMenuOffersWhatTheSelectedRowAllows)
{
    const QPoint belowTheRows(20, list->viewport()->height() - 5);
    contextMenu(belowTheRows);
    contextMenu(centre("cameras"));
    contextMenu(centre("loadingback.jpg"));
    list->clearSelection();
    contextMenu(belowTheRows);
    EXPECT_EQ(
        dialogs.menus,
        QList<QStringList>({ MenuWithoutRow, MenuOfUntickedRow, MenuOfTickedRow, MenuWithoutRow }));

    struct Case
    {
        const char *row;
        const char *command;
        FolderItem expected;
    };
    const Case cases[] = {
        { "loadingback.jpg", "Open Pool Item", pool().child("loadingback.jpg") },
        { "loadingback.jpg", "Open Data Item", dataPool().child("loadingback.jpg") },
        { "cameras", "Open Pool Folder", pool() },
        { "cameras", "Open Data Folder", window->demo->GetDataFolder() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        opened.clear();
        command(QLatin1String(c.row), QLatin1String(c.command));
        EXPECT_EQ(opened, QList<QUrl>({ QUrl::fromLocalFile(c.expected.absolutePath()) }));
    }

    // Refresh lists what came meanwhile.
    ASSERT_TRUE(FolderFiles::put(pool().child("new.jpg"), "x"));
    command("cameras", "Refresh");
    EXPECT_NE(row("new.jpg"), nullptr);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// Scripted dialogs whose boxes and questions let something happen meanwhile, as a real box
// does: its event loop runs, and closing it activates the window again.
class BoxesWithMeanwhile final : public Dialogs
{
public:
    BoxesWithMeanwhile(ScriptedDialogs &script, std::function<void()> meanwhile)
        : m_script(script)
        , m_meanwhile(std::move(meanwhile))
    {
        Dialogs::install(this);
    }
    ~BoxesWithMeanwhile() override { Dialogs::install(&m_script); }

    void beep() override { m_script.beep(); }
    void showMessage(const QString &message) override
    {
        m_meanwhile();
        m_script.showMessage(message);
    }
    Answer ask(const QString &question, Buttons buttons) override
    {
        m_meanwhile();
        return m_script.ask(question, buttons);
    }
    QString chooseFileToOpen(const QString &prompt,
                             const QString &filterName,
                             const QStringList &patterns) override
    {
        return m_script.chooseFileToOpen(prompt, filterName, patterns);
    }
    QString chooseFileToSave(const QString &name) override
    {
        return m_script.chooseFileToSave(name);
    }
    QString chooseFolder(const QString &prompt) override { return m_script.chooseFolder(prompt); }
    std::optional<quint32> chooseColor(const QString &prompt, quint32 initial) override
    {
        return m_script.chooseColor(prompt, initial);
    }
    int chooseMenuItem(const QStringList &items) override { return m_script.chooseMenuItem(items); }

private:
    ScriptedDialogs &m_script;
    std::function<void()> m_meanwhile;
};

TEST_F(FileBrowser, DeleteAsksFirstAndDeletesThePoolItemAndItsCopy)
{
    BoxesWithMeanwhile rebuilding(dialogs, [&] { list->Explore(pool()); });
    dialogs.answers = { Dialogs::Answer::No, Dialogs::Answer::Yes, Dialogs::Answer::Yes };
    command("loadingfront.jpg", "Delete");
    EXPECT_TRUE(pool().child("loadingfront.jpg").exists());
    EXPECT_TRUE(dataPool().child("loadingfront.jpg").exists());

    command("loadingfront.jpg", "Delete");
    EXPECT_FALSE(pool().child("loadingfront.jpg").exists());
    EXPECT_FALSE(dataPool().child("loadingfront.jpg").exists());
    EXPECT_EQ(row("loadingfront.jpg"), nullptr);

    command("cameras", "Delete");
    EXPECT_FALSE(pool().child("cameras").exists());
    EXPECT_EQ(dialogs.questions,
              QStringList({ "Are you sure to delete the loadingfront.jpg item?",
                            "Are you sure to delete the loadingfront.jpg item?",
                            "Are you sure to delete the cameras item?" }));
    EXPECT_EQ(names(), QStringList({ "loadingback.jpg", "paths" }));
}

// As on a full disk (a file-size limit here), with a folder where an engine file goes or a pipe
// where a picture is: Run Local Engine names every engine file it could not write or copy, with
// why, in one box before the engine starts, and the copies that were there stay whole. Whatever
// holds a file's temporary name goes. A tick says so in a box of its own and shows what is there.
TEST_F(FileBrowser, EngineFilesThatCannotBeWrittenAreSaidInOneBoxBeforeTheEngineStarts)
{
    const FolderItem data = window->demo->GetDataFolder();
    classSections &sections = *window->demo->sections;
    const QString started = projects.filePath(QStringLiteral("started"));
    const FolderItem engine(appFolder.filePath(QStringLiteral("Engines/Marovin/Marovin")));
    ASSERT_TRUE(FolderFiles::put(engine, "#!/bin/sh\n: > '" + started.toUtf8() + "'\n"));
    QFile::setPermissions(engine.absolutePath(), QFile::ReadOwner | QFile::ExeOwner);
    bool startedDuringBox = false;
    const BoxesWithMeanwhile looking(dialogs, [&] {
        // As long as a real box would at least be up: an engine started first has run by then.
        QTest::qWait(300);
        startedDuringBox = QFileInfo::exists(started);
    });
    sections.Create(0, 0, 0.0f, 1.0f);
    window->demo->SetDemoName(QStringLiteral("Changed"));
    const QByteArray front = read(dataPool().child("loadingfront.jpg"));
    const QByteArray control = read(data.child("control.vqk"));
    ASSERT_TRUE(FolderFiles::put(pool().child("loadingfront.jpg"), QByteArray(8192, 'n')));
    const auto block = [&](int row) { return SectionBlocks::GetScript(sections, row).toUtf8(); };
    QByteArray stale;
    std::optional<TrapFifo> pipe;
    const FolderItem temporary
        = data.child(QStringLiteral(".0.vqk.%1.tmp").arg(QCoreApplication::applicationPid()));

    const QString tooLarge = QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(EFBIG));
    const QString said = QStringLiteral("The engine files could not be written\n\n%1\n\nA file "
                                        "that was there before is unchanged.");
    // Copied again at every run, so each fails on a full disk.
    const QStringList copiedEachRun
        = { below(data, "fonts/font.tga").absolutePath() + tooLarge,
            below(data, "pool/loadingfront.jpg").absolutePath() + tooLarge,
            below(data, "pool/loadingback.jpg").absolutePath() + tooLarge };
    struct Case
    {
        const char *name;
        std::function<void()> before;
        std::optional<rlim_t> sizeLimit;
        QStringList failed;
        std::function<void()> after;
    };
    const Case cases[] = {
        { "a full disk",
          [] {},
          16,
          copiedEachRun
              + QStringList({ data.child("control.vqk").absolutePath() + tooLarge,
                              data.child("0.vqk").absolutePath() + tooLarge }),
          [&] {
              EXPECT_EQ(read(dataPool().child("loadingfront.jpg")), front);
              EXPECT_EQ(read(data.child("control.vqk")), control);
          } },
        { "a folder named 0.vqk",
          [&] { ASSERT_TRUE(data.child("0.vqk").createAsFolder()); },
          std::nullopt,
          { data.child("0.vqk").absolutePath() + QStringLiteral(": ")
            + QString::fromLocal8Bit(std::strerror(EISDIR)) },
          [&] {
              // What could be written was: the new picture and settings once the disk has room.
              EXPECT_EQ(read(dataPool().child("loadingfront.jpg")), QByteArray(8192, 'n'));
              EXPECT_NE(read(data.child("control.vqk")), control);
          } },
        { "two custom sections changed on a full disk",
          [&] {
              Files::deleteFolder(data.child("0.vqk"));
              for (int row = 1; row < 5; ++row)
                  sections.Create(row < 3 ? 0 : 5, row, float(row), float(row + 1));
              for (int row = 3; row < 5; ++row) {
                  sections.SetString(row, 1, QStringLiteral("efxText"));
                  sections.SetString(row, 2, QStringLiteral("text one"));
              }
              ASSERT_TRUE(ScriptWriter::WriteScriptsVQK(*window->demo));
              stale = read(data.child("3.vqk"));
              sections.SetString(3, 2, QStringLiteral("text three"));
              sections.SetString(4, 2, QStringLiteral("text four"));
          },
          16,
          copiedEachRun
              + QStringList({ data.child("3.vqk").absolutePath() + tooLarge,
                              data.child("4.vqk").absolutePath() + tooLarge }),
          [&] {
              EXPECT_EQ(read(data.child("3.vqk")), stale);
              EXPECT_EQ(read(data.child("2.vqk")), block(2));
          } },
        { "a folder at the temporary name of 0.vqk",
          [&] {
              sections.SetEndTime(0, 2.0f);
              ASSERT_TRUE(FolderFiles::put(temporary.child("inside").child("x"), "x"));
          },
          std::nullopt,
          {},
          [&] {
              EXPECT_EQ(read(data.child("0.vqk")), block(0));
              EXPECT_EQ(read(data.child("4.vqk")), block(4));
              EXPECT_FALSE(temporary.exists());
          } },
        { "a pipe where the loading picture is",
          [&] {
              ASSERT_TRUE(QFile::remove(pool().child("loadingfront.jpg").absolutePath()));
              pipe.emplace(pool().child("loadingfront.jpg").absolutePath());
              ASSERT_TRUE(pipe->made());
          },
          std::nullopt,
          { pool().child("loadingfront.jpg").absolutePath()
            + QStringLiteral(": It is not a plain file but a pipe, a device or a socket, which "
                             "is never copied.") },
          [&] {
              EXPECT_FALSE(pipe->releasedAReader());
              EXPECT_EQ(read(dataPool().child("loadingfront.jpg")), QByteArray(8192, 'n'));
          } },
    };
    // A start under way is not made again, so each run waits for the last one to be over.
    const auto starting = [] {
        const auto starts = QCoreApplication::instance()->findChildren<LocalEngineStart *>();
        return std::any_of(starts.cbegin(), starts.cend(), [](const LocalEngineStart *start) {
            return start->isUnderWay();
        });
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(soon([&] { return !starting(); }));
        c.before();
        QFile::remove(started);
        startedDuringBox = false;
        dialogs.messages.clear();
        {
            std::optional<FileSizeLimit> limit;
            if (c.sizeLimit)
                limit.emplace(*c.sizeLimit);
            MenuRouter::instance().dispatch(QStringLiteral("EngineLaunchLocal"));
        }
        EXPECT_EQ(dialogs.messages.join(u'|').toStdString(),
                  c.failed.isEmpty() ? "" : said.arg(c.failed.join(u'\n')).toStdString());
        EXPECT_FALSE(startedDuringBox);
        EXPECT_TRUE(soon([&] { return QFileInfo::exists(started); })) << "the engine starts";
        c.after();
    }

    ASSERT_TRUE(FolderFiles::put(pool().child("new.jpg"), QByteArray(8192, 'n')));
    list->Explore(pool());
    for (const QString &name : { QStringLiteral("new.jpg"), QStringLiteral("cameras") }) {
        SCOPED_TRACE(name.toStdString());
        dialogs.messages.clear();
        {
            const FileSizeLimit limit(16);
            clickCheckBox(name);
            EXPECT_TRUE(soon([&] { return !dialogs.messages.isEmpty(); }));
        }
        const FolderItem copy
            = below(dataPool(), name == u"cameras" ? "cameras/default.cam" : name);
        EXPECT_EQ(dialogs.messages.join(u'|').toStdString(),
                  QStringLiteral("'%1' could not be copied into the data folder\n\n%2\n\nA file "
                                 "that was there before is unchanged.")
                      .arg(name, copy.absolutePath() + tooLarge)
                      .toStdString());
        // Nothing was copied: nothing is there, and the box is not ticked.
        EXPECT_FALSE(dataPool().child(name).exists());
        EXPECT_TRUE(soon([&] { return !list->isTicked(row(name)); }));
    }
}

TEST_F(FileBrowser, DuplicateCopiesBesideTheItemOnce)
{
    command("loadingback.jpg", "Duplicate");
    ASSERT_NE(row("Copy of loadingback.jpg"), nullptr);
    EXPECT_FALSE(list->isTicked(row("Copy of loadingback.jpg")));
    EXPECT_EQ(read(pool().child("Copy of loadingback.jpg")), read(pool().child("loadingback.jpg")));
    command("cameras", "Duplicate");
    EXPECT_EQ(read(below(pool(), "Copy of cameras/default.cam")),
              read(below(pool(), "cameras/default.cam")));
    EXPECT_TRUE(dialogs.messages.isEmpty());

    command("loadingback.jpg", "Duplicate");
    EXPECT_EQ(dialogs.messages, QStringList({ Taken }));
}

TEST_F(FileBrowser, RenameIsTypedInPlace)
{
    struct Case
    {
        const char *typed; // null: Escape
        const char *poolName; // the item's name afterwards
        const char *message; // the start of the message, or null for none
    };
    const Case cases[] = {
        { nullptr, "loadingfront.jpg", nullptr },
        { "loadingfront.jpg", "loadingfront.jpg", nullptr },
        { "a/b", "loadingfront.jpg", "'loadingfront.jpg' cannot be renamed to 'a/b'" },
        { "../x", "loadingfront.jpg", "'loadingfront.jpg' cannot be renamed to '../x'" },
        { "loadingback.jpg", "loadingfront.jpg", "Item already exists" },
        { ".loadingfront.jpg",
          "loadingfront.jpg",
          "'loadingfront.jpg' cannot be renamed to '.loadingfront.jpg'\n\nThe pool browser does "
          "not show names that begin with \".\"" },
        { "front picture.jpg", "front picture.jpg", nullptr },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "Escape");
        dialogs.messages.clear();
        const QStringList poolBefore = FolderFiles::tree(pool());
        const QStringList dataBefore = FolderFiles::tree(dataPool());
        QSignalSpy committed(list, &CFileList::CellAction);
        command("loadingfront.jpg", "Rename");
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QStringLiteral("loadingfront.jpg"));
        if (c.typed) {
            editor->selectAll();
            QTest::keyClicks(editor, QString::fromUtf8(c.typed));
            QTest::keyClick(editor, Qt::Key_Return);
        } else {
            QTest::keyClick(editor, Qt::Key_Escape);
        }
        // The editor closes once the keys are handled; only a changed name is committed, and its
        // work is done once the list has said so.
        const bool changed = c.typed && qstrcmp(c.typed, "loadingfront.jpg") != 0;
        ASSERT_TRUE(soon([&] {
            return !qobject_cast<QLineEdit *>(QApplication::focusWidget())
                && committed.count() == (changed ? 1 : 0);
        }));
        const QString name = QString::fromUtf8(c.poolName);
        ASSERT_NE(row(name), nullptr);
        EXPECT_TRUE(pool().child(name).exists());
        // A ticked row's data copy goes with it.
        EXPECT_TRUE(dataPool().child(name).exists());
        // A name left as it was leaves the pool and its data copy as they were.
        if (name == u"loadingfront.jpg") {
            EXPECT_EQ(FolderFiles::tree(pool()), poolBefore);
            EXPECT_EQ(FolderFiles::tree(dataPool()), dataBefore);
        }
        EXPECT_TRUE(list->isTicked(row(name)));
        EXPECT_FALSE(row(name)->flags() & Qt::ItemIsEditable);
        if (c.message) {
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_TRUE(dialogs.messages.first().startsWith(QLatin1String(c.message)))
                << dialogs.messages.first().toStdString();
        } else {
            EXPECT_TRUE(dialogs.messages.isEmpty());
        }
        if (name != u"loadingfront.jpg")
            break;
    }
    EXPECT_EQ(names(), QStringList({ "cameras", "front picture.jpg", "loadingback.jpg", "paths" }));
}

// A drop copies its first item to the top of the pool, whatever row it falls on, and is taken
// only as a copy, whatever the source proposes: a source told that its files were moved deletes
// them. A drop that put nothing into the pool is not taken at all.
TEST_F(FileBrowser, DropsAreCopiesOfTheFirstItemAndRefusedWhenNothingReachedThePool)
{
    QTemporaryDir desk;
    const FolderItem from(desk.path());
    for (const auto &[name, bytes] : { std::pair { "tune.mp3", "tune" },
                                       std::pair { "other.jpg", "other" },
                                       std::pair { "default.cam", "not the starter camera" },
                                       std::pair { "loadingback.jpg", "not the starter picture" },
                                       std::pair { "shots/b.jpg", "beta" },
                                       std::pair { "takes/a.wav", "take a" },
                                       std::pair { "locked.jpg", "locked" } })
        ASSERT_TRUE(FolderFiles::put(below(from, QLatin1String(name)), bytes));
    const TrapFifo live(from.child("takes").child("live").absolutePath());
    ASSERT_TRUE(live.made());
    ASSERT_EQ(::chmod(QFile::encodeName(from.child("locked.jpg").absolutePath()).constData(), 0),
              0);
    doubleClick("cameras");
    ASSERT_NE(row("cameras/default.cam"), nullptr);
    // What the one box says of a dropped folder that holds the pool.
    const auto intoItself = [](const FolderItem &folder) {
        return ("'" + folder.name() + "' cannot be copied into the pool\n\nThe folder '"
                + folder.absolutePath()
                + "' holds the pool, and a folder cannot be copied into itself.")
            .toUtf8();
    };
    const FolderItem project = window->demo->GetProjectFolder();
    const QByteArray projectBox = intoItself(project);
    const QByteArray poolBox = intoItself(pool());
    const QByteArray aboveBox = intoItself(project.parent());

    const Qt::DropActions any = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    struct Case
    {
        const char *name;
        // Items of the desk, folders by their whole paths, or a web address.
        QStringList dropped;
        const char *onto;
        Qt::DropActions possible;
        // The keys held, which make the source's proposal.
        Qt::KeyboardModifiers keys;
        Qt::DropAction proposed;
        // What the source is told once the drop is over.
        Qt::DropAction told;
        // The pool's new items, and how the one box shown begins.
        QStringList added;
        const char *message = nullptr;
    };
    // clang-format off
    const Case cases[] = {
        { "two files, a move proposed", { "tune.mp3", "other.jpg" }, "cameras", any,
          Qt::ShiftModifier, Qt::MoveAction, Qt::CopyAction, { "tune.mp3" } },
        { "a file onto a row inside a folder, a copy proposed", { "default.cam" },
          "cameras/default.cam", any, Qt::ControlModifier, Qt::CopyAction, Qt::CopyAction,
          { "default.cam" } },
        { "a folder, a link proposed", { "shots" }, "paths", any,
          Qt::ControlModifier | Qt::ShiftModifier, Qt::LinkAction, Qt::CopyAction,
          { "shots/", "shots/b.jpg" } },
        { "a name already in the pool, a move proposed", { "loadingback.jpg" }, "paths", any,
          Qt::ShiftModifier, Qt::MoveAction, Qt::IgnoreAction, {}, "Item already exists" },
        { "a folder copied without its pipe, a move proposed", { "takes" }, "paths", any,
          Qt::ShiftModifier, Qt::MoveAction, Qt::CopyAction, { "takes/", "takes/a.wav" },
          "'takes' was copied into the pool without these items" },
        { "a file that cannot be read, a move proposed", { "locked.jpg" }, "paths", any,
          Qt::ShiftModifier, Qt::MoveAction, Qt::IgnoreAction, {},
          "'locked.jpg' could not be copied into the pool" },
        { "a drag that can only move", { "other.jpg" }, "paths", Qt::MoveAction, {},
          Qt::MoveAction, Qt::IgnoreAction, {} },
        { "a web address", { "https://example.org/a.jpg" }, "paths", any, {}, Qt::CopyAction,
          Qt::IgnoreAction, {} },
        { "the project's own folder", { project.absolutePath() }, "paths", any, {},
          Qt::CopyAction, Qt::IgnoreAction, {}, projectBox.constData() },
        { "the pool folder", { pool().absolutePath() }, "paths", any, {}, Qt::CopyAction,
          Qt::IgnoreAction, {}, poolBox.constData() },
        { "a folder that holds the project", { project.parent().absolutePath() }, "paths", any,
          {}, Qt::CopyAction, Qt::IgnoreAction, {}, aboveBox.constData() },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<QUrl> urls;
        for (const QString &name : c.dropped) {
            // A web address, an item of the desk, or a folder by its whole path.
            const QString path = name.startsWith(u'/') ? name : from.child(name).absolutePath();
            urls.append(name.contains(u':') ? QUrl(name) : QUrl::fromLocalFile(path));
        }
        QMimeData mime;
        mime.setUrls(urls);
        const QStringList before = FolderFiles::tree(pool());
        dialogs.messages.clear();
        // Root reads any file; the locked one is to fail as it does for a user.
        const PermissionsBind permissions;

        const QPoint at = centre(QLatin1String(c.onto));
        QDragEnterEvent enter(at, c.possible, &mime, Qt::LeftButton, c.keys);
        ASSERT_EQ(enter.proposedAction(), c.proposed);
        QApplication::sendEvent(list->viewport(), &enter);
        QDragMoveEvent move(at, c.possible, &mime, Qt::LeftButton, c.keys);
        QApplication::sendEvent(list->viewport(), &move);
        QDropEvent dropped(at, c.possible, &mime, Qt::LeftButton, c.keys);
        QApplication::sendEvent(list->viewport(), &dropped);

        // A drag the list can take is taken as a copy until the drop says otherwise.
        const bool takes = c.possible.testFlag(Qt::CopyAction) && !c.dropped.first().contains(u':');
        for (const QDropEvent *event :
             std::initializer_list<const QDropEvent *> { &enter, &move }) {
            EXPECT_EQ(event->isAccepted(), takes);
            if (takes) {
                EXPECT_EQ(event->dropAction(), Qt::CopyAction);
            }
        }
        EXPECT_EQ(dropped.isAccepted() ? dropped.dropAction() : Qt::IgnoreAction, c.told);
        QStringList added = FolderFiles::tree(pool());
        for (const QString &item : before)
            added.removeOne(item);
        EXPECT_EQ(added, c.added);
        if (c.message) {
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_TRUE(dialogs.messages.first().startsWith(QLatin1String(c.message)))
                << dialogs.messages.first().toStdString();
        } else {
            EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
        }
    }
    // What landed is the dropped item's bytes, and its row starts unticked; the pool's own file
    // of a dropped name is left as it was.
    EXPECT_EQ(read(pool().child("tune.mp3")), "tune");
    EXPECT_EQ(read(pool().child("default.cam")), "not the starter camera");
    EXPECT_NE(read(pool().child("loadingback.jpg")), "not the starter picture");
    ASSERT_NE(row("tune.mp3"), nullptr);
    EXPECT_FALSE(list->isTicked(row("tune.mp3")));
    EXPECT_FALSE(live.releasedAReader());
}

TEST_F(FileBrowser, RowsAreWhiteAndLightGreyByTurns)
{
    list->clearSelection();
    list->setCurrentItem(nullptr);
    const QImage shown = list->viewport()->grab().toImage();
    const QColor expected[] = { QColor(0xFF, 0xFF, 0xFF), QColor(0xEE, 0xEE, 0xEE) };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QRect rect = list->visualItemRect(list->topLevelItem(i));
        EXPECT_EQ(shown.pixelColor(rect.right() - 2, rect.center().y()), expected[i % 2]);
    }
    // Opening a folder shifts the colours of the rows below it.
    list->topLevelItem(0)->setExpanded(true);
    const QImage afterwards = list->viewport()->grab().toImage();
    const QRect second = list->visualItemRect(list->topLevelItem(1));
    EXPECT_EQ(afterwards.pixelColor(second.right() - 2, second.center().y()), expected[0]);
}

TEST_F(FileBrowser, TicksActOnTheDataFolderTheProjectHasNow)
{
    // A second project takes "data"; this one has a number of its own and is in front again.
    wndTimeLine *other = openProject(QStringLiteral("Other"));
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(bringToFront(window));
    const FolderItem engine = window->demo->GetDataFolder().parent();
    ASSERT_NE(window->demo->GetDataFolder().name(), QStringLiteral("data"));

    // Run Local Engine renames this project's folder to "data" and rebuilds nothing.
    MenuRouter::instance().dispatch(QStringLiteral("EngineLaunchLocal"));
    ASSERT_EQ(window->demo->GetDataFolder(), engine.child("data"));
    clickCheckBox("cameras");
    EXPECT_TRUE(soon([&] { return below(engine, "data/pool/cameras/default.cam").exists(); }));
    EXPECT_TRUE(list->isTicked(row("cameras")));

    // Listed while this project holds "data", then the other project becomes the active one:
    // an untick here leaves the other's "data" alone.
    list->Explore(pool());
    engines::activateDemo(other->demo);
    ASSERT_EQ(other->demo->GetDataFolder(), engine.child("data"));
    const FolderItem ours = window->demo->GetDataFolder();
    EXPECT_EQ(row("loadingfront.jpg")->text(CFileList::DataPathColumn),
              below(engine, "data/pool/loadingfront.jpg").absolutePath());
    clickCheckBox("loadingfront.jpg");
    EXPECT_TRUE(soon([&] { return !below(ours, "pool/loadingfront.jpg").exists(); }));
    EXPECT_TRUE(below(engine, "data/pool/loadingfront.jpg").exists());
    EXPECT_FALSE(list->isTicked(row("loadingfront.jpg")));
}

// The desktop's opener for real: only under X, where Qt hands a local file to "xdg-open" (a fake
// one here, first on the PATH, that writes down its arguments). Elsewhere the test is skipped;
// ctest runs it under xvfb-run as well.
TEST_F(FileBrowser, UnderXADoubleClickedFileGoesToTheDesktopAsOneAddress)
{
    if (QGuiApplication::platformName() != u"xcb")
        GTEST_SKIP() << "needs an X display: ctest runs it under xvfb-run";
    QTemporaryDir bin;
    const QString arguments = bin.filePath(QStringLiteral("arguments"));
    const FolderItem opener(bin.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(FolderFiles::put(opener,
                                 "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                                     + arguments.toUtf8() + "'\n"));
    QFile(opener.absolutePath()).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    EnvironmentGuard pathGuard("PATH");
    qputenv("PATH", bin.path().toUtf8() + ':' + qgetenv("PATH"));
    DesktopServices::setOpener({});

    ASSERT_TRUE(FolderFiles::put(pool().child("a b.jpg"), "x"));
    list->Explore(pool());
    doubleClick("a b.jpg");
    ASSERT_TRUE(soon([&] { return QFile::exists(arguments); }));
    EXPECT_TRUE(soon([&] { return !read(FolderItem(arguments)).isEmpty(); }));
    EXPECT_EQ(read(FolderItem(arguments)),
              QUrl::fromLocalFile(pool().child("a b.jpg").absolutePath()).toEncoded() + '\n');
    EXPECT_TRUE(read(FolderItem(arguments)).contains("a%20b.jpg"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// On an X display, the drop goes through the toolkit's drag and drop as it does from another
// program: a drag that proposes a move is told that it was copied, and one that copied nothing
// is told nothing was done, so that its source deletes nothing.
TEST_F(FileBrowser, UnderXADragThatProposesAMoveIsToldItWasCopied)
{
    if (QGuiApplication::platformName() != u"xcb")
        GTEST_SKIP() << "needs an X display: ctest runs it under xvfb-run";
    QTemporaryDir desk;
    const FolderItem shots = FolderItem(desk.path()).child("shots");
    ASSERT_TRUE(FolderFiles::put(shots.child("b.jpg"), "beta"));
    DragSource source;
    source.urls = { QUrl::fromLocalFile(shots.absolutePath()) };
    source.setGeometry(window->geometry().right() + 20, window->geometry().top(), 80, 80);
    source.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&source));

    struct Case
    {
        const char *name;
        Qt::DropAction told;
        QStringList added;
        QStringList messages;
    };
    const Case cases[] = {
        { "a folder new to the pool", Qt::CopyAction, { "shots/", "shots/b.jpg" }, {} },
        { "the same folder again", Qt::IgnoreAction, {}, { Taken } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = FolderFiles::tree(pool());
        dialogs.messages.clear();
        source.told.reset();
        // Within the drag's own event loop, the pointer goes to a row of the list and lets go.
        QWindow *target = window->windowHandle();
        const QPoint at = target->mapFromGlobal(list->viewport()->mapToGlobal(centre("paths")));
        QTimer::singleShot(0, target, [target, at] {
            QTest::mouseEvent(QTest::MouseMove, target, Qt::NoButton, {}, at);
            QTest::mouseEvent(QTest::MouseRelease, target, Qt::LeftButton, {}, at);
        });
        QTest::mouseEvent(
            QTest::MousePress, source.windowHandle(), Qt::LeftButton, {}, QPoint(40, 40));
        ASSERT_TRUE(soon([&] { return source.told.has_value(); }));
        EXPECT_EQ(*source.told, c.told);
        QStringList added = FolderFiles::tree(pool());
        for (const QString &item : before)
            added.removeOne(item);
        EXPECT_EQ(added, c.added);
        EXPECT_EQ(dialogs.messages, c.messages);
        EXPECT_EQ(FolderFiles::tree(shots), QStringList({ "b.jpg" }));
    }
}

} // namespace
