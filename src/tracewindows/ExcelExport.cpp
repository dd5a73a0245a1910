#include "ExcelExport.h"

#include "model/Messages.h"
#include "platform/Dialogs.h"
#include "uikit/DesktopServices.h"

#include <QPointer>
#include <QWidget>

namespace {

const QString title = QStringLiteral("Export log to Excel");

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
    if (result.rowsLeftOut > 0) {
        notes.append(QStringLiteral("A sheet holds %1 rows: the last %2 rows of the list are "
                                    "not in the workbook.")
                         .arg(LogWorkbook::MaxRows)
                         .arg(result.rowsLeftOut));
    }
    if (!DesktopServices::openFile(path)) {
        notes.append(QStringLiteral("The log was saved to \"%1\". No application on this "
                                    "computer opens it.")
                         .arg(path));
    }
    if (!notes.isEmpty())
        Messages::Notify(title, notes.join(QStringLiteral("\n\n")));
}
