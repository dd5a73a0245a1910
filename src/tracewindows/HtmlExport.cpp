#include "HtmlExport.h"

#include "model/Files.h"
#include "platform/Dialogs.h"
#include "platform/WholeFile.h"
#include "traceexport/HtmlLogReport.h"

#include <QPointer>
#include <QWidget>

HtmlExport::HtmlExport(QList<QStringList> rows, QObject *owner)
    : ExportJob(rows.size(), owner)
    , m_rows(std::move(rows))
    , m_timestamp(HtmlLogReport::now())
    , m_report(std::make_shared<std::optional<QByteArray>>())
{
}

void HtmlExport::run()
{
    runOnWorker(
        [rows = m_rows, date = m_timestamp.date(), report = m_report](ExportProgress &progress) {
            *report = HtmlLogReport::build(rows, date, progress);
        });
}

void HtmlExport::workDone()
{
    const QByteArray report = m_report->value_or(QByteArray());
    const QPointer<HtmlExport> alive(this);
    const Dialogs::Parent above(ownerWindow());
    // The bar stays full while the dialog is open.
    const QString path = Files::chooseFileToSave(HtmlLogReport::suggestedFileName(m_timestamp));
    // Written even when the window went while the dialog was open: the user asked for it.
    QString error;
    bool saved = true;
    if (!path.isEmpty())
        saved = WholeFile::write(path, report, error);
    if (alive)
        finish();
    if (!saved)
        reportFailure(QStringLiteral("Export log to HTML"), path, error);
}
