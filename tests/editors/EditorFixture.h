#pragma once

#include "QStringPrinter.h"
#include "editors/SectionEditorWindow.h"
#include "engine/LinkTestSupport.h"
#include "model/Files.h"
#include "model/classDemo.h"
#include "support/FolderFiles.h"
#include "support/ScriptedDialogs.h"
#include "support/SectionRow.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// An editor window as the user meets it: its controls by name, worked by real events.
struct EditorDriver
{
    QPointer<QDialog> window;

    template<typename T> T *get(const char *name) const
    {
        T *found = window->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void press(const char *button) const
    {
        QTest::mouseClick(get<QPushButton>(button), Qt::LeftButton);
    }
    void keys(const char *control, std::initializer_list<Qt::Key> keys) const
    {
        for (Qt::Key key : keys)
            QTest::keyClick(get<QWidget>(control), key);
    }
    void repeat(const char *control, Qt::Key key, int times) const
    {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(get<QWidget>(control), key);
    }
    // A click on the control through the window system, as the mouse makes it.
    void click(const char *control) const
    {
        const QWidget *target = get<QWidget>(control);
        const QPoint centre = target->mapTo(window, target->rect().center());
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, centre);
    }
    // A popup as "<selected text> #<row> of <rows>", "-" for no selected row, and " (off)"
    // when it is disabled.
    QString popup(const char *name) const
    {
        const auto *p = get<QComboBox>(name);
        return QStringLiteral("%1 #%2 of %3%4")
            .arg(p->currentIndex() < 0 ? QStringLiteral("-") : p->currentText())
            .arg(p->currentIndex())
            .arg(p->count())
            .arg(p->isEnabled() ? QString() : QStringLiteral(" (off)"));
    }
};

// A project with a data folder of its own and the engine link aimed where nothing listens, so
// that every section update stays queued on engine 0 for the test to read. Message boxes and
// the colour picker are scripted.
class EditorFixture : public testing::Test
{
protected:
    EditorFixture()
    {
        demo->SetDataFolder(FolderItem(folder.path()).child(QStringLiteral("data")));
        demo->sections->lastsectionID = 40;
        initEnginesAway(demo);
    }
    ~EditorFixture() override { engines::release(); }

    classSections &sections() const { return *demo->sections; }

    // A data folder that holds exactly these files, empty.
    void layOut(const QStringList &paths) const
    {
        Files::deleteFolder(demo->GetDataFolder());
        put(paths);
    }

    // Empty files at these paths below the data folder.
    void put(const QStringList &paths) const
    {
        for (const QString &path : paths)
            ASSERT_TRUE(FolderFiles::put(
                FolderItem(demo->GetDataFolder().absolutePath() + u'/' + path), {}));
    }

    // The commands queued on engine 0 since the last call, pings left out.
    static QStringList sent() { return takeSentCommands(); }

    // The update command of a row: its ID and the block the test expects.
    QString update(int row, const QString &block) const
    {
        return QStringLiteral("section::update::%1::%2").arg(sections().GetID(row)).arg(block);
    }

    // Loads the row into the editor, which shows itself.
    EditorDriver open(SectionEditorWindow *window, int row) const
    {
        window->init(demo, row);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        return { window };
    }

    // Whether the editor is still open once the event loop could have let it go; it is gone
    // afterwards either way.
    static bool stillOpen(EditorDriver &editor)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const bool open = !editor.window.isNull();
        delete editor.window;
        return open;
    }

    // Turns the wheel over every enabled popup and slider of the window, in the window (made
    // active): while a control lacks the focus, a notch either way changes nothing, in the
    // control, the section table or the engines' queue, and its focus policy does not let the
    // window's wheel give it the focus; once it has the focus, a notch moves it. Returns the
    // names of the controls turned.
    QStringList turnTheWheelOverEachControl(QWidget *window) const
    {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        QList<QWidget *> controls;
        for (QComboBox *popup : window->findChildren<QComboBox *>())
            controls.append(popup);
        for (QSlider *slider : window->findChildren<QSlider *>())
            controls.append(slider);
        QStringList names;
        for (QWidget *control : controls) {
            if (!control->isEnabled())
                continue;
            names.append(control->objectName());
            SCOPED_TRACE(control->objectName().toStdString());
            // Strong focus: a policy with the wheel's bit would take the focus on the turn.
            EXPECT_EQ(control->focusPolicy(), Qt::StrongFocus);
            control->clearFocus();
            sent();
            const QString shown = shownValue(control);
            const classSections table = sections();
            for (int notches : { 1, -1 }) {
                turnWheel(control, notches);
                EXPECT_EQ(shownValue(control), shown);
            }
            EXPECT_TRUE(sections() == table);
            EXPECT_EQ(sent(), QStringList());

            control->setFocus();
            EXPECT_TRUE(control->hasFocus());
            turnWheel(control, -1);
            // At its end it moves the other way.
            if (shownValue(control) == shown)
                turnWheel(control, 1);
            EXPECT_NE(shownValue(control), shown);
            control->clearFocus();
        }
        return names;
    }

    QTemporaryDir folder;
    std::shared_ptr<classDemo> demo = std::make_shared<classDemo>();
    ScriptedDialogs dialogs;

private:
    static QString shownValue(const QWidget *control)
    {
        if (const auto *slider = qobject_cast<const QSlider *>(control))
            return QString::number(slider->value());
        const auto *popup = qobject_cast<const QComboBox *>(control);
        return QString::number(popup->currentIndex()) + u' ' + popup->currentText();
    }
    // Notches of the wheel (up for more than 0) over the middle of the control, the event that
    // the window hands to the widget under the mouse.
    static void turnWheel(QWidget *control, int notches)
    {
        const QPointF at = QRectF(control->rect()).center();
        QWheelEvent event(at,
                          control->mapToGlobal(at),
                          QPoint(),
                          QPoint(0, 120 * notches),
                          Qt::NoButton,
                          Qt::NoModifier,
                          Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(control, &event);
    }
};
