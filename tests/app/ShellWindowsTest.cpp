/*
 * Tests the application shell: the version text, the splash screen, the Help links read from
 * settings files, the About and Preferences windows, the trace and engine windows, the title-bar
 * buttons of fixed-size windows, and Quit. Tests that need the application object build a TestApp,
 * register the menu handlers and then dispatch menu items by name through MenuRouter. They then
 * check the one window each item shows. HelpPages gives each test its own defaults and
 * user-settings folders. It also swaps the desktop URL opener for one that records each URL and
 * reports success or failure as the test chooses.
 */
#include "app/App.h"
#include "app/HelpLinks.h"
#include "app/wndAbout.h"
#include "app/wndLoadingScreen.h"
#include "app/wndPreferences.h"
#include "editors/wndColorFader.h"
#include "enginewindows/wndAddEditEngine.h"
#include "enginewindows/wndDirectCommand.h"
#include "enginewindows/wndEnginesManager.h"
#include "support/EnvironmentGuard.h"
#include "settings/wndDemoSettings.h"
#include "support/ScriptedDialogs.h"
#include "support/TrapFifo.h"
#include "timeline/wndElementSubdivide.h"
#include "timeline/wndTools.h"
#include "trace/DebugTrace.h"
#include "tracewindows/wndTrace.h"
#include "uikit/DesktopServices.h"
#include "uikit/MenuRouter.h"
#include "uikit/mnuMain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The five numbers are joined by dots with no padding or trimming, so zeros and large numbers
// appear as they are.
TEST(AppVersion, FiveNumbersJoinedByDots)
{
    struct Case
    {
        int major, minor, bug, stage, nonRelease;
        const char *text;
    };
    const Case cases[] = {
        { 2, 0, 1, 3, 0, "2.0.1.3.0" },
        { 0, 0, 0, 0, 0, "0.0.0.0.0" },
        { 10, 20, 300, 1, 4000, "10.20.300.1.4000" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(App::versionText(c.major, c.minor, c.bug, c.stage, c.nonRelease),
                  QLatin1String(c.text));
    }
}

// The application object of a test, destroyed with the test.
struct TestApp
{
    // Deleting the application object when the test ends keeps its menu handlers and windows from
    // reaching later tests.
    TestApp() { app = new App; }
    ~TestApp() { delete app; }
    App *app;
};

TEST(AppVersion, EmptyUntilTheOpenEvent)
{
    TestApp test;
    EXPECT_TRUE(test.app->applicationVersion.isEmpty());
    test.app->Event_Open();
    // Five numbers joined by dots give exactly four dots.
    EXPECT_EQ(test.app->applicationVersion.count(QLatin1Char('.')), 4);
    EXPECT_TRUE(test.app->applicationName.startsWith(QLatin1String("Lumivox ")));
}

TEST(Splash, ShowsBothVersionTextsAndClosesAfterItsTimer)
{
    TestApp test;
    test.app->Event_Open();
    QElapsedTimer clock;
    clock.start();
    wndLoadingScreen &splash = wndLoadingScreen::instance();
    EXPECT_TRUE(splash.isVisible());
    EXPECT_EQ(splash.size(), QSize(640, 480));
    EXPECT_EQ(splash.windowTitle(), QLatin1String("Loading Lumivox"));
    EXPECT_EQ(splash.applicationVersionText(),
              QStringLiteral("Version ") + test.app->applicationVersion);
    EXPECT_TRUE(splash.versionText().startsWith(QLatin1String("Version ")));
    // Longer than the eight characters of "Version ", so a version follows the word.
    EXPECT_GT(splash.versionText().size(), 8);

    QSignalSpy closed(&splash, &wndLoadingScreen::closedByTimer);
    // Waits up to five seconds for the timer to close the splash, which must not happen before
    // CloseAfterMs.
    ASSERT_TRUE(closed.wait(5000));
    EXPECT_GE(clock.elapsed(), wndLoadingScreen::CloseAfterMs);
    EXPECT_EQ(closed.count(), 1);
    // Polled, because the splash can go later in the event loop than its closing signal.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !wndLoadingScreen::exists(); }));
}

TEST(Splash, WithoutTheApplicationObjectTheVersionLabelShowsVersionAlone)
{
    wndLoadingScreen &splash = wndLoadingScreen::instance();
    // With no application object there is no version, and only the word and its space remain.
    EXPECT_EQ(splash.applicationVersionText(), QLatin1String("Version "));
    splash.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !wndLoadingScreen::exists(); }));
}

// Help pages from a defaults file of the test's own and the user's settings in test mode.
class HelpPages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A user settings folder of this test's own: test programs run side by side.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, userConfig.path());
        // The QSettings path and the standard configuration variable both point at this test's
        // folder, so no real user settings are read or written.
        qputenv("XDG_CONFIG_HOME", userConfig.path().toUtf8());
        // The resources variable points the program at a folder where this test writes its own
        // defaults file.
        qputenv("LUMIVOX_RESOURCES", resources.path().toUtf8());
        QSettings defaults(resources.filePath(QStringLiteral("lumivox-defaults.ini")),
                           QSettings::IniFormat);
        defaults.setValue(QStringLiteral("Help/SiteAddress"), QStringLiteral("https://maker.test"));
        defaults.setValue(QStringLiteral("Help/TrackerAddress"),
                          QStringLiteral("https://tracker.test"));
        defaults.setValue(QStringLiteral("Help/TrackerAccount"), QStringLiteral("qlxvbnmt"));
        // Written to disk before any code under test reads it.
        defaults.sync();
        // The opener records every URL and reports browserOpens as its result, which lets a test
        // act as if no browser opened the page.
        DesktopServices::setOpener([this](const QUrl &url) {
            opened.append(url);
            return browserOpens;
        });
    }
    // Clears this fixture's opener so that no later test records into a list that no longer
    // exists.
    void TearDown() override { DesktopServices::setOpener({}); }

    QString userSettingsFile() const
    {
        return userConfig.filePath(QStringLiteral("Lumivox/Lumivox.ini"));
    }

    // Members are destroyed in reverse order, so the folders go first and the guards then restore
    // both environment variables.
    EnvironmentGuard resourcesGuard { "LUMIVOX_RESOURCES" };
    EnvironmentGuard configGuard { "XDG_CONFIG_HOME" };
    QTemporaryDir resources;
    QTemporaryDir userConfig;
    QList<QUrl> opened;
    bool browserOpens = true;
};

// Online help is the site address with a page query, the home page is the bare site address, and
// the tracker is its login page with the account as both username and password.
TEST_F(HelpPages, TheMenuOpensTheThreePagesFromTheSettings)
{
    TestApp test;
    test.app->_ApplicationAddMenuHandlers();
    for (const char *item : { "HelpOnlineHelp", "HelpZelmorHomePage", "HelpDefectTrackingSystem" })
        MenuRouter::instance().dispatch(QLatin1String(item));
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[0].toString(), QLatin1String("https://maker.test/index.php?pageID=54"));
    EXPECT_EQ(opened[1].toString(), QLatin1String("https://maker.test"));
    EXPECT_EQ(opened[2].toString(QUrl::RemoveQuery),
              QLatin1String("https://tracker.test/mantis/login.php"));
    const auto items = QUrlQuery(opened[2]).queryItems();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0], qMakePair(QStringLiteral("username"), QStringLiteral("qlxvbnmt")));
    EXPECT_EQ(items[1], qMakePair(QStringLiteral("password"), QStringLiteral("qlxvbnmt")));
}

TEST_F(HelpPages, WithoutABrowserEachPageIsNamedInAMessage)
{
    TestApp test;
    test.app->_ApplicationAddMenuHandlers();
    // The three Help items and the About window's button.
    const std::unique_ptr<wndAbout> about(&wndAbout::instance());
    auto *visitWebsite = about->findChild<QPushButton *>(QStringLiteral("PushButton1"));
    ScriptedDialogs dialogs;
    for (bool browser : { true, false }) {
        SCOPED_TRACE(browser);
        browserOpens = browser;
        opened.clear();
        dialogs.messages.clear();
        for (const char *item :
             { "HelpOnlineHelp", "HelpZelmorHomePage", "HelpDefectTrackingSystem" })
            MenuRouter::instance().dispatch(QLatin1String(item));
        QTest::mouseClick(visitWebsite, Qt::LeftButton);
        // The three Help items and the About button each try one URL in both rounds.
        ASSERT_EQ(opened.size(), 4);
        if (browser) {
            EXPECT_TRUE(dialogs.messages.isEmpty());
            continue;
        }
        // When the opener fails, each of the four attempts gives one message and one beep, the
        // message ending with the URL it could not open.
        ASSERT_EQ(dialogs.messages.size(), 4);
        EXPECT_EQ(dialogs.beeps, 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(dialogs.messages[i].startsWith(QLatin1String("No web browser")))
                << qPrintable(dialogs.messages[i]);
            EXPECT_TRUE(dialogs.messages[i].endsWith(opened[i].toString()))
                << qPrintable(dialogs.messages[i]);
        }
    }
}

TEST_F(HelpPages, TheUsersSettingsComeFirstAndTheQueryIsEncoded)
{
    QSettings user(QSettings::IniFormat,
                   QSettings::UserScope,
                   QStringLiteral("Lumivox"),
                   QStringLiteral("Lumivox"));
    // A value in the user's settings overrides the defaults file's.
    user.setValue(QStringLiteral("Help/TrackerAddress"), QStringLiteral("https://other.test"));
    user.setValue(QStringLiteral("Help/TrackerAccount"), QStringLiteral("a&b=c d"));
    user.sync();
    const QUrl tracker = HelpLinks::defectTracker();
    EXPECT_EQ(tracker.host(), QLatin1String("other.test"));
    // The account's ampersand, equals sign and space are encoded in the query and decode back to
    // the same text, so the query still has exactly two items.
    EXPECT_EQ(QUrlQuery(tracker).queryItemValue(QStringLiteral("username"), QUrl::FullyDecoded),
              QLatin1String("a&b=c d"));
    EXPECT_EQ(QUrlQuery(tracker).queryItems().size(), 2);

    // An empty account leaves the tracker link with no query at all.
    user.setValue(QStringLiteral("Help/TrackerAccount"), QString());
    user.sync();
    EXPECT_FALSE(HelpLinks::defectTracker().hasQuery());
}

// A file written by hand, in the forms QSettings reads.
TEST_F(HelpPages, AUserSettingsFileIsReadAsQSettingsReadsIt)
{
    struct Case
    {
        const char *name;
        QByteArray text;
        QString account;
    };
    // Spaces around the equals sign and a trailing semicolon comment are dropped, a quoted value
    // keeps its escaped quotes and backslash, and a byte order mark is skipped. A commented header
    // and other sections are ignored while a header with spaces inside its brackets counts as
    // Help, and a lone carriage return ends a line.
    const Case cases[] = {
        { "blanks, a comment, CR LF", "[Help]\r\nTrackerAccount = me ; my account\r\n", "me" },
        { "quoted, a byte order mark",
          "\xEF\xBB\xBF[Help]\nTrackerAccount=\" \\\"q\\\" ; \\\\ \"\n",
          " \"q\" ; \\ " },
        { "other sections and comments",
          ";[Help]\n[Other]\nTrackerAccount=other\n[ Help ]\n; TrackerAccount=no\n"
          "TrackerAccount=yes\n[Last]\n",
          "yes" },
        { "a line end alone", "[Help]\rTrackerAccount=cr\r", "cr" },
    };
    ASSERT_TRUE(QDir().mkpath(userConfig.filePath(QStringLiteral("Lumivox"))));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(userSettingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        file.close();
        const QUrl tracker = HelpLinks::defectTracker();
        // No case sets the tracker address, so the host always comes from the defaults file.
        EXPECT_EQ(tracker.host(), QLatin1String("tracker.test"));
        EXPECT_EQ(QUrlQuery(tracker).queryItemValue(QStringLiteral("username"), QUrl::FullyDecoded),
                  c.account);
    }
}

// What is found at the user's settings file but is not a file of settings is not read, and
// does not hold the Help menu: the defaults serve, and the trace log says why.
TEST_F(HelpPages, AUserSettingsFileThatIsNotReadGivesTheDefaultsAndAWarning)
{
    ASSERT_TRUE(QDir().mkpath(userConfig.filePath(QStringLiteral("Lumivox"))));
    const QString path = userSettingsFile();
    std::unique_ptr<TrapFifo> pipe;
    struct Case
    {
        const char *name;
        std::function<void()> make;
        const char *why;
    };
    // The three cases are a named pipe, a sparse file of 2 GB past the 1 MB limit the warning
    // names, and a folder, each at the settings file's path.
    const Case cases[] = {
        { "a pipe",
          [&] {
              pipe = std::make_unique<TrapFifo>(path);
              ASSERT_TRUE(pipe->made());
          },
          "pipe" },
        { "a sparse file of 2 GB",
          [&] {
              QFile file(path);
              ASSERT_TRUE(file.open(QIODevice::WriteOnly));
              ASSERT_TRUE(file.resize(qint64(2) * 1024 * 1024 * 1024));
          },
          "larger than 1 MB" },
        { "a folder", [&] { ASSERT_TRUE(QDir().mkdir(path)); }, "folder" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous case left at the path, whether a file, a folder or the pipe,
        // before making the next one.
        QFile::remove(path);
        QDir().rmdir(path);
        pipe.reset();
        c.make();
        // Counted before the read, so exactly one new warning can be expected from it.
        const qsizetype entries = DebugTrace::traceLog().size();
        // The home page still comes from the defaults.
        EXPECT_EQ(HelpLinks::homePage().toString(), QLatin1String("https://maker.test"));
        ASSERT_EQ(DebugTrace::traceLog().size(), entries + 1);
        const DebugTrace::TraceEntry &entry = DebugTrace::traceLog().last();
        EXPECT_EQ(entry.level, QStringLiteral("Warning"));
        EXPECT_TRUE(entry.message.contains(path)) << entry.message.toStdString();
        EXPECT_TRUE(entry.message.contains(QLatin1String(c.why))) << entry.message.toStdString();
        if (pipe) {
            EXPECT_FALSE(pipe->releasedAReader());
        }
    }
}

TEST_F(HelpPages, AboutShowsOneWindowThatAClickOnItsBackgroundCloses)
{
    TestApp test;
    test.app->Event_Open();
    test.app->_ApplicationAddMenuHandlers();
    // The second dispatch must reuse the window the first one showed.
    MenuRouter::instance().dispatch(QStringLiteral("mnuAppleAboutLumivox"));
    wndAbout *about = &wndAbout::instance();
    MenuRouter::instance().dispatch(QStringLiteral("mnuAppleAboutLumivox"));
    EXPECT_EQ(&wndAbout::instance(), about);
    ASSERT_TRUE(about->isVisible());
    EXPECT_EQ(about->windowTitle(), QLatin1String("About Lumivox"));
    EXPECT_EQ(about->applicationVersionText(),
              QStringLiteral("Version ") + test.app->applicationVersion);
    EXPECT_TRUE(about->creditsText().startsWith(QLatin1String("Editor Programming\n")));
    EXPECT_TRUE(about->creditsText().contains(QLatin1String("\n\nEngine Programming\n")));
    EXPECT_TRUE(about->creditsText().contains(QLatin1String("\n\nGeneral Testing\n")));

    // The button opens the home page and leaves the About window open.
    QTest::mouseClick(about->findChild<QPushButton *>(QStringLiteral("PushButton1")),
                      Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toString(), QLatin1String("https://maker.test"));
    EXPECT_TRUE(about->isVisible());

    // The guard turns null if the click deletes the window rather than just hiding it, and either
    // outcome passes.
    QPointer<wndAbout> guard(about);
    QTest::mouseClick(about, Qt::LeftButton, {}, QPoint(400, 300));
    EXPECT_FALSE(guard && guard->isVisible());
}

TEST(DebugTraceMenu, OpensTheOneTraceWindowFromTheApplicationObject)
{
    TestApp test;
    test.app->_ApplicationAddMenuHandlers();
    // Collects the trace windows among the top-level widgets, so a second window would be counted.
    const auto traceWindows = [] {
        QList<wndTrace *> found;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *trace = qobject_cast<wndTrace *>(window))
                found.append(trace);
        }
        return found;
    };
    ASSERT_TRUE(traceWindows().isEmpty());
    // Dispatched twice; only one trace window may result.
    MenuRouter::instance().dispatch(QStringLiteral("WindowDebugTrace"));
    MenuRouter::instance().dispatch(QStringLiteral("WindowDebugTrace"));
    const QList<wndTrace *> opened = traceWindows();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0]->isVisible());
    delete opened[0];
}

TEST(EngineWindows, BothItemsAreEnabledAndEachShowsOneWindowHoweverOftenChosen)
{
    TestApp test;
    test.app->_ApplicationAddMenuHandlers();
    // Menu enabling is brought up to date before the items are checked.
    MenuRouter::instance().updateEnabling();
    struct Case
    {
        const char *item;
        std::function<QWidget *()> shared;
        const char *title;
    };
    const Case cases[] = {
        { "EngineDirectCommand", [] { return wndDirectCommand::instance(); }, "Direct Command" },
        { "EngineEngineManager", [] { return wndEnginesManager::instance(); }, "Engines Manager" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_TRUE(mnuMain::instance().item(QLatin1String(c.item))->isEnabled());
        // The first dispatch must return false yet still make the shared window, which the next
        // line takes.
        EXPECT_FALSE(MenuRouter::instance().dispatch(QLatin1String(c.item)));
        QPointer<QWidget> first = c.shared();
        MenuRouter::instance().dispatch(QLatin1String(c.item));
        EXPECT_EQ(c.shared(), first.data());
        EXPECT_TRUE(first->isVisible());
        EXPECT_EQ(first->windowTitle(), QLatin1String(c.title));
        // Counts visible top-level windows with this title, so a duplicate window would make the
        // count 2.
        int shown = 0;
        for (const QWidget *window : QApplication::topLevelWidgets())
            shown += window->isVisible() && window->windowTitle() == QLatin1String(c.title);
        EXPECT_EQ(shown, 1);
        delete first;
    }
}

TEST(Preferences, ReturnAndEscapeCloseItLikeItsButtons)
{
    // Each key and each button gets a freshly shown window; the guard covers a window that is
    // deleted rather than hidden.
    for (Qt::Key key : { Qt::Key_Return, Qt::Key_Escape }) {
        SCOPED_TRACE(key);
        wndPreferences &preferences = wndPreferences::instance();
        preferences.show();
        ASSERT_TRUE(preferences.isVisible());
        EXPECT_EQ(preferences.windowTitle(), QLatin1String("Preferences"));
        QPointer<wndPreferences> guard(&preferences);
        QTest::keyClick(&preferences, key);
        EXPECT_FALSE(guard && guard->isVisible());
    }
    for (const char *button : { "btnOK", "btnCancel" }) {
        SCOPED_TRACE(button);
        wndPreferences &preferences = wndPreferences::instance();
        preferences.show();
        QPointer<wndPreferences> guard(&preferences);
        QTest::mouseClick(preferences.findChild<QPushButton *>(QLatin1String(button)),
                          Qt::LeftButton);
        EXPECT_FALSE(guard && guard->isVisible());
    }
}

// A window whose size is fixed offers the title-bar buttons its design names and no maximise
// button: without CustomizeWindowHint a window manager may add the buttons left unnamed.
TEST(FixedSizeWindows, HaveTheButtonsTheyNameAndNoMaximise)
{
    struct Case
    {
        const char *title;
        std::function<QWidget *()> make;
        bool minimise;
    };
    const Case cases[] = {
        { "Demo Settings", [] { return static_cast<QWidget *>(wndDemoSettings::instance()); }, true },
        { "Subdivide Element", [] { return static_cast<QWidget *>(wndElementSubdivide::instance()); },
          true },
        { "Tools", [] { return static_cast<QWidget *>(wndTools::instance()); }, false },
        { "Preferences", [] { return static_cast<QWidget *>(&wndPreferences::instance()); }, false },
        { "Add Demoengine", [] { return static_cast<QWidget *>(new wndAddEditEngine(nullptr)); },
          true },
        { "Color Fader Settings", [] { return static_cast<QWidget *>(wndColorFader::instance()); },
          true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        // Each window is owned and deleted after its case, including the shared instances.
        const std::unique_ptr<QWidget> window(c.make());
        EXPECT_EQ(window->windowTitle(), QLatin1String(c.title));
        // Equal minimum and maximum sizes make the window fixed in size.
        EXPECT_EQ(window->minimumSize(), window->maximumSize());
        const Qt::WindowFlags flags = window->windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), c.minimise);
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    }
}

TEST(Quit, EndsTheEventLoopWithExitCodeZero)
{
    TestApp test;
    test.app->_ApplicationAddMenuHandlers();
    // The quit is dispatched once the event loop runs; dispatching it earlier would leave nothing
    // for it to end.
    QTimer::singleShot(0, [] { MenuRouter::instance().dispatch(QStringLiteral("FileQuit")); });
    // The guard goes with the application object: fired after the test, it would end the modal
    // loops of the tests that follow at once.
    QTimer::singleShot(5000, test.app, [] { QCoreApplication::exit(7); });
    // Quit must end the loop with 0; a 7 means the guard ended it instead.
    EXPECT_EQ(QApplication::exec(), 0);
}

} // namespace
