#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

// A workbook as a spreadsheet reader sees it, read by Debian's python3 with openpyxl.
struct WorkbookCell
{
    int row = 0; // from 1
    int column = 0; // from 1
    QString text; // empty for a cell with a fill and no value
    QString fill; // "RRGGBB", empty for none
    bool operator==(const WorkbookCell &) const = default;
};

struct WorkbookSheet
{
    QString name;
    QList<WorkbookCell> cells; // row by row, left to right
};

inline void PrintTo(const WorkbookCell &cell, std::ostream *out)
{
    *out << "(" << cell.row << ", " << cell.column << ", \"" << cell.text.toStdString() << "\", "
         << cell.fill.toStdString() << ")";
}

// The workbook's sheets; none, with a test failure, when it cannot be read.
inline QList<WorkbookSheet> readWorkbook(const QString &path)
{
    QProcess reader;
    reader.start(QStringLiteral(LUMIVOX_PYTHON),
                 { QStringLiteral(LUMIVOX_TEST_SUPPORT "/read_workbook.py"), path });
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) {
        ADD_FAILURE() << "the workbook reader failed on " << path.toStdString() << ": "
                      << reader.readAllStandardError().toStdString();
        return {};
    }
    QList<WorkbookSheet> sheets;
    for (const QJsonValue sheet : QJsonDocument::fromJson(reader.readAllStandardOutput()).array()) {
        WorkbookSheet read;
        read.name = sheet[QStringLiteral("name")].toString();
        for (const QJsonValue cell : sheet[QStringLiteral("cells")].toArray()) {
            const QJsonArray fields = cell.toArray();
            read.cells.append({ fields[0].toInt(),
                                fields[1].toInt(),
                                fields[2].toString(),
                                fields[3].toString() });
        }
        sheets.append(read);
    }
    return sheets;
}
