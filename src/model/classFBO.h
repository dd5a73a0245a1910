#pragma once

#include <QString>

// One off-screen render target of a project: the three texts that the Video Settings window
// shows, the project file stores and the graphics file hands to the engine. The program never
// interprets them, so they stay texts.
struct classFBO
{
    QString width;
    QString height;
    QString format;

    bool operator==(const classFBO &other) const = default;
};
