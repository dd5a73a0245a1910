/*
 * Checks that an edit made on a project the engines do not play is written into that project's
 * sections but never sent, while the same edit on the played project is written the same way and
 * sends one update block. The fixture builds the same six sections, with the same IDs and the same
 * pool files, in both projects. Each case is an Edit closure that opens an editor window or the
 * custom pane on a project and row, works it with real events, then closes or drops it. The loop
 * runs every edit on the other project first, then on the fixture's.
 */
#include "EditorFixture.h"

#include "editors/cntCustom.h"
#include "editors/wnd2DImage.h"
#include "editors/wnd3DImage.h"
#include "editors/wndBackground.h"
#include "editors/wndCamera.h"
#include "editors/wndColorFader.h"

#include <QPlainTextEdit>

#include <functional>

namespace {

// Two projects open side by side in one engine folder, with the same sections under the same
// IDs: the fixture's on the active data folder "data", the one the engines play, and another
// on "data_1". An engine that gets a section of the other project changes a section of the
// played one, or one it does not have.
class TwoProjects : public EditorFixture
{
protected:
    TwoProjects()
    {
        // The second project gets its own data folder beside the fixture's, so the pool files it
        // lists are separate copies under "data_1".
        other->SetDataFolder(FolderItem(folder.path()).child(QStringLiteral("data_1")));
        for (classDemo *project : { demo.get(), other.get() }) {
            classSections &s = *project->sections;
            // Both tables start from the same counter, so their sections get equal IDs. The
            // expected blocks show 40 for the first section created, up to 45 for the custom one.
            s.lastsectionID = 40;
            // The second argument of Create ends up as the layer, as the expected blocks show:
            // "layer 0" here, through "layer 5" for the custom section. The times 0 and 2 become
            // "start 0" and "end 2".
            s.Create(classSections::ColorFader, 0, 0.0f, 2.0f);
            s.Create(classSections::Background, 1, 0.0f, 2.0f);
            s.Create(classSections::Camera, 2, 0.0f, 2.0f);
            s.Create(classSections::Image3D, 3, 0.0f, 2.0f);
            s.Create(classSections::Image2D, 4, 0.0f, 2.0f);
            s.Create(classSections::Custom, 5, 0.0f, 2.0f);
            // String 1 of the custom section is its element, which the custom pane's block carries
            // as its head "[efxText]".
            s.SetString(5, 1, QStringLiteral("efxText"));
            // Each project gets empty files of its own under its data folder, so the background,
            // camera and image editors find something to list and pick in either project.
            for (const char *path : { "pool/b.jpg", "pool/c.cam", "pool/p.pth" })
                EXPECT_TRUE(FolderFiles::put(FolderItem(project->GetDataFolder().absolutePath()
                                                        + u'/' + QLatin1String(path)),
                                             {}));
        }
        // Reading the sent frames here drops those made while building, so the first case sees
        // only its own.
        sent();
    }

    std::shared_ptr<classDemo> other = std::make_shared<classDemo>();
};

using Edit = std::function<void(const std::shared_ptr<classDemo> &project)>;

// An editor shown on the row of the project, worked, then closed.
Edit inEditor(std::function<SectionEditorWindow *()> instance,
              int row,
              std::function<void(const EditorDriver &)> act)
{
    // The closure copies the factory, row and action, so the same Edit can run once for each
    // project.
    return [=](const std::shared_ptr<classDemo> &project) {
        SectionEditorWindow *window = instance();
        // The window is opened on the given project. Waiting until it is exposed lets the key and
        // mouse events of the action reach its controls.
        window->init(project, row);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const EditorDriver editor { window };
        act(editor);
        window->close();
        // Delivering the deferred deletes destroys the closed window now, so the next edit gets a
        // window of its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
}

// The custom pane shown on the row of the project, worked, then parked.
Edit inPane(int row, std::function<void(cntCustom &)> act)
{
    return [=](const std::shared_ptr<classDemo> &project) {
        // A pane on the stack, shown before init and destroyed when the closure returns. Whatever
        // it wrote stays in the project's table.
        cntCustom pane;
        pane.show();
        pane.init(project, row);
        act(pane);
    };
}

TEST_F(TwoProjects, AnEditOfTheProjectTheEnginesDoNotPlayIsWrittenAndNotSent)
{
    // Pressing OK alone is enough for the camera and 3D image editors: the loop checks that the
    // row differs afterwards.
    const auto apply = [](const EditorDriver &e) { e.press("btnOK"); };
    // Fills %1 with the type, %2 with the ID and %3 with the layer, so head("camera", 42, 2) gives
    // "section::update::42::[camera]" followed by id 42, start 0, end 2, enabled 1 and layer 2.
    const auto head = [](const char *type, int id, int layer) {
        return QStringLiteral("section::update::%2::[%1]\r\nid %2\r\nstart 0\r\nend 2\r\nenabled "
                              "1\r\nlayer %3\r\n")
            .arg(QLatin1String(type))
            .arg(id)
            .arg(layer);
    };
    struct Case
    {
        const char *name;
        int row;
        Edit edit;
        // The only block expected, and only from the second run of the edit.
        QString sent; // by the played project's edit
    };
    const Case cases[] = {
        { "colour fader: Apply",
          0,
          inEditor([] { return wndColorFader::instance(); },
                   0,
                   [](const EditorDriver &e) {
                       e.keys("sldIniAlpha", { Qt::Key_End });
                       e.press("btnOK");
                   }),
          head("efxFader", 40, 0) + "blend ZERO ZERO\r\nparam 0 0 0 1 0 0 0 0\r\n" },
        { "background: Apply",
          1,
          inEditor([] { return wndBackground::instance(); },
                   1,
                   [](const EditorDriver &e) {
                       // Home picks the popup's first entry; the block shows it as
                       // data/pool/b.jpg.
                       e.keys("popGraphicFile", { Qt::Key_Home });
                       e.press("btnOK");
                   }),
          head("background", 41, 1) + "string data/pool/b.jpg\r\n" },
        { "camera: Apply",
          2,
          inEditor([] { return wndCamera::instance(); }, 2, apply),
          head("camera", 42, 2) + "freeCamera 0\r\nspline data/pool/c.cam\r\n" },
        { "3D image: Apply",
          3,
          inEditor([] { return wnd3DImage::instance(); }, 3, apply),
          head("image", 43, 3)
              + "alpha NEVER 0 0\r\nblend ZERO ZERO\r\nstring  data/pool/\r\nspline  "
                "data/pool/p.pth\r\n" },
        { "2D image: a change",
          4,
          inEditor([] { return wnd2DImage::instance(); },
                   4,
                   [](const EditorDriver &e) { e.keys("sldIniAlpha", { Qt::Key_Right }); }),
          head("image2D", 44, 4)
              + "alpha NEVER 0.01 0\r\nblend ZERO ZERO\r\nstring  data/pool/\r\nspline  "
                "data/pool/p.pth\r\n" },
        { "custom pane: Apply",
          5,
          inPane(5,
                 [](cntCustom &pane) {
                     auto *script = pane.findChild<QPlainTextEdit *>("txtSectionScript");
                     QTest::keyClicks(script, QStringLiteral("size 2"));
                     QTest::mouseClick(pane.findChild<QPushButton *>("btnOK"), Qt::LeftButton);
                 }),
          head("efxText", 45, 5) + "blend ZERO ZERO\r\nsize 2" },
        { "custom pane: a blend factor",
          5,
          inPane(5,
                 [](cntCustom &pane) {
                     // This runs on the same row after the Apply case. The "size 2" written there
                     // is still in the script, so it is part of this block too.
                     QTest::keyClick(pane.findChild<QWidget *>("mnuBlendEnd"), Qt::Key_End);
                 }),
          head("efxText", 45, 5) + "blend ZERO SRC_ALPHA_SATURATE\r\nsize 2" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before the edit, to show below that the other project's row did change.
        const SectionRow before = SectionRow::of(*other->sections, c.row);
        c.edit(other);
        // The other project's write sends nothing, though its row is different afterwards.
        EXPECT_EQ(sent(), QStringList());
        EXPECT_NE(SectionRow::of(*other->sections, c.row), before);

        // The same edit on the played project must send exactly the one expected block.
        c.edit(demo);
        EXPECT_EQ(sent(), QStringList({ c.sent }));
        // The same edit, written alike.
        EXPECT_EQ(SectionRow::of(*other->sections, c.row), SectionRow::of(sections(), c.row));
    }
}

} // namespace
