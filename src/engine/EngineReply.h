#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The figures an engine reports in its reply ("<id>::OK::<fps>::<state>::<run time>"), read
// the way the engine link reads them: missing fields are empty and read as 0, and a state code
// outside "0" to "3" leaves the engine's state as it was.
struct EngineReply
{
    bool accepted = false;
    int fps = 0;
    std::optional<QString> state;
    double runTime = 0.0;

    static EngineReply decode(const QByteArray &reply);
    // The reply's fields, split at each "::" (a lone ':' stays inside its field); a reply
    // without "::" is one field.
    static QList<QByteArray> fields(const QByteArray &reply);
    // Fields 1 to 3 joined by single blanks, the missing ones empty: what a person trying
    // commands by hand is shown of a reply (the id or first word, "OK", the frame rate).
    static QString headline(const QByteArray &reply);
    // "Play", "Pause", "Rewind" or "Fast Forward" for the codes "0" to "3", nothing otherwise.
    static std::optional<QString> stateText(const QByteArray &code);
    // Those states, in the order of their codes.
    static const QStringList &stateTexts();
};
