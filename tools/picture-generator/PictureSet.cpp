/*
 * Assembles the ordered list of picture files: thirty tool-button images, six timeline pictures,
 * three list icons and the splash. Each entry pairs a file name and a format with a callable, and
 * nothing is drawn until a caller invokes `draw`. Callers that walk the list see this order; the
 * contact sheet lays out its grid in it.
 */
#include "PictureSet.h"

#include "ListIconArt.h"
#include "SplashArt.h"
#include "TimelineArt.h"
#include "ToolButtonArt.h"

namespace {

void addToolButtons(QList<PictureFile> &set)
{
    using ToolButtonArt::Glyph;
    using ToolButtonArt::State;
    // The name is the file-name prefix and can differ from the glyph: Delete draws Glyph::Disable.
    const struct
    {
        const char *name;
        Glyph glyph;
    } tools[] = {
        { "Delete", Glyph::Disable },        { "Pointer", Glyph::Pointer },
        { "ColorFade", Glyph::ColorFade },   { "Sound", Glyph::Sound },
        { "Background", Glyph::Background }, { "Camera", Glyph::Camera },
        { "3Dimage", Glyph::Image3D },       { "Hand", Glyph::Hand },
        { "2Dimage", Glyph::Image2D },
    };
    const struct
    {
        const char *name;
        State state;
    } states[]
        = { { "Normal", State::Normal }, { "Over", State::Over }, { "Selected", State::Selected } };

    // These are the three bare faces, one per state, drawn with Glyph::None. They are written as
    // PNG, unlike the BMP tool buttons.
    set.append({ QStringLiteral("ButtonBackground.png"), "PNG", [] {
                    return ToolButtonArt::button(Glyph::None, State::Normal);
                } });
    set.append({ QStringLiteral("ButtonBackground (Over).png"), "PNG", [] {
                    return ToolButtonArt::button(Glyph::None, State::Over);
                } });
    set.append({ QStringLiteral("ButtonBackground (Selected).png"), "PNG", [] {
                    return ToolButtonArt::button(Glyph::None, State::Selected);
                } });
    // Nine tools by three states give 27 files named like `Hand (Over).bmp`, in tool-major order.
    for (const auto &tool : tools) {
        for (const auto &state : states) {
            // The enums are copied into locals so the lambda holds its own values. It is called
            // long after this function has returned and the `tools` and `states` arrays are gone.
            const Glyph glyph = tool.glyph;
            const State buttonState = state.state;
            set.append(
                { QStringLiteral("%1 (%2).bmp").arg(tool.name, state.name),
                  "BMP",
                  [glyph, buttonState] { return ToolButtonArt::button(glyph, buttonState); } });
        }
    }
}

void addTimelinePictures(QList<PictureFile> &set)
{
    using namespace TimelineArt;
    // The marker heads are TIFF files. Only the yellow marker comes in both orientations; green
    // and red point down.
    set.append({ QStringLiteral("less zoom.bmp"), "BMP", [] { return zoomButton(Zoom::Out); } });
    set.append({ QStringLiteral("more zoom.bmp"), "BMP", [] { return zoomButton(Zoom::In); } });
    set.append({ QStringLiteral("markergreen.tiff"), "TIFF", [] {
                    return marker(MarkerColour::Green, Pointing::Down);
                } });
    set.append({ QStringLiteral("markerred.tiff"), "TIFF", [] {
                    return marker(MarkerColour::Red, Pointing::Down);
                } });
    set.append({ QStringLiteral("markeryellowhorizontal.tiff"), "TIFF", [] {
                    return marker(MarkerColour::Yellow, Pointing::Right);
                } });
    set.append({ QStringLiteral("markeryellowvertical.tiff"), "TIFF", [] {
                    return marker(MarkerColour::Yellow, Pointing::Down);
                } });
}

} // namespace

QList<PictureFile> pictureSet()
{
    QList<PictureFile> set;
    addToolButtons(set);
    addTimelinePictures(set);
    // The icon names carry no extension and are written as PNG.
    set.append({ QStringLiteral("foldico"), "PNG", &ListIconArt::folder });
    set.append({ QStringLiteral("fileico"), "PNG", &ListIconArt::file });
    set.append({ QStringLiteral("appico"), "PNG", &ListIconArt::application });
    // The splash is appended last; the contact sheet picks it out by name, not by position.
    set.append({ QStringLiteral("loading.bmp"), "BMP", &SplashArt::splash });
    return set;
}
