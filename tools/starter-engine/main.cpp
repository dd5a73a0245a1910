// Writes the starter engine folder of resources/: the repository's font texture, loading
// pictures, camera and path files, the code templates, and the default project with its pool.
// Not part of the program: after changing a drawing or the default project, run
//   starter-engine-generator <source>/resources/Engines/Marovin
// and commit the files it wrote. The build copies that folder beside the programs.
#include "StrokeFont.h"
#include "model/ProjectFile.h"
#include "model/classDemo.h"
#include "project/ProjectSession.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QtEndian>

#include <cmath>
#include <cstdio>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Uncompressed 32-bit true-colour TGA, top row first, with eight bits of alpha.
QByteArray tga(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    QByteArray bytes(18, '\0');
    bytes[2] = 2;
    qToLittleEndian<quint16>(quint16(image.width()), bytes.data() + 12);
    qToLittleEndian<quint16>(quint16(image.height()), bytes.data() + 14);
    bytes[16] = 32;
    bytes[17] = 0x28;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            bytes.append(char(qBlue(pixel)));
            bytes.append(char(qGreen(pixel)));
            bytes.append(char(qRed(pixel)));
            bytes.append(char(qAlpha(pixel)));
        }
    }
    return bytes;
}

QByteArray jpeg(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

// 16 by 16 cells of 32 pixels, character code n in row n / 16 and column n % 16: white strokes
// on a transparent ground, for the engine to tint.
QImage fontTexture()
{
    QImage image(512, 512, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (int code = 32; code < 127; ++code)
        StrokeFont::drawCharacter(
            painter, QChar(code), QPointF(code % 16 * 32, code / 16 * 32), 32);
    return image;
}

// A loading screen: a gradient ground, rings around the centre and one word.
QImage loadingPicture(const QColor &inner, const QColor &outer, const QString &word)
{
    QImage image(640, 480, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient ground(320, 200, 420);
    ground.setColorAt(0.0, inner);
    ground.setColorAt(1.0, outer);
    painter.fillRect(image.rect(), ground);
    for (int ring = 0; ring < 9; ++ring) {
        QColor colour = inner.lighter(150);
        colour.setAlpha(120 - ring * 12);
        painter.setPen(QPen(colour, 2.0));
        const qreal radius = 40.0 + ring * 26.0;
        painter.drawEllipse(QPointF(320, 200), radius, radius * 0.6);
    }
    painter.setPen(QPen(Qt::white, 5.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal size = 48.0;
    const qreal width = word.size() * size * 0.75;
    StrokeFont::drawText(painter, word, QPointF(320 - width / 2.0, 330), size);
    return image;
}

// Key points on a circle around the origin, looking at it; one line each, Tab-separated.
QByteArray cameraFile()
{
    QByteArray text;
    for (int key = 0; key <= 8; ++key) {
        const double angle = key * M_PI / 4.0;
        const QStringList fields = {
            QString::number(std::round(std::cos(angle) * 2000.0) / 100.0),
            QStringLiteral("5"),
            QString::number(std::round(std::sin(angle) * 2000.0) / 100.0),
            QStringLiteral("0"),
            QStringLiteral("0"),
            QStringLiteral("0"),
            QStringLiteral("0"),
            QStringLiteral("0"),
            QStringLiteral("0"),
            QStringLiteral("90.00"),
            QStringLiteral("5.000"),
            QStringLiteral("100.0"),
            QStringLiteral("0.0"),
        };
        text += fields.join(u'\t').toUtf8() + '\n';
    }
    return text;
}

// A heading line and a figure-eight of key points; CR LF line ends, as the path editor writes.
QByteArray pathFile()
{
    QByteArray text = ";X\tY\tZ\tTime\r\n";
    for (int key = 0; key <= 16; ++key) {
        const double t = key * M_PI / 8.0;
        text += QStringLiteral("%1\t%2\t0\t%3\r\n")
                    .arg(std::round(std::sin(t) * 100.0) / 100.0)
                    .arg(std::round(std::sin(2.0 * t) * 50.0) / 100.0)
                    .arg(key * 0.5)
                    .toUtf8();
    }
    return text;
}

struct Template
{
    const char *element;
    const char *name;
    const char *body;
};

const Template templates[] = {
    { "efxFlash", "white flash", "color 1 1 1\r\nfade_in 0.05\r\nfade_out 0.4\r\n" },
    { "efxFlash", "slow pulse", "color 0.2 0.4 1\r\nfade_in 1.5\r\nfade_out 1.5\r\n" },
    { "efxRotozoom", "default", "texture data/pool/loadingfront.jpg\r\nspeed 0.5\r\nzoom 1 3\r\n" },
    { "efxText",
      "title",
      "font data/fonts/font.tga\r\nstring LUMIVOX\r\nsize 0.1\r\npos 0.5 0.5\r\n" },
};

// The project that start-up opens: the settings of a new project and three sections that
// use the starter files.
QByteArray defaultProject()
{
    classDemo demo;
    ProjectSession::setDefaultSettings(demo);
    ProjectSession::setDefaultLoadingScreen(demo);
    demo.SetDemoName(QStringLiteral("Default Project"));
    demo.engineType = QStringLiteral("VQK");

    classSections &sections = *demo.sections;
    const int fade = sections.Create(classSections::ColorFader, 0, 0.0f, 2.0f);
    sections.SetParameter(fade, 4, 1.0f);
    const int camera = sections.Create(classSections::Camera, 1, 0.0f, 20.0f);
    sections.SetString(camera, 1, QStringLiteral("cameras/default.cam"));
    const int picture = sections.Create(classSections::Image2D, 2, 2.0f, 18.0f);
    sections.SetString(picture, 1, QStringLiteral("loadingfront.jpg"));
    sections.SetString(picture, 2, QStringLiteral("paths/default.pth"));

    return ProjectFile::write(demo,
                              { QStringLiteral("/loadingback.jpg"),
                                QStringLiteral("/loadingfront.jpg"),
                                QStringLiteral("/cameras/default.cam"),
                                QStringLiteral("/paths/default.pth") });
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <engine folder>\n", argv[0]);
        return 2;
    }
    const QDir engine(QString::fromLocal8Bit(argv[1]));
    const QByteArray front
        = jpeg(loadingPicture(QColor(40, 70, 150), QColor(5, 8, 30), QStringLiteral("Loading")));
    const QByteArray back
        = jpeg(loadingPicture(QColor(170, 90, 30), QColor(25, 8, 5), QStringLiteral("Ready")));
    const QByteArray camera = cameraFile();
    const QByteArray path = pathFile();

    bool ok = writeFile(engine.filePath(QStringLiteral("Repository/font.tga")), tga(fontTexture()));
    for (const QString &folder :
         { QStringLiteral("Repository"), QStringLiteral("Default Project/pool") }) {
        ok = writeFile(engine.filePath(folder + QStringLiteral("/loadingfront.jpg")), front) && ok;
        ok = writeFile(engine.filePath(folder + QStringLiteral("/loadingback.jpg")), back) && ok;
        ok = writeFile(engine.filePath(folder + QStringLiteral("/cameras/default.cam")), camera)
            && ok;
        ok = writeFile(engine.filePath(folder + QStringLiteral("/paths/default.pth")), path) && ok;
    }
    for (const Template &t : templates)
        ok = writeFile(engine.filePath(QStringLiteral("CodeTemplates/%1/%2.template")
                                           .arg(QLatin1String(t.element), QLatin1String(t.name))),
                       t.body)
            && ok;
    ok = writeFile(engine.filePath(QStringLiteral("Default Project/Project.vqp")), defaultProject())
        && ok;
    return ok ? 0 : 1;
}
