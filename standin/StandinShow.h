#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QMap>
#include <QString>

// What the stand-in engine keeps of the show it plays: play or pause, the played range, the
// current time (which runs on while playing) and the sections it was sent. It carries out one
// command text at a time, the way the render engine would, without drawing anything.
class StandinShow
{
public:
    struct Section
    {
        QString script;
        double start = 0.0;
        double end = 0.0;
        double layer = 0.0;
        bool enabled = true;
    };

    StandinShow();

    // Reads "demo_start", "demo_end" and "loop" from a control file; a missing file or key
    // leaves the defaults.
    void readControlFile(const QString &path);

    // Carries out one command text (the frame without its id and terminator).
    void execute(const QString &command);

    bool playing() const { return m_playing; }
    // The time in the show, in seconds; it advances while playing and wraps or stops at the end.
    double runTime() const;
    double startTime() const { return m_start; }
    double endTime() const { return m_end; }
    const QMap<int, Section> &sections() const { return m_sections; }

private:
    void setPosition(double seconds);
    template<typename Change> void changeSections(const QString &ids, Change change);

    bool m_playing = true;
    bool m_loop = true;
    double m_start = 0.0;
    double m_end = 20.0;
    // The show time at the moment m_clock was last started.
    double m_anchor = 0.0;
    QElapsedTimer m_clock;
    QMap<int, Section> m_sections;
};
