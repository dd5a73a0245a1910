#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Where an engine listens, read from what a person typed: a port field of its own, or a server
// text "host:port". A port is read leniently (the number the text begins with), and only a
// number from 1 to 65535 is one; anything else gives no port rather than a wrong one.
struct EngineAddress
{
    QString host;
    std::optional<quint16> port;

    // The host is the text before the first ':' (all of it when there is none); the port is
    // read from the text between the first and the second ':'.
    static EngineAddress fromServerText(const QString &text);
    static std::optional<quint16> portFromText(QStringView text);
};
