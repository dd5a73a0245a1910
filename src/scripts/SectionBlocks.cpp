/*
 * Builds the text of one section row as lines ended by EndOfLine. GetScript picks a builder by the
 * row's type. Each builder starts with commonLines, adds blendLine where its type has one, and
 * then adds its own lines. Stored names pass through poolFile or singleLine, and free text through
 * withEngineLineEnds, so a stored value cannot change the line structure of the block.
 */
#include "SectionBlocks.h"

#include "model/PoolPath.h"
#include "model/classSections.h"
#include "platform/NumberText.h"

using namespace Qt::StringLiterals;

namespace SectionBlocks {

QString singleLine(const QString &value)
{
    // The copy keeps its length, since each CR, LF or NUL is replaced by one blank, not removed.
    QString result = value;
    for (QChar &c : result) {
        if (c == u'\r' || c == u'\n' || c == u'\0')
            c = u' ';
    }
    return result;
}

QString poolFile(const QString &name)
{
    // Such a name was refused, with a warning, when the project was read.
    return u"data/pool/"_s + (PoolPath::leavesPool(name) ? QString() : singleLine(name));
}

QString withEngineLineEnds(const QString &text)
{
    QString result = text;
    // The order matters: CR LF pairs go first so each counts as one line end, not two. For
    // example, "a\r\nb\rc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(u'\r', u'\n');
    result.replace(u'\n', EndOfLine);
    return result;
}

namespace {

QString line(const QString &text)
{
    return text + EndOfLine;
}

// The header line and the five lines every block of a known type starts with.
QString commonLines(const classSections &sections, int index, const QString &header)
{
    QString block = line(u'[' + header + u']');
    block += line(u"id "_s + Str(sections.GetID(index)));
    block += line(u"start "_s + Str(sections.GetStartTime(index)));
    block += line(u"end "_s + Str(sections.GetEndTime(index)));
    // The visibility is written as 1 or 0.
    block += line(sections.GetVisibility(index) ? QStringLiteral("enabled 1")
                                                : QStringLiteral("enabled 0"));
    block += line(u"layer "_s + Str(sections.script.at(index, classSections::ColLayer)));
    return block;
}

QString blendLine(const classSections &sections, int index)
{
    // A first blending value of -1 leaves the block without a blend line; otherwise both values, 1
    // and 2, are written as their mode names.
    const int source = sections.GetBlending(index, 1);
    if (source == -1)
        return {};
    return line(u"blend "_s + sections.GetBlendingMode(source) + u' '
                + sections.GetBlendingMode(sections.GetBlending(index, 2)));
}

// The lines shared by the 3D and the 2D image blocks.
QString imageBlock(const classSections &sections, int index, const QString &header, bool withSpline)
{
    QString block = commonLines(sections, index, header);
    const float alphaCode = sections.GetParameter(index, 1);
    // Parameter 1 of -1 means no alpha line. Parameters 2 and 3 are stored as hundredths and
    // written as fractions, so 35 gives 0.35.
    if (alphaCode != -1.0f) {
        block += line(u"alpha "_s + sections.GetAlphaMode(toInt32(alphaCode)) + u' '
                      + Str(double(sections.GetParameter(index, 2)) / 100.0) + u' '
                      + Str(double(sections.GetParameter(index, 3)) / 100.0));
    }
    block += blendLine(sections, index);
    block += line(u"string  "_s + poolFile(sections.GetString(index, 1)));
    if (withSpline)
        block += line(u"spline  "_s + poolFile(sections.GetString(index, 2)));
    return block;
}

QString GetScriptFor2Dimage(const classSections &sections, int index)
{
    // A 2D image gets a spline line only when parameter 4 is exactly 0.
    return imageBlock(
        sections, index, QStringLiteral("image2D"), sections.GetParameter(index, 4) == 0.0f);
}

QString GetScriptFor3Dimage(const classSections &sections, int index)
{
    return imageBlock(sections, index, QStringLiteral("image"), true);
}

QString GetScriptForCustom(const classSections &sections, int index)
{
    QString block = commonLines(sections, index, singleLine(sections.GetString(index, 1)));
    block += blendLine(sections, index);
    // The user's text is appended as it stands, so its last line ends only if the text itself
    // ended with a line end.
    block += withEngineLineEnds(sections.GetString(index, 2));
    // Every ':' goes from the whole block, the header and common lines included, not only from the
    // user's text.
    block.remove(u':');
    return block;
}

QString GetScriptForSound(const classSections &sections, int index)
{
    return commonLines(sections, index, QStringLiteral("sound"))
        + line(u"string "_s + poolFile(sections.GetString(index, 1)));
}

QString GetScriptForBackground(const classSections &sections, int index)
{
    return commonLines(sections, index, QStringLiteral("background"))
        + line(u"string "_s + poolFile(sections.GetString(index, 1)));
}

QString GetScriptForColorFader(const classSections &sections, int index)
{
    QString block = commonLines(sections, index, QStringLiteral("efxFader"));
    block += blendLine(sections, index);
    QString values = QStringLiteral("param");
    // All eight parameters go on the one param line, each after a blank.
    for (int k = 1; k <= 8; ++k)
        values += u' ' + Str(sections.GetParameter(index, k));
    return block + line(values);
}

QString GetScriptForCamera(const classSections &sections, int index)
{
    QString block = commonLines(sections, index, QStringLiteral("camera"));
    // Only a parameter 1 of exactly 0 gives 0; any other value gives 1.
    block += line(sections.GetParameter(index, 1) == 0.0f ? QStringLiteral("freeCamera 0")
                                                          : QStringLiteral("freeCamera 1"));
    return block + line(u"spline "_s + poolFile(sections.GetString(index, 1)));
}

} // namespace

QString GetScript(const classSections &sections, int index)
{
    switch (sections.GetType(index)) {
    case classSections::ColorFader:
        return GetScriptForColorFader(sections, index);
    case classSections::Sound:
        return GetScriptForSound(sections, index);
    case classSections::Background:
        return GetScriptForBackground(sections, index);
    case classSections::Camera:
        return GetScriptForCamera(sections, index);
    case classSections::Image3D:
        return GetScriptFor3Dimage(sections, index);
    case classSections::Custom:
        return GetScriptForCustom(sections, index);
    case classSections::Image2D:
        return GetScriptFor2Dimage(sections, index);
    default:
        return QStringLiteral(";No script");
    }
}

} // namespace SectionBlocks
