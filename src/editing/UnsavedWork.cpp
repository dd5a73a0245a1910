/*
 * Keeps one process-wide list of live UnsavedWork objects. Each adds itself when it is built and
 * removes itself when it is destroyed, so all and editing only ever return live windows, oldest
 * first. mayLose asks about the works it is given, one at a time, in list order.
 */
#include "UnsavedWork.h"

#include "platform/Dialogs.h"

namespace {

QList<UnsavedWork *> &registry()
{
    // A function-local static, built on first use.
    static QList<UnsavedWork *> works;
    return works;
}

} // namespace

UnsavedWork::UnsavedWork()
{
    registry().append(this);
}

UnsavedWork::~UnsavedWork()
{
    registry().removeOne(this);
}

QList<UnsavedWork *> UnsavedWork::all()
{
    return registry();
}

QList<UnsavedWork *> UnsavedWork::editing(const classDemo *project)
{
    QList<UnsavedWork *> works;
    for (UnsavedWork *work : registry()) {
        // A null project matches nothing, so editing(nullptr) returns an empty list.
        if (project && work->editedProject() == project)
            works.append(work);
    }
    return works;
}

bool UnsavedWork::mayLose(const QList<UnsavedWork *> &works, Moment moment)
{
    const QString before = moment == Moment::Quitting ? QStringLiteral("quitting")
        : moment == Moment::Closing                   ? QStringLiteral("closing")
                                    : QStringLiteral("showing another project's settings");
    for (UnsavedWork *work : works) {
        // A window may go while an earlier question waits.
        if (!registry().contains(work) || !work->holdsUnsavedWork())
            continue;
        switch (Dialogs::current().ask(
            QStringLiteral("Do you want to save the changes you made to %1 before %2?")
                .arg(work->unsavedWorkName(), before),
            Dialogs::Buttons::SaveDiscardCancel)) {
        case Dialogs::Answer::Save:
            // A failed save ends the questions at once: windows saved earlier stay saved, and
            // later ones are never asked about.
            if (!work->saveUnsavedWork())
                return false;
            break;
        case Dialogs::Answer::Discard:
            break;
        // Cancel, or any answer other than Save and Discard, stops at once.
        default:
            return false;
        }
    }
    return true;
}
