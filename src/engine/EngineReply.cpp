/*
 * Splits an engine's reply at each "::" into fields and reads from them the acceptance, frame
 * rate, state and run time, or a short headline of the first three fields; any field the reply
 * lacks reads as empty.
 */
#include "EngineReply.h"

#include "platform/NumberText.h"

#include <QList>

namespace {

// Field n, counted from 1; empty when the reply has fewer.
QByteArray field(const QList<QByteArray> &parts, int n)
{
    return n <= parts.size() ? parts.at(n - 1) : QByteArray();
}

} // namespace

QList<QByteArray> EngineReply::fields(const QByteArray &reply)
{
    // Split on the two-byte separator itself, so that a lone ':' stays inside its field.
    QList<QByteArray> parts;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = reply.indexOf("::", from);
        if (at < 0) {
            // The text after the last separator is always appended, so "a::" gives "a" and an
            // empty field, and an empty reply gives one empty field.
            parts.append(reply.mid(from));
            break;
        }
        parts.append(reply.mid(from, at - from));
        from = at + 2;
    }
    return parts;
}

QString EngineReply::headline(const QByteArray &reply)
{
    const QList<QByteArray> parts = fields(reply);
    return QString::fromUtf8(field(parts, 1) + ' ' + field(parts, 2) + ' ' + field(parts, 3));
}

EngineReply EngineReply::decode(const QByteArray &reply)
{
    const QList<QByteArray> parts = fields(reply);
    EngineReply result;
    // Only an exact "OK" in field 2 counts; field 1, the id, is not read.
    result.accepted = field(parts, 2) == "OK";
    result.fps = toInt32(Val(QString::fromUtf8(field(parts, 3))));
    result.state = stateText(field(parts, 4));
    result.runTime = Val(QString::fromUtf8(field(parts, 5)));
    return result;
}

const QStringList &EngineReply::stateTexts()
{
    static const QStringList texts = { QStringLiteral("Play"),
                                       QStringLiteral("Pause"),
                                       QStringLiteral("Rewind"),
                                       QStringLiteral("Fast Forward") };
    return texts;
}

std::optional<QString> EngineReply::stateText(const QByteArray &code)
{
    const QStringList &texts = stateTexts();
    for (qsizetype k = 0; k < texts.size(); ++k) {
        // Codes are compared as text, so " 1" or "01" match no state.
        if (code == QByteArray::number(k))
            return texts.at(k);
    }
    return std::nullopt;
}
