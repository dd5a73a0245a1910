#include "StandinShow.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <optional>

namespace {

// The value of a "key value" line of a block or control file, if the key is there.
std::optional<QString> valueOf(const QString &text, const QString &key)
{
    // CRLF comes before CR in the alternation, so a Windows line end splits once instead of
    // leaving empty lines.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString &line : lines) {
        // The key must be followed by a space, so "end" matches "end 4" but not "ending 4". The
        // first matching line wins, and its value is trimmed.
        if (line.startsWith(key + u' '))
            return line.mid(key.size() + 1).trimmed();
    }
    return std::nullopt;
}

} // namespace

StandinShow::StandinShow()
{
    m_clock.start();
}

void StandinShow::readControlFile(const QString &path)
{
    QFile file(path);
    // An unreadable file leaves the range, the loop flag and the current position as they were.
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = QString::fromUtf8(file.readAll());
    bool ok = false;
    if (const auto start = valueOf(text, QStringLiteral("demo_start"))) {
        const double value = start->toDouble(&ok);
        if (ok)
            m_start = value;
    }
    if (const auto end = valueOf(text, QStringLiteral("demo_end"))) {
        const double value = end->toDouble(&ok);
        if (ok)
            m_end = value;
    }
    if (const auto loop = valueOf(text, QStringLiteral("loop")))
        m_loop = *loop != QStringLiteral("0");
    // Run time starts again from demo_start once the control file is read.
    setPosition(m_start);
}

double StandinShow::runTime() const
{
    if (!m_playing)
        return m_anchor;
    // With start 0, end 20 and looping, anchor 18 plus 5 s elapsed gives 23, which wraps to
    // fmod(23, 20) = 3. Without looping it stays at 20. An empty or reversed range also stays at
    // the end, which keeps fmod from a zero divisor.
    const double position = m_anchor + double(m_clock.nsecsElapsed()) / 1e9;
    if (position <= m_end)
        return position;
    if (!m_loop || m_end <= m_start)
        return m_end;
    return m_start + std::fmod(position - m_start, m_end - m_start);
}

void StandinShow::setPosition(double seconds)
{
    m_anchor = seconds;
    m_clock.restart();
}

void StandinShow::execute(const QString &command)
{
    const QStringList parts = command.split(QStringLiteral("::"));
    const QString group = parts.value(0);
    const QString verb = parts.value(1);
    if (group == QStringLiteral("command")) {
        if (verb == QStringLiteral("play")) {
            // Freezing the current run time into the anchor first keeps time from jumping. On
            // play, paused time is not counted; on pause, the frozen value is the wrapped one.
            setPosition(runTime());
            m_playing = true;
        } else if (verb == QStringLiteral("pause")) {
            setPosition(runTime());
            m_playing = false;
        } else if (verb == QStringLiteral("restart")) {
            // Restart moves to the start but leaves play or pause as it was.
            setPosition(m_start);
        } else if (verb == QStringLiteral("startTime")) {
            // Only the range changes; the current time is not moved. A non-numeric value reads as
            // 0.
            m_start = parts.value(2).toDouble();
        } else if (verb == QStringLiteral("endTime")) {
            m_end = parts.value(2).toDouble();
        } else if (verb == QStringLiteral("currentTime")) {
            // The new time is not clamped to the range.
            setPosition(parts.value(2).toDouble());
        }
        return;
    }
    if (group != QStringLiteral("section"))
        return;
    // The payload of new and update is a whole block that may hold "::" itself.
    const qsizetype payloadAt = group.size() + 2 + verb.size() + 2;
    if (verb == QStringLiteral("new")) {
        // For "section::new::id 3\nstart 1", payloadAt is 7 + 2 + 3 + 2 = 14, so the block starts
        // at "id 3".
        const QString script = command.mid(payloadAt);
        // A block without an id is stored under -1. A new block with an ID already held replaces
        // that section.
        const int id = valueOf(script, QStringLiteral("id")).value_or(QStringLiteral("-1")).toInt();
        Section section;
        section.script = script;
        section.start = valueOf(script, QStringLiteral("start")).value_or(QString()).toDouble();
        section.end = valueOf(script, QStringLiteral("end")).value_or(QString()).toDouble();
        section.layer = valueOf(script, QStringLiteral("layer")).value_or(QString()).toDouble();
        // A missing key compares unequal to "0", so sections are enabled unless the block says
        // exactly "0".
        section.enabled = valueOf(script, QStringLiteral("enabled")) != QStringLiteral("0");
        m_sections.insert(id, section);
    } else if (verb == QStringLiteral("update")) {
        const int id = parts.value(2).toInt();
        // For "section::update::5::...", the block starts at 17 + 1 + 2 = 20, right after the ID
        // and its "::".
        const QString script = command.mid(payloadAt + parts.value(2).size() + 2);
        // An unknown ID creates a default section. Only the text changes; start, end, layer and
        // enabled keep their values and are not read from the new block.
        m_sections[id].script = script;
    } else if (verb == QStringLiteral("delete")) {
        // Deleting an ID that is not there does nothing.
        m_sections.remove(parts.value(2).toInt());
    } else if (verb == QStringLiteral("toggle")) {
        changeSections(parts.value(2), [](Section &s) { s.enabled = !s.enabled; });
    } else if (verb == QStringLiteral("setStartTime")) {
        const double t = parts.value(2).toDouble();
        // The time is the third part, and the comma-separated ID list is the fourth.
        changeSections(parts.value(3), [t](Section &s) { s.start = t; });
    } else if (verb == QStringLiteral("setEndTime")) {
        const double t = parts.value(2).toDouble();
        changeSections(parts.value(3), [t](Section &s) { s.end = t; });
    } else if (verb == QStringLiteral("setLayer")) {
        const double layer = parts.value(2).toDouble();
        changeSections(parts.value(3), [layer](Section &s) { s.layer = layer; });
    }
}

template<typename Change> void StandinShow::changeSections(const QString &ids, Change change)
{
    // "3,,7" changes sections 3 and 7: empty entries and IDs not in the map are skipped, and a
    // non-numeric entry reads as 0.
    for (const QString &id : ids.split(u',', Qt::SkipEmptyParts)) {
        auto it = m_sections.find(id.toInt());
        if (it != m_sections.end())
            change(*it);
    }
}
