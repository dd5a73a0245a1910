#pragma once

#include <QString>

#include <memory>
#include <optional>

class classConnector;

// One engine the editor controls: where it listens, its name, the figures of its last reply,
// and the connector through which its commands go. Each command method turns one editor
// action into the text of one engine command and queues it; none of them waits.
class classEngine
{
public:
    static constexpr int DefaultPort = 28000;

    classEngine();
    ~classEngine();
    classEngine(const classEngine &) = delete;
    classEngine &operator=(const classEngine &) = delete;

    QString IP = QStringLiteral("127.0.0.1");
    int Port = DefaultPort;
    std::unique_ptr<classConnector> myConnector;
    QString Name = QStringLiteral("Localhost");
    int fps = 0;
    QString state = QStringLiteral("Unknown");
    double runTime = 0.0;

    // Points the engine and its connector at another address; a port outside 1 to 65535 is
    // refused and nothing changes.
    bool setTarget(const QString &ip, int port);

    void Play();
    void Pause();
    void Restart();
    void SetStartTime(float t);
    void SetEndTime(float t);
    void ToggleSections(const QString &ids);
    // Queues a ping unless one is already waiting, so that an engine that stays down does
    // not collect a ping every half second for as long as it is away.
    void Ping();
    void setSectionsStartTime(const QString &ids, float t);
    void setSectionsEndTime(const QString &ids, float t);
    void setSectionLayer(const QString &ids, float layer);
    void createSection(const QString &script);
    void deleteSection(const QString &id);
    void updateSection(const QString &id, const QString &script);
    void setCurrentTime(float t);

    // Unless a connection is open: brings fps, state and runTime up to date from the
    // connector's last reply and starts the next exchange when frames wait and a retry is due.
    void serviceConnection();
    // Milliseconds until serviceConnection has an exchange to start; none while a connection
    // is open (its end is announced) or nothing waits.
    std::optional<qint64> msUntilService() const;

private:
    void send(const QString &command);
};
