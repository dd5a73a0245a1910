/*
 * Builds the text of the three engine settings files from a project. Each function feeds "key
 * value" lines into a Lines collector and returns the text. Fixed engine values sit beside the
 * project's own. Text typed by the user passes through value, numbers through Str, and switches
 * through flag.
 */
#include "EngineSettings.h"

#include "SectionBlocks.h"
#include "model/classDemo.h"
#include "platform/NumberText.h"

#include <cmath>

namespace EngineSettings {

namespace {

// Collects lines, each ended with the engine's line end.
class Lines
{
public:
    // Every line, an empty one included, gets the end of line, so the text always ends with one.
    Lines &operator<<(const QString &line)
    {
        m_text += line;
        m_text += SectionBlocks::EndOfLine;
        return *this;
    }
    QString text() const { return m_text; }

private:
    QString m_text;
};

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// Names and file names come from the user; a line end inside one would add keys.
QString value(const QString &text)
{
    return SectionBlocks::singleLine(text);
}

// Scales a colour component from 0 to 255 down to the range 0 to 1, kept to thousandths: 255 gives
// 1000 / 1000 = 1, and 0 gives 0.
QString channel(int component)
{
    return Str(Round(double(1000 * component) / 255.0) / 1000.0);
}

} // namespace

QString control(const classDemo &demo)
{
    Lines lines;
    // The demo name is the only user text here; loop is written as 1 or 0.
    lines << QStringLiteral("demo_name ") + value(demo.GetDemoName())
          << QStringLiteral("config_dialog 0") << QStringLiteral("fps 0")
          << QStringLiteral("timing 1") << QStringLiteral("debug 1") << QStringLiteral("record 0")
          << QStringLiteral("record_fps 25.0") << QStringLiteral("compress_tga 0")
          << QStringLiteral("loop ") + flag(demo.GetDemoLoopMode()) << QStringLiteral("sound 1")
          << QStringLiteral("bpm ") + Str(demo.GetMusicBPM()) << QStringLiteral("bench 0")
          << QStringLiteral("demo_start ") + Str(demo.demoStartTime)
          << QStringLiteral("demo_end ") + Str(demo.demoEndTime) << QStringLiteral("slave 1");
    return lines.text();
}

QString graphics(const classDemo &demo)
{
    Lines lines;
    // The project stores the render-target size as a power of two, so a stored 9 is written as
    // 512.
    lines << QStringLiteral("gl_fullscreen ") + flag(demo.GetVideoFullScreen())
          << QStringLiteral("gl_panoramic ") + flag(demo.GetVideoPanoramic())
          << QStringLiteral("gl_info 0") << QStringLiteral("gl_accum 0")
          << QStringLiteral("gl_width ") + Str(demo.GetVideoScreenWidth())
          << QStringLiteral("gl_height ") + Str(demo.GetVideoScreenHeight())
          << QStringLiteral("gl_bpp 32") << QStringLiteral("gl_zbuffer 16")
          << QStringLiteral("gl_stencil 0") << QStringLiteral("gl_multisampling 0")
          << QStringLiteral("gl_rttWidth ") + Str(std::pow(2.0, double(demo.GetVideoRTTWidth())))
          << QStringLiteral("gl_rttHeight ") + Str(std::pow(2.0, double(demo.GetVideoRTTHeight())))
          << QStringLiteral("gl_lowquality 0")
          << QStringLiteral("texture_detail ") + Str(demo.GetVideoTextureDetail());
    // One block per FBO, in list order, each after an empty line; the block's keys carry its
    // index, as in fbo_0_width.
    for (int i = 0; i < demo.FBOs.size(); ++i) {
        const classFBO &fbo = demo.FBOs.at(i);
        const QString key = QStringLiteral("fbo_") + Str(i);
        // Width, height and format are passed through value like names, so a line end in them
        // cannot add keys.
        lines << QString() << key + QStringLiteral("_width ") + value(fbo.width)
              << key + QStringLiteral("_height ") + value(fbo.height)
              << key + QStringLiteral("_format ") + value(fbo.format);
    }
    return lines.text();
}

QString loader(const classDemo &demo)
{
    const Color color = demo.GetLoaderBarColor();
    const classDemo::Coords &coords = demo.GetLoaderBarCoords();
    QString position = QStringLiteral("fProgressBarPosition ");
    // Each coordinate is followed by a space, so the line ends with one.
    for (const float coordinate : coords)
        position += StrThousandths(double(coordinate)) + u' ';

    Lines lines;
    // The initial graphic's line comes before the final one's; both are given as pool files by
    // SectionBlocks::poolFile.
    lines << QStringLiteral("[loading]")
          << QStringLiteral("string ") + SectionBlocks::poolFile(demo.GetLoaderInitialGraphic())
          << QStringLiteral("string ") + SectionBlocks::poolFile(demo.GetLoaderFinalGraphic())
          << QStringLiteral("fProgressBarColor ") + channel(redOf(color)) + u' '
            + channel(greenOf(color)) + u' ' + channel(blueOf(color)) + u' '
            + Str(demo.GetLoaderBarAlpha())
          << position << QStringLiteral("fProgressBarBorderColor 0 0 0 0")
          << QStringLiteral("fProgressBarBorderPosition 0.25 0.10 0.75 0.12")
          << QStringLiteral("fBorderWidth 0.002");
    return lines.text();
}

} // namespace EngineSettings
