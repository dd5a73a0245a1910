/*
 * Builds the report as one XHTML string and returns it as UTF-8: a fixed head, the export date,
 * then a table row for each list row whose level has a colour here. The shown number is the list
 * index, so skipped rows leave gaps in the numbering. The export time comes from an installable
 * clock held in a function-local static.
 */
#include "HtmlLogReport.h"

#include "ExportProgress.h"

namespace {

struct LevelStyle
{
    const char *name; // the level name, which is also the label
    const char *colour;
};

// Undefined, or any other level not listed here, gets no style, and build then leaves its row out.
const LevelStyle levelStyles[] = {
    { "Critical", "#D72DC6" }, { "Error", "#FC7477" }, { "Warning", "#FFCC33" },
    { "Log", "#FFFF99" },      { "Debug", "#CCFF99" },
};

const LevelStyle *styleOf(const QString &level)
{
    for (const LevelStyle &style : levelStyles) {
        if (level == QLatin1String(style.name))
            return &style;
    }
    return nullptr;
}

// A message may hold anything an engine or a user typed; markup in it must stay text.
QString escaped(QString text)
{
    // The ampersand goes first: done after the others, it would turn each "&lt;" into "&amp;lt;".
    text.replace(u'&', QLatin1String("&amp;"));
    text.replace(u'<', QLatin1String("&lt;"));
    text.replace(u'>', QLatin1String("&gt;"));
    return text;
}

HtmlLogReport::Clock &installedClock()
{
    static HtmlLogReport::Clock clock;
    return clock;
}

} // namespace

std::optional<QByteArray>
HtmlLogReport::build(const QList<QStringList> &rows, QDate date, ExportProgress &progress)
{
    QString text = QStringLiteral(
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\"> "
        "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n"
        "<head>\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\n"
        "<title>LOG REPORT OBN TQ</title>\n"
        "</head>\n"
        "<body>\n"
        "<h1>Debug log report</h1>\n"
        "<blockquote>\n"
        "<p>\n");
    text += QStringLiteral("<cite>Date:") + date.toString(QStringLiteral("yyyy-MM-dd"))
        + QStringLiteral("</cite> <br>\n");
    text += QStringLiteral("</blockquote>\n"
                           "<table width=\"800\" border=\"1\" bordercolor=\"#000000\">\n");
    for (qsizetype index = 0; index < rows.size(); ++index) {
        // Checked before each row, so a cancel costs at most one more row's work.
        if (progress.cancelled())
            return std::nullopt;
        const QStringList &row = rows.at(index);
        // value() gives an empty string for a row shorter than two cells, which matches no style.
        if (const LevelStyle *style = styleOf(row.value(1))) {
            const QString colour = QLatin1String(style->colour);
            text += QStringLiteral("<tr>\n<td width=\"40\" bgcolor=\"#FFFFFF\">")
                + QString::number(index) + QStringLiteral("</td>\n<td width=\"70\" bgcolor=\"")
                + colour + QStringLiteral("\"><div align=\"center\"><strong>")
                + QLatin1String(style->name)
                + QStringLiteral("</strong></div></td>\n<td width=\"690\" bgcolor=\"") + colour
                + QStringLiteral("\">") + escaped(row.value(2)) + QStringLiteral("</td>\n</tr>\n");
        }
        // Advanced for skipped rows too, so done reaches rows.size(), the total that HtmlExport
        // gives the progress.
        progress.advance();
    }
    text += QStringLiteral("</table>\n</body>\n</html>\n");
    return text.toUtf8();
}

QString HtmlLogReport::suggestedFileName(const QDateTime &timestamp)
{
    const QDate date = timestamp.date();
    const QTime time = timestamp.time();
    // Nothing is padded, so day 5 and month 3 come out as "53" before the year.
    return QStringLiteral("Log_OBN_TQ_%1%2%3_%4%5%6.html")
        .arg(date.day())
        .arg(date.month())
        .arg(date.year())
        .arg(time.hour())
        .arg(time.minute())
        .arg(time.second());
}

void HtmlLogReport::setClock(Clock clock)
{
    installedClock() = std::move(clock);
}

QDateTime HtmlLogReport::now()
{
    // An empty function falls back to the system's local time.
    return installedClock() ? installedClock()() : QDateTime::currentDateTime();
}
