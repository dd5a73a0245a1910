#pragma once

#include "ExportJob.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

// The HTML log report export: builds the report on the worker, then asks where to save it
// (the name suggested from the export's timestamp) and writes it there.
class HtmlExport : public ExportJob
{
    Q_OBJECT
public:
    // The timestamp is taken here, when the user chooses the command.
    HtmlExport(QList<QStringList> rows, QObject *owner);

    void run();

private:
    void workDone() override;

    const QList<QStringList> m_rows;
    const QDateTime m_timestamp;
    // Shared with the worker, which writes it.
    const std::shared_ptr<std::optional<QByteArray>> m_report;
};
