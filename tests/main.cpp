#include <QApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

// What the platform says whatever the program does: a session without a runtime folder, and
// the offscreen platform, which has no window manager to raise, resize or grab for us.
bool fromThePlatform(const QString &message)
{
    static const char *const allowed[] = {
        "QStandardPaths: XDG_RUNTIME_DIR not set",
        "This plugin does not support ",
    };
    for (const char *start : allowed) {
        if (message.startsWith(QLatin1String(start)))
            return true;
    }
    return false;
}

std::atomic<bool> runningTests = false;
QtMessageHandler printMessage = nullptr;

// A Qt warning is a fault of ours: it fails the test during which it was given. One given
// while the program starts or ends, where no test can record it, ends the run as failed.
void failOnWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    printMessage(type, context, message);
    if (type == QtDebugMsg || type == QtInfoMsg || fromThePlatform(message))
        return;
    if (runningTests) {
        ADD_FAILURE() << "Qt said: " << message.toStdString();
        return;
    }
    std::fprintf(stderr, "FAILED: a Qt warning outside the tests\n");
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

} // namespace

int main(int argc, char **argv)
{
    printMessage = qInstallMessageHandler(&failOnWarning);
    // Test discovery runs the binary at build time, where there is no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object goes before main returns, so that what it takes down with it is
    // watched as well.
    int result = EXIT_FAILURE;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        runningTests = true;
        result = RUN_ALL_TESTS();
        runningTests = false;
    }
    return result;
}
