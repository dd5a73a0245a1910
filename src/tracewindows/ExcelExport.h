#pragma once

#include "ExportJob.h"
#include "traceexport/LogWorkbook.h"

#include <QList>
#include <QStringList>

#include <memory>

// The spreadsheet export: asks where to save the workbook ("Exported.xlsx" suggested), writes
// it on the worker, then hands it to the desktop's spreadsheet application.
class ExcelExport : public ExportJob
{
    Q_OBJECT
public:
    ExcelExport(QList<QStringList> rows, LogWorkbook::Options options, QObject *owner);

    // Asks for the file; without one the job is over at once.
    void run();

private:
    void workDone() override;

    const QList<QStringList> m_rows;
    const LogWorkbook::Options m_options;
    QString m_path;
    // Shared with the worker, which writes it.
    std::shared_ptr<LogWorkbook::Result> m_result;
};
