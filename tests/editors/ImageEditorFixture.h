#pragma once

#include "EditorFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>

#include <ostream>

// The slots an image section editor reads and writes.
struct ImageSlots
{
    QString graphic, path; // strings 1 and 2
    float mode = 0, start = 0, end = 0, editMode = 0; // parameters 1 to 4
    int source = 0, destination = 0; // blendings 1 and 2

    void storeIn(classSections &table, int row) const
    {
        table.SetString(row, 1, graphic);
        table.SetString(row, 2, path);
        table.SetParameter(row, 1, mode);
        table.SetParameter(row, 2, start);
        table.SetParameter(row, 3, end);
        table.SetParameter(row, 4, editMode);
        table.SetBlending(row, 1, source);
        table.SetBlending(row, 2, destination);
    }
    // The whole row as it should be with these slots and everything else as before.
    SectionRow over(SectionRow row) const
    {
        row.strings[0] = graphic;
        row.strings[1] = path;
        row.parameters[0] = mode;
        row.parameters[1] = start;
        row.parameters[2] = end;
        row.parameters[3] = editMode;
        row.blendings[0] = source;
        row.blendings[1] = destination;
        return row;
    }
};

// An image section editor as the user meets it, its controls' states in one line.
struct ImageEditor : EditorDriver
{
    // "alpha <box>: <mode>, <start> '<text>', <end> '<text>' | blend <box>: <source>,
    // <destination> | <graphic popup> | <path popup>". A box shows "on" or "off", and
    // "(mixed)" when a control of its group is not enabled as the box says; "-" is no row.
    QString state() const
    {
        const auto group = [this](const char *box, std::initializer_list<const char *> controls) {
            const bool on = get<QCheckBox>(box)->isChecked();
            bool mixed = false;
            for (const char *control : controls)
                mixed = mixed || get<QWidget>(control)->isEnabled() != on;
            return QLatin1String(on ? "on" : "off") + QLatin1String(mixed ? " (mixed)" : "");
        };
        const auto code = [this](const char *name) {
            const auto *p = get<QComboBox>(name);
            return p->currentIndex() < 0 ? QStringLiteral("-") : p->currentText();
        };
        const auto slider = [this](const char *name, const char *text) {
            return QStringLiteral("%1 '%2'")
                .arg(get<QSlider>(name)->value())
                .arg(get<QLineEdit>(text)->text());
        };
        return QStringLiteral("alpha %1: %2, %3, %4 | blend %5: %6, %7 | %8 | %9")
            .arg(group("chkEnableAlpha",
                       { "lblAlphaEnd",
                         "lblAlphaStart",
                         "lblAlphaMode",
                         "popAlphaMode",
                         "sldIniAlpha",
                         "sldEndAlpha",
                         "txtIniAlpha",
                         "txtEndAlpha" }),
                 code("popAlphaMode"),
                 slider("sldIniAlpha", "txtIniAlpha"),
                 slider("sldEndAlpha", "txtEndAlpha"),
                 group("chkEnableBlending",
                       { "lblBlendDestination",
                         "lblBlendSource",
                         "popSRCBlending",
                         "popDSTblending" }),
                 code("popSRCBlending"),
                 code("popDSTblending"),
                 popup("popGraphicFile"),
                 popup("popGraphicParamsFile"));
    }
    void tick(const char *box) const { QTest::mouseClick(get<QCheckBox>(box), Qt::LeftButton); }
};

// An image section of the given type after a sound section, row 1, ID 41, in a data folder
// with two graphics and two path files besides other files.
class ImageEditorFixture : public EditorFixture
{
protected:
    explicit ImageEditorFixture(int type)
    {
        sections().Create(classSections::Sound, 0, 0.0f, 2.0f);
        sections().SetString(0, 1, QStringLiteral("b.jpg"));
        sections().Create(type, 3, 1.5f, 4.0f);
        layOut(Files);
    }

    static constexpr int Row = 1;
    // Listed as graphics "b.jpg", "img/a.png" and as path files "paths/a.pth", "z.path".
    static inline const QStringList Files
        = { "pool/img/a.png", "pool/b.jpg", "pool/paths/a.pth", "pool/z.path", "pool/s.mp3" };
};
