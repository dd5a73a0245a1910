/*
 * Checks that SectionBlocks::GetScript turns one row of a classSections table into the exact text
 * block, CRLF line ends included, that a script file holds for that section. Each golden case
 * creates a section with ID 7 and widens the parameter, blending and string slot arrays. Its fill
 * lambda then sets slots, and the whole block is compared with the expected string. Further tests
 * cover how the common lines write stored numbers, a table cut to seven columns, the blending and
 * alpha word tables with codes out of range, and rows outside the table, which throw
 * std::out_of_range.
 */
#include "model/classSections.h"
#include "scripts/SectionBlocks.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

// A one-row table holding a section of the given type, with ID 7, from 1.5 to 4.25 s on
// layer 2, filled by the case's own setup.
struct Case
{
    // Label given to SCOPED_TRACE, so a failing comparison names its case.
    const char *name;
    // Section type passed to Create; 7 and -1 are not known types and give only ";No script".
    int type;
    // Called after the slot arrays are widened, so it may set parameters 1 to 8, blendings 1 to 2
    // and strings 1 to 3.
    std::function<void(classSections &, int)> fill;
    // Expected block, compared character for character; the blank after "string" and the missing
    // final CRLF on some custom blocks matter.
    const char *block;
};

// Blending codes 0 to 10 map to the words listed in WordTables, e.g. 6 and 7 give "SRC_ALPHA
// ONE_MINUS_SRC_ALPHA". A blending slot 1 of -1 drops the blend line whatever slot 2 holds, while
// -1 in slot 2 only prints "Invalid blending mode".
const Case cases[] = {
    {"colour fader", 0,
     [](classSections &s, int r) {
         for (int k = 1; k <= 8; ++k)
             s.SetParameter(r, k, k / 10.0f);
         s.SetBlending(r, 1, 6);
         s.SetBlending(r, 2, 7);
     },
     "[efxFader]\r\nid 7\r\nstart 1.5\r\nend 4.25\r\nenabled 1\r\nlayer 2\r\n"
     "blend SRC_ALPHA ONE_MINUS_SRC_ALPHA\r\n"
     "param 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8\r\n"},
    {"colour fader without blending", 0,
     [](classSections &s, int r) {
         s.SetBlending(r, 1, -1);
         s.SetBlending(r, 2, 4);
         s.SetParameter(r, 4, 1.0f);
     },
     "[efxFader]\r\nid 7\r\nstart 1.5\r\nend 4.25\r\nenabled 1\r\nlayer 2\r\n"
     "param 0 0 0 1 0 0 0 0\r\n"},
    {"colour fader with invalid destination", 0,
     [](classSections &s, int r) {
         s.SetBlending(r, 1, 10);
         s.SetBlending(r, 2, -1);
     },
     "[efxFader]\r\nid 7\r\nstart 1.5\r\nend 4.25\r\nenabled 1\r\nlayer 2\r\n"
     "blend SRC_ALPHA_SATURATE Invalid blending mode\r\n"
     "param 0 0 0 0 0 0 0 0\r\n"},
    {"sound", 1, [](classSections &s, int r) { s.SetString(r, 1, "music/theme.ogg"); },
     "[sound]\r\nid 7\r\nstart 1.5\r\nend 4.25\r\nenabled 1\r\nlayer 2\r\n"
     "string data/pool/music/theme.ogg\r\n"},
    {"hidden background with empty file", 2,
     [](classSections &s, int r) { s.SetVisibility(r, false); },
     "[background]\r\nid 7\r\nstart 1.5\r\nend 4.25\r\nenabled 0\r\nlayer 2\r\n"
     "string data/pool/\r\n"},
    {"fixed camera", 3, [](classSections &s, int r) { s.SetString(r, 1, "cameras/default.cam"); },
     "[camera]\r\nid 7\r\nstart 1.5\r\nend 4.25\r\nenabled 1\r\nlayer 2\r\n"
     "freeCamera 0\r\nspline data/pool/cameras/default.cam\r\n"},
    {"free camera", 3, [](classSections &s, int r) { s.SetParameter(r, 1, -1.0f); },
     "[camera]\r\nid 7\r\nstart 1.5\r\nend 4.25\r\nenabled 1\r\nlayer 2\r\n"
     "freeCamera 1\r\nspline data/pool/\r\n"},
    {"3D image with all zero slots", 4, [](classSections &, int) {},
     "[image]\r\nid 7\r\nstart 1.5\r\nend 4.25\r\nenabled 1\r\nlayer 2\r\n"
     "alpha NEVER 0 0\r\nblend ZERO ZERO\r\n"
     "string  data/pool/\r\nspline  data/pool/\r\n"},
    {"3D image", 4,
     [](classSections &s, int r) {
         // Parameter 1 is the alpha code (4 gives GREATER), and parameters 2 and 3 are written
         // divided by 100: 50 gives 0.5 and 33 gives 0.33.
         s.SetParameter(r, 1, 4.0f);
         s.SetParameter(r, 2, 50.0f);
         s.SetParameter(r, 3, 33.0f);
         s.SetBlending(r, 1, -1);
         s.SetString(r, 1, "pics/logo.png");
         s.SetString(r, 2, "paths/fly.pth");
     },
     "[image]\r\nid 7\r\nstart 1.5\r\nend 4.25\r\nenabled 1\r\nlayer 2\r\n"
     "alpha GREATER 0.5 0.33\r\n"
     "string  data/pool/pics/logo.png\r\nspline  data/pool/paths/fly.pth\r\n"},
    {"3D image without alpha test, invalid alpha code elsewhere", 4,
     [](classSections &s, int r) {
         // Parameter 1 of -1 drops the alpha line entirely, so the invalid blending code 11 is the
         // only invalid word in the block.
         s.SetParameter(r, 1, -1.0f);
         s.SetBlending(r, 1, 1);
         s.SetBlending(r, 2, 11);
     },
     "[image]\r\nid 7\r\nstart 1.5\r\nend 4.25\r\nenabled 1\r\nlayer 2\r\n"
     "blend ONE Invalid blending mode\r\n"
     "string  data/pool/\r\nspline  data/pool/\r\n"},
    {"2D image with invalid alpha code and edit mode off", 6,
     [](classSections &s, int r) {
         // Code 8 is past the last alpha word, and 100 and 12.5 come out as 1 and 0.125. Parameter
         // 4 stays 0, so the spline line is still written.
         s.SetParameter(r, 1, 8.0f);
         s.SetParameter(r, 2, 100.0f);
         s.SetParameter(r, 3, 12.5f);
         s.SetBlending(r, 1, -1);
         s.SetString(r, 1, "a.tga");
         s.SetString(r, 2, "b.pth");
     },
     "[image2D]\r\nid 7\r\nstart 1.5\r\nend 4.25\r\nenabled 1\r\nlayer 2\r\n"
     "alpha Invalid alpha mode 1 0.125\r\n"
     "string  data/pool/a.tga\r\nspline  data/pool/b.pth\r\n"},
    {"2D image in edit mode has no spline", 6,
     [](classSections &s, int r) {
         s.SetParameter(r, 1, 7.0f);
         // Parameter 4 of 1 drops the spline line, although string slot 2 holds a name.
         s.SetParameter(r, 4, 1.0f);
         s.SetBlending(r, 1, 2);
         s.SetBlending(r, 2, 3);
         s.SetString(r, 1, "a.tga");
         s.SetString(r, 2, "b.pth");
     },
     "[image2D]\r\nid 7\r\nstart 1.5\r\nend 4.25\r\nenabled 1\r\nlayer 2\r\n"
     "alpha ALWAYS 0 0\r\nblend SRC_COLOR ONE_MINUS_SRC_COLOR\r\n"
     "string  data/pool/a.tga\r\n"},
    {"custom with LF script", 5,
     [](classSections &s, int r) {
         // String slot 1 becomes the block header and slot 2 the script. Each LF turns into CRLF,
         // and no line end is added after the last script line.
         s.SetString(r, 1, "fxGlow");
         s.SetString(r, 2, "radius 3\nquality 2");
         s.SetBlending(r, 1, 8);
         s.SetBlending(r, 2, 9);
     },
     "[fxGlow]\r\nid 7\r\nstart 1.5\r\nend 4.25\r\nenabled 1\r\nlayer 2\r\n"
     "blend DST_ALPHA ONE_MINUS_DST_ALPHA\r\nradius 3\r\nquality 2"},
    {"custom with CR LF and CR script keeps its own last line end", 5,
     [](classSections &s, int r) {
         s.SetString(r, 1, "fx");
         // CRLF and a lone CR both become CRLF; the script's own final CRLF is kept once, not
         // doubled.
         s.SetString(r, 2, "a 1\r\nb 2\rc 3\r\n");
         s.SetBlending(r, 1, -1);
     },
     "[fx]\r\nid 7\r\nstart 1.5\r\nend 4.25\r\nenabled 1\r\nlayer 2\r\n"
     "a 1\r\nb 2\r\nc 3\r\n"},
    {"custom without element or script", 5, [](classSections &s, int r) { s.SetBlending(r, 1, -1); },
     "[]\r\nid 7\r\nstart 1.5\r\nend 4.25\r\nenabled 1\r\nlayer 2\r\n"},
    {"custom loses every colon", 5,
     [](classSections &s, int r) {
         s.SetString(r, 1, ":::");
         s.SetString(r, 2, "url http://x\ntime 1:30");
         s.SetBlending(r, 1, 5);
         s.SetBlending(r, 2, 5);
     },
     "[]\r\nid 7\r\nstart 1.5\r\nend 4.25\r\nenabled 1\r\nlayer 2\r\n"
     "blend ONE_MINUS_DST_COLOR ONE_MINUS_DST_COLOR\r\nurl http//x\r\ntime 130"},
    {"unknown type 7", 7, [](classSections &, int) {}, ";No script"},
    {"unknown type -1", -1, [](classSections &, int) {}, ";No script"},
    // Line breaks and NULs inside single-line values become blanks; the script keeps its lines.
    {"line breaks in file names", 4,
     [](classSections &s, int r) {
         s.SetParameter(r, 1, -1.0f);
         s.SetBlending(r, 1, -1);
         // CR and LF each become one blank, so "\r\n" leaves two blanks; "enabled 0" stays inside
         // the string line and adds no line of its own.
         s.SetString(r, 1, QString("a.png\r\nenabled 0"));
         // The length 7 keeps the NUL inside the string; it is written as a blank.
         s.SetString(r, 2, QString::fromUtf8("p\0q.pth", 7));
     },
     "[image]\r\nid 7\r\nstart 1.5\r\nend 4.25\r\nenabled 1\r\nlayer 2\r\n"
     "string  data/pool/a.png  enabled 0\r\nspline  data/pool/p q.pth\r\n"},
    {"line breaks in sound and camera names", 1,
     [](classSections &s, int r) { s.SetString(r, 1, "x\ny"); },
     "[sound]\r\nid 7\r\nstart 1.5\r\nend 4.25\r\nenabled 1\r\nlayer 2\r\n"
     "string data/pool/x y\r\n"},
    // A file name that climbs out of the pool names no file; a leading "/" is the pool's top.
    {"image file names that climb out of the pool", 4,
     [](classSections &s, int r) {
         s.SetParameter(r, 1, -1.0f);
         s.SetBlending(r, 1, -1);
         // Both names go above the pool's top, the second through backslash separators, so each
         // line keeps only the "data/pool/" prefix.
         s.SetString(r, 1, "../../../../etc/passwd");
         s.SetString(r, 2, "paths\\..\\..\\fly.pth");
     },
     "[image]\r\nid 7\r\nstart 1.5\r\nend 4.25\r\nenabled 1\r\nlayer 2\r\n"
     "string  data/pool/\r\nspline  data/pool/\r\n"},
    {"sound file name that climbs out of the pool", 1,
     [](classSections &s, int r) { s.SetString(r, 1, "music/../../x.ogg"); },
     "[sound]\r\nid 7\r\nstart 1.5\r\nend 4.25\r\nenabled 1\r\nlayer 2\r\n"
     "string data/pool/\r\n"},
    {"camera file name from the pool's top", 3,
     [](classSections &s, int r) { s.SetString(r, 1, "/cameras/default.cam"); },
     "[camera]\r\nid 7\r\nstart 1.5\r\nend 4.25\r\nenabled 1\r\nlayer 2\r\n"
     "freeCamera 0\r\nspline data/pool//cameras/default.cam\r\n"},
    {"line break in custom element", 5,
     [](classSections &s, int r) {
         // The LF becomes a blank, so the header stays one line, "[fx] [camera]", and cannot open
         // a second block, while the script's LF still becomes CRLF.
         s.SetString(r, 1, "fx]\n[camera");
         s.SetString(r, 2, "keep\nlines");
         s.SetBlending(r, 1, -1);
     },
     "[fx] [camera]\r\nid 7\r\nstart 1.5\r\nend 4.25\r\nenabled 1\r\nlayer 2\r\n"
     "keep\r\nlines"},
};

// Runs every golden case on a fresh table, so no slot set by one case leaks into the next.
TEST(SectionBlocks, GoldenBlocks)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        classSections s;
        // Setting this before Create is what makes each block read "id 7";
        // CommonLinesUseTheStoredNumbers skips it and gets "id -1".
        s.lastsectionID = 7;
        const int row = s.Create(c.type, 2, 1.5f, 4.25f);
        // Give every type the widest slot arrays, as a table holding all types has.
        s.parameters.redim(0, std::max(s.parameters.ubound2(), 8));
        s.blendings.redim(0, std::max(s.blendings.ubound2(), 2));
        s.strings.redim(0, std::max(s.strings.ubound2(), 3));
        c.fill(s, row);
        // Comparing std::string lets a failure print both blocks in full.
        EXPECT_EQ(SectionBlocks::GetScript(s, row).toStdString(), std::string(c.block));
    }
}

TEST(SectionBlocks, CommonLinesUseTheStoredNumbers)
{
    classSections s;
    const int row = s.Create(2, 0, 0.1f, 1e-7f);
    s.script.at(row, classSections::ColLayer) = 2.5f; // a layer that is not whole is written as stored
    // 0.1f prints as 0.1, not as its longer float expansion, and 1e-7f prints as 0.0000001 rather
    // than in exponent form.
    EXPECT_EQ(SectionBlocks::GetScript(s, row).toStdString(),
              "[background]\r\nid -1\r\nstart 0.1\r\nend 0.0000001\r\nenabled 1\r\nlayer 2.5\r\n"
              "string data/pool/\r\n");
}

TEST(SectionBlocks, SevenColumnTableIsEnabled)
{
    classSections s;
    s.Create(1, 0, 0.0f, 1.0f);
    // Cuts the script table to columns 0 to 6; the block must still report the section enabled.
    s.script.redim(0, 6);
    s.script.at(0, 0) = 1.0f;
    EXPECT_TRUE(SectionBlocks::GetScript(s, 0).contains("\r\nenabled 1\r\n"));
}

TEST(SectionBlocks, WordTables)
{
    classSections s;
    const char *blend[] = {"ZERO", "ONE", "SRC_COLOR", "ONE_MINUS_SRC_COLOR", "DST_COLOR",
                           "ONE_MINUS_DST_COLOR", "SRC_ALPHA", "ONE_MINUS_SRC_ALPHA", "DST_ALPHA",
                           "ONE_MINUS_DST_ALPHA", "SRC_ALPHA_SATURATE"};
    // Codes 0 to 10 are every blending word, in the order of the array.
    for (int code = 0; code <= 10; ++code)
        EXPECT_EQ(s.GetBlendingMode(code), QString::fromLatin1(blend[code]));
    const char *alpha[] = {"NEVER", "LESS", "EQUAL", "LEQUAL", "GREATER", "NOTEQUAL", "GEQUAL",
                           "ALWAYS"};
    for (int code = 0; code <= 7; ++code)
        EXPECT_EQ(s.GetAlphaMode(code), QString::fromLatin1(alpha[code]));
    // Codes just outside the table and both int extremes yield the fixed invalid text instead of
    // indexing out of range.
    for (int code : {-1, 11, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
        EXPECT_EQ(s.GetBlendingMode(code), "Invalid blending mode");
    for (int code : {-1, 8, std::numeric_limits<int>::min()})
        EXPECT_EQ(s.GetAlphaMode(code), "Invalid alpha mode");
}

TEST(SectionBlocks, RowOutsideTheTableProducesNoBlock)
{
    classSections s;
    s.Create(0, 0, 0.0f, 1.0f);
    // -1, the row just past the only row, a far row and INT_MIN all throw rather than producing a
    // block.
    for (int row : {-1, 1, 1000, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(row);
        EXPECT_THROW(SectionBlocks::GetScript(s, row), std::out_of_range);
    }
}

} // namespace
