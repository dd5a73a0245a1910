#pragma once

#include "editing/TextAssetEditors.h"
#include "model/classDemo.h"
#include "support/FolderFiles.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A stand-in main window: what a text editor asks of the window that opened it.
class HostWindow final : public QWidget, public TextAssetHost
{
public:
    HostWindow(std::shared_ptr<classDemo> project, int *uploads)
        : m_project(std::move(project))
        , m_uploads(uploads)
    {
    }
    std::shared_ptr<classDemo> hostProject() const override { return m_project; }
    void UpdateSelectedSections() override { ++*m_uploads; }
    QObject *hostWindow() override { return this; }

private:
    std::shared_ptr<classDemo> m_project;
    int *m_uploads;
};

// A project whose pool folder and data folder lie in a folder of the test's own, with message
// boxes scripted, and the asset editor windows it opens, which go when the test ends.
class AssetEditorFixture : public testing::Test
{
protected:
    AssetEditorFixture()
    {
        demo->SetPoolFolder(FolderItem(folder.filePath(QStringLiteral("project/pool"))));
        demo->GetPoolFolder().createAsFolder();
        demo->SetDataFolder(FolderItem(folder.filePath(QStringLiteral("engine/data"))));
    }
    ~AssetEditorFixture() override
    {
        for (const QPointer<QWidget> &window : std::as_const(windows))
            delete window;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The pool file, or the data copy, at a pool-relative path.
    FolderItem pool(const QString &path) const
    {
        return FolderItem(demo->GetPoolFolder().absolutePath() + u'/' + path);
    }
    FolderItem data(const QString &path) const
    {
        return FolderItem(demo->GetDataFolder().absolutePath() + QStringLiteral("/pool/") + path);
    }
    static void put(const FolderItem &file, const QByteArray &bytes)
    {
        ASSERT_TRUE(FolderFiles::put(file, bytes)) << file.absolutePath().toStdString();
    }
    static QByteArray read(const FolderItem &file) { return FolderFiles::read(file); }

    // Shows the window in front and keeps it for deletion at the end of the test.
    template<typename T> T *inFront(T *window)
    {
        windows.append(window);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }
    // Whether the window is still there once the event loop could have let a closed one go.
    static bool stillOpen(const QPointer<QWidget> &window)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window && window->isVisible();
    }

    template<typename T> static T *control(const QWidget *window, const char *name)
    {
        T *found = window->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void press(const QWidget *window, const char *button)
    {
        QTest::mouseClick(control<QPushButton>(window, button), Qt::LeftButton);
    }
    // Keys and typing go where the keyboard focus is. What a key leaves for the next turn of
    // the event loop (a cell's Return commits then) is done before the next step.
    static void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
        QCoreApplication::sendPostedEvents();
    }
    static void type(const QString &text)
    {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClicks(focus, text);
    }

    // A grid's rows as "1|a|b / *2|c|d", its selected rows marked with "*".
    static std::string rows(const QTreeWidget *grid)
    {
        QStringList result;
        for (int row = 0; row < grid->topLevelItemCount(); ++row) {
            const QTreeWidgetItem *item = grid->topLevelItem(row);
            QStringList cells;
            for (int column = 0; column < grid->columnCount(); ++column)
                cells.append(item->text(column));
            result.append((item->isSelected() ? QStringLiteral("*") : QString())
                          + cells.join(u'|'));
        }
        return result.join(QStringLiteral(" / ")).toStdString();
    }
    // The grid's open cell as "row,column [selected text]", or "-".
    static std::string openCell(const QTreeWidget *grid)
    {
        const auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        if (!editor || editor->parentWidget() != grid->viewport())
            return "-";
        const QModelIndex cell = grid->indexAt(editor->geometry().center());
        return QStringLiteral("%1,%2 [%3]")
            .arg(cell.row())
            .arg(cell.column())
            .arg(editor->selectedText())
            .toStdString();
    }
    static void
    clickCell(QTreeWidget *grid, int row, int column, Qt::KeyboardModifiers modifiers = {})
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        ASSERT_TRUE(cell.isValid()) << row << "," << column;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, cell.center());
    }

    QTemporaryDir folder;
    std::shared_ptr<classDemo> demo = std::make_shared<classDemo>();
    ScriptedDialogs dialogs;
    QList<QPointer<QWidget>> windows;
};
