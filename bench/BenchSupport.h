#pragma once

// What the benchmarks that run an engine link share: a stand-in engine, a port where nothing
// listens, the event loop left to run, and the process's CPU time.
#include <QByteArray>
#include <QEventLoop>
#include <QHostAddress>
#include <QProcess>
#include <QString>
#include <QTcpServer>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <vector>

// A stand-in engine process on a free loopback port; it ends with the benchmark, or after ten
// minutes at the latest.

class BenchStandin
{
public:
    BenchStandin()
    {
        m_process.setProgram(QStringLiteral(LUMIVOX_STANDIN));
        m_process.setArguments({ "--port", "0", "--exit-after", "600" });
        m_process.start();
        while (m_port == 0 && m_process.waitForReadyRead(10000)) {
            const QByteArray line = m_process.readLine().trimmed();
            if (line.startsWith("port "))
                m_port = quint16(line.mid(5).toUInt());
        }
    }
    ~BenchStandin()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    BenchStandin(const BenchStandin &) = delete;
    BenchStandin &operator=(const BenchStandin &) = delete;
    quint16 port() const { return m_port; }

private:
    QProcess m_process;
    quint16 m_port = 0;
};

// A loopback port that was free a moment ago and where nothing listens now: an engine that is
// down.
inline quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// Runs the event loop for that long. No checks of its own: an idle measurement must see only
// the editor's own wake-ups.
inline void spin(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

inline double processCpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}
