#pragma once

#include <QByteArray>
#include <QString>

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
    // "Play", "Pause", "Rewind" or "Fast Forward" for the codes "0" to "3", nothing otherwise.
    static std::optional<QString> stateText(const QByteArray &code);
};
