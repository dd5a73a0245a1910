#pragma once

#include <QTest>
#include <QWidget>

// Shows a window in front, as the menu command does, and waits until it is.
inline bool bringToFront(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// Types the text key by key; a character beyond ASCII comes as the text of a key Qt Test
// has no code for, as from a keyboard layout that has it.
inline void type(QWidget *field, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(field, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), {});
    }
}

// Replaces a text field's whole text by typing, as a user would.
inline void retype(QWidget *field, const QString &text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    type(field, text);
}
