/*
 * Drives the camera editor, which chooses a camera file from the pool and a free-camera flag for
 * row 1. The table test stores a file name and a flag, opens the editor, reads its controls
 * through state() and acts. It then checks the stored row, the sent updates, whether the window is
 * open, and the messages and beeps recorded by the fixture's dialogs. A second test installs an
 * edit opener and checks that Edit hands over the chosen name only after the window is hidden. A
 * third checks the window's size limits and which controls stretch or move on resize.
 */
#include "EditorFixture.h"

#include "editors/wndCamera.h"

#include <QCheckBox>
#include <QLabel>

#include <functional>

namespace {

// A camera section after a colour fader; the editor works on row 1, ID 41.
class CameraEditor : public EditorFixture
{
protected:
    CameraEditor()
    {
        // Row 0 is a colour fader with parameter 1 at 0.5, and it must come out of every case
        // unchanged.
        sections().Create(classSections::ColorFader, 0, 0.0f, 2.0f);
        sections().SetParameter(0, 1, 0.5f);
        sections().Create(classSections::Camera, 1, 2.0f, 8.0f);
    }
    // Clears the opener installed by the Edit test, whose lambda captures that test's locals by
    // reference and must not be called after they are gone.
    ~CameraEditor() override { wndCamera::setEditOpener({}); }

    static constexpr int Row = 1;

    // The popup, the free-camera box, "Apply" and "Edit..." in one line.
    static QString state(const EditorDriver &e)
    {
        // For example, "- #-1 of 0 (off) | free on (off) | Apply off | Edit off" is a disabled
        // popup with no row, a ticked but disabled box, and both buttons off.
        const auto *box = e.get<QCheckBox>("chkFreeCamera");
        const auto onOff
            = [](bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); };
        return QStringLiteral("%1 | free %2%3 | Apply %4 | Edit %5")
            .arg(e.popup("popCameraFile"))
            .arg(onOff(box->isChecked()))
            .arg(box->isEnabled() ? QString() : QStringLiteral(" (off)"))
            .arg(onOff(e.get<QPushButton>("btnOK")->isEnabled()))
            .arg(onOff(e.get<QPushButton>("btnEdit")->isEnabled()));
    }

    static QString block(const char *freeCamera, const char *file)
    {
        // Row 1 is never hidden, so its blocks say enabled 1. freeCamera is the flag as text, "0"
        // or "1".
        return QStringLiteral("[camera]\r\nid 41\r\nstart 2\r\nend 8\r\nenabled 1\r\nlayer 1\r\n"
                              "freeCamera %1\r\nspline data/pool/%2\r\n")
            .arg(QLatin1String(freeCamera), QLatin1String(file));
    }

    // The text expected once when the pool holds no camera file.
    static inline const QString NoCameraMessage = QStringLiteral(
        "Cannot find a camera file in the Pool Folder\n\nPlease, create a camera file before.\n"
        "You can do this through the File > New > Camera menu");
};

TEST_F(CameraEditor, ApplyStoresTheFileAndTheFlagAndSendsTheSection)
{
    // a.pth is not a camera file, so the popup lists two rows: default.cam at 0 and fly.camera at
    // 1.
    const QStringList files
        = { "pool/cameras/default.cam", "pool/cameras/fly.camera", "pool/a.pth" };
    struct Update
    {
        const char *freeCamera;
        const char *file;
    };
    struct Case
    {
        const char *name;
        QStringList files; // below the data folder
        const char *stored; // string 1 before
        float flag; // parameter 1 before
        const char *loaded; // the controls after init
        std::function<void(const EditorDriver &)> act;
        const char *storedAfter;
        float flagAfter;
        QList<Update> updates;
        bool open;
        QStringList messages;
    };
    const auto apply = [](const EditorDriver &e) { e.press("btnOK"); };
    // clang-format off
    const Case cases[] = {
        { "a new section: the first file, no free camera", files, "", 0.0f,
          "cameras/default.cam #0 of 2 | free off | Apply on | Edit off", apply,
          "cameras/default.cam", 0.0f, { { "0", "cameras/default.cam" } }, true, {} },
        { "the stored file and flag; both changed", files, "cameras/fly.camera", 1.0f,
          "cameras/fly.camera #1 of 2 | free on | Apply on | Edit off",
          [](const EditorDriver &e) {
              // Clicking the box clears the stored flag of 1, and Up moves from fly.camera to
              // default.cam, so both values written are the first file and 0.
              QTest::mouseClick(e.get<QCheckBox>("chkFreeCamera"), Qt::LeftButton);
              e.keys("popCameraFile", { Qt::Key_Up });
              e.press("btnOK");
          },
          "cameras/default.cam", 0.0f, { { "0", "cameras/default.cam" } }, true, {} },
        { "any flag but 0 is a free camera, as the engine reads it", files, "cameras/fly.camera", 0.5f,
          "cameras/fly.camera #1 of 2 | free on | Apply on | Edit off", apply,
          "cameras/fly.camera", 1.0f, { { "1", "cameras/fly.camera" } }, true, {} },
        { "an unlisted file opens on no row, and Apply keeps it", files, "cameras/none.cam", -1.0f,
          "- #-1 of 2 | free on | Apply on | Edit off", apply,
          "cameras/none.cam", 1.0f, { { "1", "cameras/none.cam" } }, true, {} },
        { "an unlisted file is replaced by a row chosen", files, "cameras/none.cam", 0.0f,
          "- #-1 of 2 | free off | Apply on | Edit off",
          [](const EditorDriver &e) { e.keys("popCameraFile", { Qt::Key_End }); e.press("btnOK"); },
          "cameras/fly.camera", 0.0f, { { "0", "cameras/fly.camera" } }, true, {} },
        { "a folder named pool inside the pool is one of its folders",
          { "pool/a.cam", "pool/x/pool/a.cam" }, "x/pool/a.cam", 0.0f,
          "x/pool/a.cam #1 of 2 | free off | Apply on | Edit off", apply, "x/pool/a.cam", 0.0f,
          { { "0", "x/pool/a.cam" } }, true, {} },
        { "two Applies send twice", files, "cameras/default.cam", 0.0f,
          "cameras/default.cam #0 of 2 | free off | Apply on | Edit off",
          [](const EditorDriver &e) {
              // The first Apply sends flag 0. The click then ticks the box, and the second Apply
              // sends 1, which is what ends up stored.
              e.press("btnOK");
              QTest::mouseClick(e.get<QCheckBox>("chkFreeCamera"), Qt::LeftButton);
              e.press("btnOK");
          },
          "cameras/default.cam", 1.0f,
          { { "0", "cameras/default.cam" }, { "1", "cameras/default.cam" } }, true, {} },
        { "Return presses Apply", files, "cameras/default.cam", 0.0f,
          "cameras/default.cam #0 of 2 | free off | Apply on | Edit off",
          [](const EditorDriver &e) {
              // Down moves from default.cam to fly.camera, and Return on the window applies it.
              e.keys("popCameraFile", { Qt::Key_Down });
              QTest::keyClick(e.window, Qt::Key_Return);
          },
          "cameras/fly.camera", 0.0f, { { "0", "cameras/fly.camera" } }, true, {} },
        { "Close writes and sends nothing", files, "cameras/default.cam", 0.0f,
          "cameras/default.cam #0 of 2 | free off | Apply on | Edit off",
          [](const EditorDriver &e) {
              // The box change is dropped: Close writes nothing and leaves the flag at 0.
              QTest::mouseClick(e.get<QCheckBox>("chkFreeCamera"), Qt::LeftButton);
              e.press("btnCancel");
          },
          "cameras/default.cam", 0.0f, {}, false, {} },
        { "Escape writes and sends nothing", files, "cameras/default.cam", 0.0f,
          "cameras/default.cam #0 of 2 | free off | Apply on | Edit off",
          [](const EditorDriver &e) {
              e.keys("popCameraFile", { Qt::Key_Down });
              QTest::keyClick(e.window, Qt::Key_Escape);
          },
          "cameras/default.cam", 0.0f, {}, false, {} },
        { "without a camera file: said once, Return does nothing, Escape closes", { "pool/a.pth" },
          "old.cam", 0.0f, "- #-1 of 0 (off) | free on (off) | Apply off | Edit off",
          [](const EditorDriver &e) {
              // With Apply disabled, Return must leave the window open; only Escape then closes
              // it.
              QTest::keyClick(e.window, Qt::Key_Return);
              EXPECT_TRUE(e.window->isVisible());
              QTest::keyClick(e.window, Qt::Key_Escape);
          },
          "old.cam", 0.0f, {}, false, { NoCameraMessage } },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        layOut(c.files);
        sections().SetString(Row, 1, QString::fromUtf8(c.stored));
        // Parameter 1 holds the flag. expected.parameters[0] is that same parameter, just as
        // strings[0] is string 1.
        sections().SetParameter(Row, 1, c.flag);
        SectionRow expected = SectionRow::of(sections(), Row);
        expected.strings[0] = QString::fromUtf8(c.storedAfter);
        expected.parameters[0] = c.flagAfter;
        const SectionRow other = SectionRow::of(sections(), 0);
        // Clears the fixture's message log and beep count, so each case counts only its own.
        dialogs.messages.clear();
        dialogs.beeps = 0;
        sent();

        EditorDriver e = open(wndCamera::instance(), Row);
        EXPECT_EQ(state(e), QLatin1String(c.loaded));
        EXPECT_EQ(dialogs.messages, c.messages);
        // One beep per message: the no-camera case expects one message with one beep, and the
        // others expect none.
        EXPECT_EQ(dialogs.beeps, int(c.messages.size()));
        c.act(e);
        EXPECT_EQ(stillOpen(e), c.open);
        // Checked again after the act, so a message repeated by Return or Escape would show up.
        EXPECT_EQ(dialogs.messages, c.messages);

        EXPECT_EQ(SectionRow::of(sections(), Row), expected);
        EXPECT_EQ(SectionRow::of(sections(), 0), other);
        QStringList updates;
        for (const Update &u : c.updates)
            updates.append(update(Row, block(u.freeCamera, u.file)));
        EXPECT_EQ(sent(), updates);
    }
}

TEST_F(CameraEditor, EditHandsTheChosenFileToTheKeyPointEditorOnceTheWindowIsClosed)
{
    // What the opener saw: the project, the camera name, and whether the camera window was visible
    // at that moment.
    struct Opened
    {
        std::shared_ptr<classDemo> project;
        QString cameraName;
        bool cameraWindowVisible;
    };
    QList<Opened> opened;
    QPointer<wndCamera> window;
    wndCamera::setEditOpener([&](std::shared_ptr<classDemo> project, QString cameraName) {
        // The QPointer reads null once the window is deleted, so a deleted window counts as not
        // visible.
        opened.append({ std::move(project), std::move(cameraName), window && window->isVisible() });
    });

    // The first opening has only a path file, so Edit is off and Escape closes the window without
    // calling the opener.
    put({ "pool/a.pth" });
    window = wndCamera::instance();
    EditorDriver e = open(window, Row);
    EXPECT_EQ(state(e), QLatin1String("- #-1 of 0 (off) | free on (off) | Apply off | Edit off"));
    QTest::keyClick(e.window, Qt::Key_Escape);
    EXPECT_FALSE(stillOpen(e));

    put({ "pool/cameras/default.cam", "pool/cameras/fly.camera" });
    // Fetched again after the window was closed; the callback reads whichever window this pointer
    // now holds.
    window = wndCamera::instance();
    e = open(window, Row);
    EXPECT_EQ(state(e),
              QLatin1String("cameras/default.cam #0 of 2 | free off | Apply on | Edit on"));
    e.keys("popCameraFile", { Qt::Key_Down });
    // Choosing fly.camera alone calls nothing; only Edit does.
    EXPECT_TRUE(opened.isEmpty());
    e.press("btnEdit");
    EXPECT_FALSE(stillOpen(e));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].project, demo);
    EXPECT_EQ(opened[0].cameraName, QLatin1String("cameras/fly.camera"));
    // False here means the window was already hidden when the opener ran, as the test name
    // requires.
    EXPECT_FALSE(opened[0].cameraWindowVisible);
    // Edit writes no update.
    EXPECT_EQ(sent(), QStringList());
}

TEST_F(CameraEditor, OpensAtItsMinimumWithTheControlsFollowingTheirEdges)
{
    put({ "pool/default.cam" });
    // asked is the size requested and size is what the window ends up with; the rectangles are the
    // controls' geometries.
    struct Case
    {
        QSize asked;
        QSize size;
        QRect popup, apply, close, free, edit, label;
    };
    // 640 x 250 is the minimum, so 300 x 100 is raised to it and 900 x 400 keeps a height of 250.
    // At width 900 the popup grows by 260 to 783, while Apply and the free-camera box move right
    // by 260. Close, Edit and the label keep their places.
    const Case cases[] = {
        { QSize(),
          QSize(640, 250),
          QRect(101, 42, 523, 17),
          QRect(555, 210, 69, 20),
          QRect(140, 210, 69, 20),
          QRect(519, 14, 100, 20),
          QRect(18, 210, 69, 20),
          QRect(-9, 42, 100, 20) },
        { QSize(900, 400),
          QSize(900, 250),
          QRect(101, 42, 783, 17),
          QRect(815, 210, 69, 20),
          QRect(140, 210, 69, 20),
          QRect(779, 14, 100, 20),
          QRect(18, 210, 69, 20),
          QRect(-9, 42, 100, 20) },
        { QSize(300, 100),
          QSize(640, 250),
          QRect(101, 42, 523, 17),
          QRect(555, 210, 69, 20),
          QRect(140, 210, 69, 20),
          QRect(519, 14, 100, 20),
          QRect(18, 210, 69, 20),
          QRect(-9, 42, 100, 20) },
    };
    EditorDriver e = open(wndCamera::instance(), Row);
    EXPECT_EQ(e.window->windowTitle(), QLatin1String("Camera"));
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.asked.width() << " x " << c.asked.height());
        // An invalid asked size checks the window as it opened, before any resize.
        if (c.asked.isValid())
            e.window->resize(c.asked);
        EXPECT_EQ(e.window->size(), c.size);
        EXPECT_EQ(e.get<QWidget>("popCameraFile")->geometry(), c.popup);
        EXPECT_EQ(e.get<QWidget>("btnOK")->geometry(), c.apply);
        EXPECT_EQ(e.get<QWidget>("btnCancel")->geometry(), c.close);
        EXPECT_EQ(e.get<QWidget>("chkFreeCamera")->geometry(), c.free);
        EXPECT_EQ(e.get<QWidget>("btnEdit")->geometry(), c.edit);
        EXPECT_EQ(e.get<QWidget>("StaticText7")->geometry(), c.label);
    }
    stillOpen(e);
}

} // namespace
