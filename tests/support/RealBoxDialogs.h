#pragma once

#include "platform/Dialogs.h"
#include "uikit/QtDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTimer>

#include <functional>

// Dialogs whose message boxes and questions are the program's real modal boxes, for tests of
// what goes on while a box waits for its user: its event loop runs the timers, notifiers and
// sockets. Two boxes may be open at once, the second from another source (a second engine that
// ended); a box asked for while two are open means that a box's own event came back from inside
// it: it is noted in `stacked` and not shown, so that the fault fails the test rather than
// stacking boxes until the stack overflows. Choosers answer nothing; contextual menus answer
// `menuChoice`. For tests that link the windows.
class RealBoxDialogs final : public Dialogs
{
public:
    // Each box closes itself, as if its user pressed Escape, after closeAfterMs; a negative
    // time leaves closing it to the test.
    explicit RealBoxDialogs(int closeAfterMs = -1)
        : m_closeAfterMs(closeAfterMs)
    {
        Dialogs::install(this);
    }
    ~RealBoxDialogs() override { Dialogs::install(nullptr); }

    // Every message and question asked for, in order.
    QStringList shown;
    // Those asked for while two boxes were open.
    QStringList stacked;
    // The index chosen from a contextual menu's items; none when empty.
    std::function<int(const QStringList &items)> menuChoice;

    bool isOpen() const { return m_open > 0; }

    void beep() override { }
    void showMessage(const QString &message) override
    {
        open(message, [&] { m_real.showMessage(message); });
    }
    Answer ask(const QString &question, Buttons buttons) override
    {
        Answer answer = buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
        open(question, [&] { answer = m_real.ask(question, buttons); });
        return answer;
    }
    QString chooseFileToOpen(const QString &, const QString &, const QStringList &) override
    {
        return {};
    }
    QString chooseFileToSave(const QString &) override { return {}; }
    QString chooseFolder(const QString &) override { return {}; }
    std::optional<quint32> chooseColor(const QString &, quint32) override { return {}; }
    int chooseMenuItem(const QStringList &items) override
    {
        const int chosen = menuChoice ? menuChoice(items) : -1;
        return chosen >= 0 && chosen < items.size() && items.at(chosen) != MenuSeparator ? chosen
                                                                                         : -1;
    }

private:
    void open(const QString &text, const std::function<void()> &show)
    {
        shown.append(text);
        if (m_open == 2) {
            stacked.append(text);
            return;
        }
        ++m_open;
        QTimer closer;
        closer.setSingleShot(true);
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                box->reject();
        });
        if (m_closeAfterMs >= 0)
            closer.start(m_closeAfterMs);
        show();
        --m_open;
    }

    QtDialogs m_real;
    int m_closeAfterMs;
    int m_open = 0;
};
