#pragma once

// A stand-in engine process on a free loopback port, for the benchmarks that talk to one; it
// ends with the benchmark, or after ten minutes at the latest.
#include <QByteArray>
#include <QProcess>
#include <QString>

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
