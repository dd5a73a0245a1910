#include "QtDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>

namespace {

// Message boxes and questions carry the program's name; left empty, the window system would
// show the executable's.
constexpr QLatin1String BoxTitle("Lumivox");

// A box parented to a window opens above it, even above one that stays on top of the others.
QWidget *parentWindow()
{
    if (auto *window = qobject_cast<QWidget *>(Dialogs::parent()))
        return window;
    return QApplication::activeWindow();
}

// A box made on the heap: a window that goes while its box waits, as when its deferred deletion
// comes in the box's event loop, takes the box with it rather than freeing one on the stack.
QMessageBox *newBox(QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons keys)
{
    return new QMessageBox(icon, BoxTitle, text, keys, parentWindow());
}

} // namespace

void QtDialogs::beep()
{
    QApplication::beep();
}

void QtDialogs::showMessage(const QString &message)
{
    QPointer<QMessageBox> box = newBox(QMessageBox::NoIcon, message, QMessageBox::Ok);
    // Paths and addresses in a message can be copied.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->exec();
    delete box;
}

Dialogs::Answer QtDialogs::ask(const QString &question, Buttons buttons)
{
    const bool yesNo = buttons == Buttons::YesNo;
    QPointer<QMessageBox> box
        = newBox(QMessageBox::Question,
                 question,
                 yesNo ? QMessageBox::Yes | QMessageBox::No
                       : QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    if (!yesNo)
        box->setDefaultButton(QMessageBox::Save);
    // A box that went with its window was not answered.
    const int pressed = box->exec();
    delete box;
    if (yesNo)
        return pressed == QMessageBox::Yes ? Answer::Yes : Answer::No;
    switch (pressed) {
    case QMessageBox::Save:
        return Answer::Save;
    case QMessageBox::Discard:
        return Answer::Discard;
    default:
        return Answer::Cancel;
    }
}

QString QtDialogs::chooseFileToOpen(const QString &prompt,
                                    const QString &filterName,
                                    const QStringList &patterns)
{
    const QString filter = filterName + QStringLiteral(" (") + patterns.join(u' ') + u')';
    return QFileDialog::getOpenFileName(parentWindow(), prompt, QString(), filter);
}

QString QtDialogs::chooseFileToSave(const QString &suggestedName)
{
    return QFileDialog::getSaveFileName(parentWindow(), QString(), suggestedName);
}

QString QtDialogs::chooseFolder(const QString &prompt)
{
    return QFileDialog::getExistingDirectory(parentWindow(), prompt);
}

std::optional<quint32> QtDialogs::chooseColor(const QString &prompt, quint32 initial)
{
    const QColor chosen
        = QColorDialog::getColor(QColor::fromRgb(initial), parentWindow(), prompt);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen.rgb() & 0xFFFFFFu;
}

int QtDialogs::chooseMenuItem(const QStringList &items)
{
    QMenu menu;
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i) == MenuSeparator)
            menu.addSeparator();
        else
            menu.addAction(items.at(i))->setData(i);
    }
    // An empty menu would still open and wait for a click.
    if (menu.isEmpty())
        return -1;
    const QAction *chosen = menu.exec(QCursor::pos());
    return chosen ? chosen->data().toInt() : -1;
}
