#pragma once

#include "support/ScriptedDialogs.h"
#include "trace/DebugTrace.h"
#include "tracewindows/customListBox.h"
#include "tracewindows/wndTrace.h"
#include "tracewindows/wndTraceDetail.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

// The Debug Trace window on the offscreen platform, with scripted dialogs and a fixed clock.
// The trace log lives for the whole test program, so each test traces entries of its own
// under a token that the filter field can pick out.
class TraceWindowFixture : public ::testing::Test
{
protected:
    TraceWindowFixture()
    {
        DebugTrace::setTickSource([this] { return ticks; });
        token = QStringLiteral("tok%1q").arg(++tokens);
    }
    ~TraceWindowFixture() override
    {
        closeWindows();
        DebugTrace::setTickSource({});
    }

    wndTrace *open()
    {
        window = wndTrace::instance();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        return window;
    }
    customListBox *list() const { return window->lbxTrace(); }
    QLineEdit *filterField() const { return window->findChild<QLineEdit *>("txtFilter"); }
    QProgressBar *bar() const { return window->findChild<QProgressBar *>("pgrBarExport"); }

    // Traces a message that carries this test's token.
    void trace(const QString &message, int level)
    {
        DebugTrace::trace(token + QLatin1Char(' ') + message, level);
    }
    // Shows only this test's entries, typed into the field as a user would.
    void filterByToken() { QTest::keyClicks(filterField(), token); }

    // The centre of a displayed row's cell, in the list's viewport.
    QPoint cellCentre(int row, int column) const
    {
        return list()->visualRect(list()->model()->index(row, column)).center();
    }

    static QList<wndTraceDetail *> detailWindows()
    {
        QList<wndTraceDetail *> found;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *detail = qobject_cast<wndTraceDetail *>(widget))
                found.append(detail);
        }
        return found;
    }

    // Waits for the exports to end; the test fails when they do not.
    void waitForExports()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !window || !window->exportRunning(); }, 60000));
    }

    void closeWindows()
    {
        qDeleteAll(detailWindows());
        delete window;
    }

    ScriptedDialogs dialogs;
    QPointer<wndTrace> window;
    quint32 ticks = 150;
    QString token;
    static inline int tokens = 0;
};
