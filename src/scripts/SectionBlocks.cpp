// The section blocks: the text by which the engine learns one section. The block of a row is
// the content of its numbered script file and the payload of the live section commands.

#include "SectionBlocks.h"

#include "model/classSections.h"
#include "platform/NumberText.h"

using SectionBlocks::EndOfLine;
using namespace Qt::StringLiterals;

QString SectionBlocks::singleLine(const QString &value)
{
    QString result = value;
    for (QChar &c : result) {
        if (c == u'\r' || c == u'\n' || c == u'\0')
            c = u' ';
    }
    return result;
}

QString SectionBlocks::withEngineLineEnds(const QString &text)
{
    QString result = text;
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
    block += line(sections.GetVisibility(index) ? QStringLiteral("enabled 1")
                                                : QStringLiteral("enabled 0"));
    block += line(u"layer "_s + Str(sections.script.at(index, classSections::ColLayer)));
    return block;
}

QString blendLine(const classSections &sections, int index)
{
    const int source = sections.GetBlending(index, 1);
    if (source == -1)
        return {};
    return line(u"blend "_s + sections.GetBlendingMode(source) + u' '
                + sections.GetBlendingMode(sections.GetBlending(index, 2)));
}

QString poolFile(const QString &name)
{
    return u"data/pool/"_s + SectionBlocks::singleLine(name);
}

// The lines shared by the 3D and the 2D image blocks.
QString imageBlock(const classSections &sections, int index, const QString &header, bool withSpline)
{
    QString block = commonLines(sections, index, header);
    const float alphaCode = sections.GetParameter(index, 1);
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

} // namespace

QString classSections::GetScript(int index) const
{
    switch (GetType(index)) {
    case ColorFader:
        return GetScriptForColorFader(index);
    case Sound:
        return GetScriptForSound(index);
    case Background:
        return GetScriptForBackground(index);
    case Camera:
        return GetScriptForCamera(index);
    case Image3D:
        return GetScriptFor3Dimage(index);
    case Custom:
        return GetScriptForCustom(index);
    case Image2D:
        return GetScriptFor2Dimage(index);
    default:
        return QStringLiteral(";No script");
    }
}

QString classSections::GetScriptFor2Dimage(int index) const
{
    return imageBlock(*this, index, QStringLiteral("image2D"), GetParameter(index, 4) == 0.0f);
}

QString classSections::GetScriptFor3Dimage(int index) const
{
    return imageBlock(*this, index, QStringLiteral("image"), true);
}

QString classSections::GetScriptForCustom(int index) const
{
    QString block = commonLines(*this, index, SectionBlocks::singleLine(GetString(index, 1)));
    block += blendLine(*this, index);
    block += SectionBlocks::withEngineLineEnds(GetString(index, 2));
    block.remove(u':');
    return block;
}

QString classSections::GetScriptForSound(int index) const
{
    return commonLines(*this, index, QStringLiteral("sound"))
        + line(u"string "_s + poolFile(GetString(index, 1)));
}

QString classSections::GetScriptForBackground(int index) const
{
    return commonLines(*this, index, QStringLiteral("background"))
        + line(u"string "_s + poolFile(GetString(index, 1)));
}

QString classSections::GetScriptForColorFader(int index) const
{
    QString block = commonLines(*this, index, QStringLiteral("efxFader"));
    block += blendLine(*this, index);
    QString values = QStringLiteral("param");
    for (int k = 1; k <= 8; ++k)
        values += u' ' + Str(GetParameter(index, k));
    return block + line(values);
}

QString classSections::GetScriptForCamera(int index) const
{
    QString block = commonLines(*this, index, QStringLiteral("camera"));
    block += line(GetParameter(index, 1) == 0.0f ? QStringLiteral("freeCamera 0")
                                                 : QStringLiteral("freeCamera 1"));
    return block + line(u"spline "_s + poolFile(GetString(index, 1)));
}

QString classSections::GetBlendingMode(int code) const
{
    static const char *const words[] = { "ZERO",
                                         "ONE",
                                         "SRC_COLOR",
                                         "ONE_MINUS_SRC_COLOR",
                                         "DST_COLOR",
                                         "ONE_MINUS_DST_COLOR",
                                         "SRC_ALPHA",
                                         "ONE_MINUS_SRC_ALPHA",
                                         "DST_ALPHA",
                                         "ONE_MINUS_DST_ALPHA",
                                         "SRC_ALPHA_SATURATE" };
    if (code >= 0 && code < int(std::size(words)))
        return QString::fromLatin1(words[code]);
    return QStringLiteral("Invalid blending mode");
}

QString classSections::GetAlphaMode(int code) const
{
    static const char *const words[]
        = { "NEVER", "LESS", "EQUAL", "LEQUAL", "GREATER", "NOTEQUAL", "GEQUAL", "ALWAYS" };
    if (code >= 0 && code < int(std::size(words)))
        return QString::fromLatin1(words[code]);
    return QStringLiteral("Invalid alpha mode");
}
