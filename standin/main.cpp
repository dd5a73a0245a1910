// The stand-in engine: a headless program that speaks the engine's command protocol, used as
// the local engine on machines without the render engine and as the peer of the link tests.

#include "DataFolderWatch.h"
#include "StandinServer.h"
#include "StandinShow.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <QTimer>

#include <cstdlib>
#include <limits>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Marovin"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in engine for the command protocol."));
    parser.addHelpOption();
    // Port 0 lets the system choose; the chosen port is printed once listening starts.
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Port to listen on (0: any free port)."),
                                  QStringLiteral("port"),
                                  QStringLiteral("28000"));
    // Must be an IP address literal; it is parsed below and host names are refused.
    const QCommandLineOption listen(QStringLiteral("listen"),
                                    QStringLiteral("Address to listen on."),
                                    QStringLiteral("address"),
                                    QStringLiteral("127.0.0.1"));
    // No default value: isSet decides below whether the folder beside the program is used.
    const QCommandLineOption data(
        QStringLiteral("data"),
        QStringLiteral("Data folder (default: \"data\" beside the program)."),
        QStringLiteral("folder"));
    const QCommandLineOption fps(QStringLiteral("fps"),
                                 QStringLiteral("Frame rate to report."),
                                 QStringLiteral("n"),
                                 QStringLiteral("60"));
    const QCommandLineOption reject(QStringLiteral("reject"),
                                    QStringLiteral("Refuse the first n frames with ERROR."),
                                    QStringLiteral("n"),
                                    QStringLiteral("0"));
    // An empty text counts as no raw reply, so an empty answer cannot be asked for.
    const QCommandLineOption rawReply(QStringLiteral("raw-reply"),
                                      QStringLiteral("Answer every frame with this exact text."),
                                      QStringLiteral("text"));
    const QCommandLineOption delay(QStringLiteral("delay"),
                                   QStringLiteral("Wait before replying."),
                                   QStringLiteral("ms"),
                                   QStringLiteral("0"));
    const QCommandLineOption split(QStringLiteral("split"),
                                   QStringLiteral("Send the reply in n pieces."),
                                   QStringLiteral("n"),
                                   QStringLiteral("1"));
    const QCommandLineOption splitGap(QStringLiteral("split-gap"),
                                      QStringLiteral("Pause between reply pieces."),
                                      QStringLiteral("ms"),
                                      QStringLiteral("20"));
    // When several behaviour flags are given, the server checks silent first, then drop; stream
    // wins over hold.
    const QCommandLineOption silent(QStringLiteral("silent"),
                                    QStringLiteral("Never answer; keep connections open."));
    const QCommandLineOption drop(QStringLiteral("drop"),
                                  QStringLiteral("Close connections without answering."));
    const QCommandLineOption hold(QStringLiteral("hold"),
                                  QStringLiteral("Keep connections open after answering."));
    const QCommandLineOption stream(QStringLiteral("stream"),
                                    QStringLiteral("Follow the answer with bytes that never end."));
    // No default: the stop timer is armed only when this is given.
    const QCommandLineOption exitAfter(QStringLiteral("exit-after"),
                                       QStringLiteral("Stop after this many seconds."),
                                       QStringLiteral("seconds"));
    const QCommandLineOption log(
        QStringLiteral("log"),
        QStringLiteral("Append every frame received, NUL-terminated, to this file."),
        QStringLiteral("file"));
    parser.addOptions({ port,
                        listen,
                        data,
                        fps,
                        reject,
                        rawReply,
                        delay,
                        split,
                        splitGap,
                        silent,
                        drop,
                        hold,
                        stream,
                        exitAfter,
                        log });
    // On --help or an unknown option, process prints its text and ends the program.
    parser.process(app);

    QTextStream err(stderr);
    // Reads an option as a whole number in [low, high]. Anything else prints the allowed range and
    // exits with code 2, like a bad --listen. For example, --split 0 reports "from 1 to 1000".
    const auto number = [&](const QCommandLineOption &option, qint64 low, qint64 high) {
        bool ok = false;
        const qint64 value = parser.value(option).toLongLong(&ok);
        if (!ok || value < low || value > high) {
            err << "Marovin: --" << option.names().constFirst() << " must be a number from " << low
                << " to " << high << Qt::endl;
            // std::exit is used because the lambda must return a value on every path it does
            // return from.
            std::exit(2);
        }
        return value;
    };

    StandinServer::Options options;
    // QHostAddress is null for text that is not an IP literal, such as "localhost".
    options.address = QHostAddress(parser.value(listen));
    if (options.address.isNull()) {
        err << "Marovin: --listen needs an IP address" << Qt::endl;
        return 2;
    }
    // The range check keeps the value within quint16.
    options.port = quint16(number(port, 0, 65535));
    options.fps = int(number(fps, 0, 100000));
    // The upper bound is the qint64 limit, matching the server's qint64 frame counter.
    options.reject = number(reject, 0, std::numeric_limits<qint64>::max());
    options.rawReply = parser.value(rawReply).toUtf8();
    // A delay of up to one hour.
    options.delayMs = int(number(delay, 0, 3600000));
    options.splitPieces = int(number(split, 1, 1000));
    options.splitGapMs = int(number(splitGap, 0, 60000));
    options.silent = parser.isSet(silent);
    options.dropWithoutReply = parser.isSet(drop);
    options.holdAfterReply = parser.isSet(hold);
    options.stream = parser.isSet(stream);
    options.logPath = parser.value(log);

    StandinShow show;
    const QString dataFolder = parser.isSet(data)
        ? parser.value(data)
        : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
    // Read before the server starts, so the first reply already reflects the control file's range.
    // A missing file leaves the defaults.
    show.readControlFile(QDir(dataFolder).filePath(QStringLiteral("control.vqk")));

    // The server keeps the show by reference; both live until main returns.
    StandinServer server(options, show);
    if (!server.listen()) {
        err << "Marovin: cannot listen on " << parser.value(listen) << ':' << options.port << ": "
            << server.errorString() << Qt::endl;
        // Exit code 1 marks a failure to listen, apart from code 2 for bad options.
        return 1;
    }
    // Watches the same folder the control file came from. The program ends only after the folder
    // has been seen and then missed on two checks.
    DataFolderWatch watch(dataFolder);
    // The lambda takes dataFolder by reference; it stays valid because main is still inside
    // app.exec when the signal comes.
    QObject::connect(&watch, &DataFolderWatch::gone, &app, [&] {
        QTextStream(stdout) << "Marovin: the data folder " << dataFolder << " is gone; ending"
                            << Qt::endl;
        QCoreApplication::quit();
    });
    if (parser.isSet(exitAfter))
        QTimer::singleShot(int(number(exitAfter, 0, 86400) * 1000), &app, &QCoreApplication::quit);

    // Tests that ask for any free port read it from here.
    QTextStream(stdout) << "port " << server.port() << Qt::endl;
    // Runs until the data folder watch or the exit-after timer calls quit.
    return app.exec();
}
