// Writes the picture files of the program's resources folder from their drawings.
//   picture-generator <folder> [--contact-sheet <file.png>]

#include "ContactSheet.h"
#include "PictureSet.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    // Drawing text needs a platform; none of it reaches a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws the program's picture files."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("where the files go"));
    const QCommandLineOption sheetOption(QStringLiteral("contact-sheet"),
                                         QStringLiteral("also write a sheet of every picture"),
                                         QStringLiteral("file.png"));
    parser.addOption(sheetOption);
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    const QDir folder(parser.positionalArguments().constFirst());
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder.path()));
        return 1;
    }
    for (const PictureFile &picture : pictureSet()) {
        // Every picture is opaque: the markers' transparency comes from their white, at loading.
        const QImage image = picture.draw().convertToFormat(QImage::Format_RGB32);
        const QString path = folder.filePath(picture.fileName);
        if (!image.save(path, picture.format.constData())) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    if (parser.isSet(sheetOption)) {
        const QString sheetPath = parser.value(sheetOption);
        if (!contactSheet(folder.path()).save(sheetPath, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(sheetPath));
            return 1;
        }
    }
    return 0;
}
