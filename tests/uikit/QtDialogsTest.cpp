#include "uikit/QtDialogs.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The contextual menu as the user sees it: separators are lines, and the index of a chosen item
// counts them, so that callers can name their items by position in the list they gave.
TEST(QtDialogs, MenuSeparatorsAreLinesAndKeepTheIndicesOfTheList)
{
    QtDialogs dialogs;
    const QStringList items { "Add...", "Edit...", Dialogs::MenuSeparator, "Delete" };
    QStringList shown;
    QTimer::singleShot(0, [&shown] {
        QMenu *menu = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *open = qobject_cast<QMenu *>(widget); open && open->isVisible())
                menu = open;
        }
        if (!menu) {
            // Not where it was looked for: closed, the test fails on its result.
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            return;
        }
        for (const QAction *action : menu->actions())
            shown.append(action->isSeparator() ? QStringLiteral("|") : action->text());
        menu->setActiveAction(menu->actions().last());
        QTest::keyClick(menu, Qt::Key_Return);
    });
    EXPECT_EQ(dialogs.chooseMenuItem(items), 3);
    EXPECT_EQ(shown, QStringList({ "Add...", "Edit...", "|", "Delete" }));
    EXPECT_EQ(dialogs.chooseMenuItem({}), -1) << "no empty menu waits for a click";
}

} // namespace
