/*
 * Gives tests main windows on copies of the default project. SetUp copies the Engines folder into
 * a temporary application folder, replaces the copied engine with a shell script that exits at
 * once, and points LUMIVOX_APP_FOLDER there before the engines are set up. openProject copies the
 * Default Project into a folder of the given name, opens a wndTimeLine on it and brings it to the
 * front. TearDown deletes the remaining windows first and then releases the engines.
 */
#pragma once

#include "app/wndTimeLine.h"
#include "engine/LinkTestSupport.h"
#include "model/Files.h"
#include "support/EnvironmentGuard.h"
#include "support/ScriptedDialogs.h"
#include "uikit/MenuRouter.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// Main windows on copies of the default project, in an application folder of the test's own
// whose local engine starts nothing; the engines are aimed where nothing listens.
class MainWindowsOnCopies : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The copy goes into the temporary folder, so the engine rewrite below never touches the
        // real application folder.
        Files::CopyFileOrFolder(
            FolderItem(QCoreApplication::applicationDirPath() + QStringLiteral("/Engines")),
            FolderItem(appFolder.path()),
            QString());
        QFile engine(engineFolder() + QStringLiteral("/Marovin"));
        ASSERT_TRUE(engine.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Truncated first, so the copied engine's content is replaced by a script that exits with
        // 0.
        engine.write("#!/bin/sh\nexit 0\n");
        engine.close();
        qputenv("LUMIVOX_APP_FOLDER", appFolder.path().toUtf8());
        initEnginesAway(nullptr);
    }
    void TearDown() override
    {
        // A window deleted during the test is a null QPointer here, and deleting null does
        // nothing.
        qDeleteAll(windows);
        engines::release();
    }

    QString engineFolder() const { return appFolder.filePath(QStringLiteral("Engines/Marovin")); }
    // A main window, in front, on a copy of the default project in a folder of the name.
    wndTimeLine *openProject(const QString &name)
    {
        const QString folder = projects.filePath(name);
        QDir().mkpath(folder);
        // The destination exists before the copy, and the copy puts Default Project inside it,
        // which is the path that projectFile builds.
        Files::CopyFileOrFolder(FolderItem(engineFolder() + QStringLiteral("/Default Project")),
                                FolderItem(folder),
                                QString());
        auto *window = new wndTimeLine;
        windows.append(window);
        window->init();
        EXPECT_TRUE(window->LoadProject(projectFile(name)));
        toFront(window);
        return window;
    }
    FolderItem projectFile(const QString &name) const
    {
        return FolderItem(projects.filePath(name + QStringLiteral("/Default Project/Project.vqp")));
    }
    static void toFront(QWidget *window)
    {
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    static void choose(wndTimeLine *window, const char *item)
    {
        // It is brought to the front before dispatching, so the menu item is sent while this
        // window is the active one.
        toFront(window);
        MenuRouter::instance().dispatch(QString::fromLatin1(item));
    }

    EnvironmentGuard appFolderGuard { "LUMIVOX_APP_FOLDER" };
    QTemporaryDir appFolder;
    QTemporaryDir projects;
    ScriptedDialogs dialogs;
    QList<QPointer<wndTimeLine>> windows;
};
