#include "ExcelExport.h"

#include "model/Messages.h"
#include "platform/Dialogs.h"
#include "uikit/DesktopServices.h"

#include <QPointer>
#include <QWidget>

namespace {

const QString title = QStringLiteral("Export log to Excel");

// What of the list the workbook could not hold, in one note; empty when it holds it all. Of
// many cut cells the first few are named.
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
    const QStringList &cut = result.cutCells;
    if (!cut.isEmpty()) {
        QString cells = cut.mid(0, namedCells).join(QStringLiteral(", "));
        if (cut.size() > namedCells)
            cells += QStringLiteral(" and %1 more cells").arg(cut.size() - namedCells);
        const bool one = cut.size() == 1;
        said.append(QStringLiteral("A cell holds %1 characters: %2 %3 %4 cut to that length.")
                        .arg(QString::number(LogWorkbook::MaxCellText),
                             one ? QStringLiteral("the text in") : QStringLiteral("the texts in"),
                             cells,
                             one ? QStringLiteral("is") : QStringLiteral("are")));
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
    const QString path = Dialogs::current().chooseFileToSave(QStringLiteral("Exported.xlsx"));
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
