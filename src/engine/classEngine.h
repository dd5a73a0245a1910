#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class classConnector;

// One engine the editor controls: where it listens, its name, the figures of its last reply,
// and the connector through which its commands go. Each command method turns one editor
// action into the text of one engine command and queues it; none of them waits.
// While the engine is silent its figures are those of an engine that has never answered, so
// that nobody is told that an engine plays when it has gone.
class classEngine : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultPort = 28000;
    // The state of an engine that has not answered.
    static inline const QString UnknownState = QStringLiteral("Unknown");

    classEngine();
    ~classEngine();
    classEngine(const classEngine &) = delete;
    classEngine &operator=(const classEngine &) = delete;

    QString IP = QStringLiteral("127.0.0.1");
    int Port = DefaultPort;
    std::unique_ptr<classConnector> myConnector;
    QString Name = QStringLiteral("Localhost");
    int fps = 0;
    QString state = UnknownState;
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
    // connector's last reply (or to those of an engine that has never answered, while it is
    // silent) and starts the next exchange when frames wait and a retry is due.
    void serviceConnection();
    // Milliseconds until serviceConnection has an exchange to start; none while a connection
    // is open (its end is announced) or nothing waits.
    std::optional<qint64> msUntilService() const;

signals:
    // fps, state or runTime changed.
    void figuresChanged();

private:
    void send(const QString &command);
    void takeFigures();
    // One line in the trace log about this engine's answering, naming the engine and where it
    // listens.
    void traceAnswering(const QString &what, int level) const;
};
