#include "ExcelExport.h"

#include "model/Files.h"
#include "model/Messages.h"
#include "platform/Dialogs.h"
#include "uikit/DesktopServices.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace {

const QString title = QStringLiteral("Export log to Excel");

// What of the list the workbook could not hold, in one note; empty when it holds it all. Cells
// cut to the same length are named together, the first few of many.
QString leftOutNote(const LogWorkbook::Result &result)
{
    constexpr qsizetype namedCells = 10;
    QStringList said;
    if (result.rowsLeftOut > 0) {
        said.append(QStringLiteral("A sheet holds %1 rows: the last %2 rows of the list are not "
                                   "in the workbook.")
                        .arg(LogWorkbook::MaxRows)
                        .arg(result.rowsLeftOut));
    }
    // The cut cells by the length they keep, in the order of the first of each.
    QList<std::pair<qsizetype, QStringList>> byLength;
    for (const LogWorkbook::CutCell &cut : result.cutCells) {
        auto same = std::find_if(byLength.begin(), byLength.end(), [&cut](const auto &group) {
            return group.first == cut.kept;
        });
        if (same == byLength.end())
            same = byLength.insert(byLength.end(), { cut.kept, {} });
        same->second.append(cut.cell);
    }
    QStringList clauses;
    for (const auto &[kept, cells] : std::as_const(byLength)) {
        QString named = cells.mid(0, namedCells).join(QStringLiteral(", "));
        if (cells.size() > namedCells)
            named += QStringLiteral(" and %1 more cells").arg(cells.size() - namedCells);
        const bool one = cells.size() == 1;
        clauses.append(
            QStringLiteral("%1 %2 %3 cut to %4 characters")
                .arg(one ? QStringLiteral("the text in") : QStringLiteral("the texts in"),
                     named,
                     one ? QStringLiteral("is") : QStringLiteral("are"),
                     QString::number(kept)));
    }
    if (!clauses.isEmpty()) {
        said.append(QStringLiteral("A cell holds %1 characters: %2.")
                        .arg(QString::number(LogWorkbook::MaxCellText),
                             clauses.join(QStringLiteral("; "))));
    }
    return said.join(u' ');
}

} // namespace

ExcelExport::ExcelExport(QList<QStringList> rows, LogWorkbook::Options options, QObject *owner)
    : ExportJob(LogWorkbook::cellCount(rows), owner)
    , m_rows(std::move(rows))
    , m_options(options)
{
}

void ExcelExport::run()
{
    const QPointer<ExcelExport> alive(this);
    const Dialogs::Parent above(ownerWindow());
    const QString path = Files::chooseFileToSave(QStringLiteral("Exported.xlsx"));
    // The owner may have gone while the dialog was open, and this job with it.
    if (!alive)
        return;
    if (path.isEmpty()) {
        finish();
        return;
    }
    m_path = path;
    m_result = std::make_shared<LogWorkbook::Result>();
    runOnWorker(
        [rows = m_rows, path, options = m_options, result = m_result](ExportProgress &progress) {
            *result = LogWorkbook::write(rows, path, options, progress);
        });
}

void ExcelExport::workDone()
{
    const Dialogs::Parent above(ownerWindow());
    const QString path = m_path;
    const LogWorkbook::Result result = *m_result;
    // The job is over before any message box opens: the bar is at rest while it waits.
    finish();
    if (!result.written) {
        reportFailure(title, path, result.error);
        return;
    }
    QStringList notes;
    if (const QString leftOut = leftOutNote(result); !leftOut.isEmpty())
        notes.append(leftOut);
    if (!DesktopServices::openFile(path)) {
        notes.append(QStringLiteral("The log was saved to \"%1\". No application on this "
                                    "computer opens it.")
                         .arg(path));
    }
    if (!notes.isEmpty())
        Messages::Notify(title, notes.join(QStringLiteral("\n\n")));
}
