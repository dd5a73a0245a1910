/*
 * Records the signals a classTimeline emits as text, in the order they arrive, so tests can
 * compare edit, selection, paste, drag and time-marker events with an expected list. The
 * constructor connects each signal to a lambda that formats it and appends it to events. take()
 * hands back what has gathered and empties the list, so each check sees only what happened since
 * the previous one.
 */
#pragma once

#include "timeline/classTimeline.h"

#include <QObject>
#include <QStringList>

// Stands in for the project window: records the timeline's signals, in order, as text.
class TimelineTestHost
{
public:
    explicit TimelineTestHost(classTimeline &timeline)
    {
        const auto record = [this](const QString &event) { events.append(event); };
        QObject::connect(&timeline, &classTimeline::EditSection, [record](int section) {
            record(QStringLiteral("EditSection(%1)").arg(section));
        });
        QObject::connect(&timeline, &classTimeline::SelectionCleared, [record] {
            record(QStringLiteral("SelectionCleared"));
        });
        QObject::connect(&timeline, &classTimeline::PasteSections, [record] {
            record(QStringLiteral("PasteSections"));
        });
        // AddSectionToSelection is overloaded, so qOverload<> picks the overload with no
        // arguments.
        QObject::connect(&timeline, qOverload<>(&classTimeline::AddSectionToSelection), [record] {
            record(QStringLiteral("AddSectionToSelection"));
        });
        QObject::connect(&timeline, &classTimeline::DragSections, [record] {
            record(QStringLiteral("DragSections"));
        });
        QObject::connect(&timeline, &classTimeline::SetStartTime, [record](float time) {
            record(QStringLiteral("SetStartTime(%1)").arg(time));
        });
        QObject::connect(&timeline, &classTimeline::SetEndTime, [record](float time) {
            record(QStringLiteral("SetEndTime(%1)").arg(time));
        });
    }

    // The events recorded since the last call.
    QStringList take() { return std::exchange(events, {}); }

    QStringList events;
};
