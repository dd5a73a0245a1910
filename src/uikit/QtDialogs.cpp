#include "QtDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>

#include <functional>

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

// Every box and chooser is made on the heap and waited for here: a window that goes while its
// dialog waits, as when its deferred deletion comes in the dialog's event loop, takes the dialog
// with it rather than freeing one on the stack. Gives the code the dialog ended with;
// `readAnswer` takes the answer of an accepted dialog before it is deleted. A dialog that went
// with its window was not answered: it ended rejected, and nothing is read from it.
int waitFor(QDialog *dialog, const std::function<void()> &readAnswer = {})
{
    const QPointer<QDialog> alive(dialog);
    const int code = dialog->exec();
    if (!alive)
        return QDialog::Rejected;
    if (code == QDialog::Accepted && readAnswer)
        readAnswer();
    delete dialog;
    return code;
}

QMessageBox *newBox(QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons keys)
{
    return new QMessageBox(icon, BoxTitle, text, keys, parentWindow());
}

// Set up as the toolkit's getOpenFileName, getSaveFileName and getExistingDirectory set up theirs;
// those keep their chooser on the stack.
QString chooseFile(const QString &caption,
                   const QString &start,
                   const QString &filter,
                   QFileDialog::FileMode mode,
                   QFileDialog::AcceptMode acceptMode,
                   QFileDialog::Options options = {})
{
    auto *chooser = new QFileDialog(parentWindow(), caption, start, filter);
    chooser->setFileMode(mode);
    chooser->setOptions(options);
    chooser->setSupportedSchemes({ QStringLiteral("file") });
    chooser->setAcceptMode(acceptMode);
    QString chosen;
    waitFor(chooser, [&] { chosen = chooser->selectedFiles().value(0); });
    return chosen;
}

} // namespace

void QtDialogs::beep()
{
    QApplication::beep();
}

void QtDialogs::showMessage(const QString &message)
{
    QMessageBox *box = newBox(QMessageBox::NoIcon, message, QMessageBox::Ok);
    // Paths and addresses in a message can be copied.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    waitFor(box);
}

Dialogs::Answer QtDialogs::ask(const QString &question, Buttons buttons)
{
    QMessageBox::StandardButtons keys;
    QMessageBox::StandardButton defaultKey = QMessageBox::NoButton;
    switch (buttons) {
    case Buttons::YesNo:
        keys = QMessageBox::Yes | QMessageBox::No;
        break;
    case Buttons::SaveDiscardCancel:
        keys = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
        defaultKey = QMessageBox::Cancel;
        break;
    case Buttons::ReplaceCancel:
        // The toolkit has no Replace button: Yes carries the word, so that the box's own
        // layout and keys still tell its buttons apart.
        keys = QMessageBox::Yes | QMessageBox::Cancel;
        defaultKey = QMessageBox::Cancel;
        break;
    }
    QMessageBox *box = newBox(QMessageBox::Question, question, keys);
    if (buttons == Buttons::ReplaceCancel)
        box->button(QMessageBox::Yes)->setText(QStringLiteral("Replace"));
    if (defaultKey != QMessageBox::NoButton)
        box->setDefaultButton(defaultKey);
    // A box that went with its window was not answered.
    switch (waitFor(box)) {
    case QMessageBox::Yes:
        return buttons == Buttons::YesNo ? Answer::Yes : Answer::Replace;
    case QMessageBox::Save:
        return Answer::Save;
    case QMessageBox::Discard:
        return Answer::Discard;
    default:
        return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
}

QString QtDialogs::chooseFileToOpen(const QString &prompt,
                                    const QString &filterName,
                                    const QStringList &patterns)
{
    const QString filter = filterName + QStringLiteral(" (") + patterns.join(u' ') + u')';
    return chooseFile(
        prompt, QString(), filter, QFileDialog::ExistingFile, QFileDialog::AcceptOpen);
}

QString QtDialogs::chooseFileToSave(const QString &suggestedName)
{
    return chooseFile(
        QString(), suggestedName, QString(), QFileDialog::AnyFile, QFileDialog::AcceptSave);
}

QString QtDialogs::chooseFolder(const QString &prompt)
{
    return chooseFile(prompt,
                      QString(),
                      QString(),
                      QFileDialog::Directory,
                      QFileDialog::AcceptOpen,
                      QFileDialog::ShowDirsOnly);
}

std::optional<quint32> QtDialogs::chooseColor(const QString &prompt, quint32 initial)
{
    auto *chooser = new QColorDialog(parentWindow());
    if (!prompt.isEmpty())
        chooser->setWindowTitle(prompt);
    chooser->setCurrentColor(QColor::fromRgb(initial));
    std::optional<quint32> chosen;
    waitFor(chooser, [&] { chosen = chooser->selectedColor().rgb() & 0xFFFFFFu; });
    return chosen;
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
