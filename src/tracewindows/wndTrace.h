#pragma once

#include <QColor>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

class customListBox;
class ExcelExport;
class ExportJob;
class HtmlExport;
namespace Ui {
class wndTrace;
}

// The Debug Trace window: lists the trace log's entries as they come, coloured by level and
// narrowed by a filter text; a double click opens an entry in a Trace Detail window, and the
// list's contextual menu exports the listed entries to a workbook or an HTML report. There is
// at most one; it floats above the other windows.
class wndTrace : public QWidget
{
    Q_OBJECT
public:
    // The window; when none is open a new one is made, shown and filled from the log's first
    // entry, and follows the log from then on.
    static wndTrace *instance();
    ~wndTrace() override;

    customListBox *lbxTrace() const;

    // The colours of a cell by its displayed row: the level's colour, else the row's stripe.
    QColor lbxTrace_CellBackgroundPaint(int row, int column) const;
    QColor lbxTrace_CellTextPaint(int row, int column) const;
    void lbxTrace_DoubleClick(int row, int column);
    void lbxTrace_ConstructContextualMenu();
    void mnuExport_Action(const QString &item);
    void txtFilter_TextChange();
    void Event_Open();
    // Each copies the listed rows now and exports them; one of a kind that is still running is
    // not started again.
    void exportToExcel();
    void exportToHTML();

    // From the command until the export's file is written or given up.
    bool exportRunning() const;
    // Once control is back in the event loop, shows the rows stored since in the list and
    // brings the last row into view, unless rows are selected by then; any number of calls
    // before that do it once.
    void showNewRowsSoon();

private:
    explicit wndTrace(QWidget *parent = nullptr);
    void watchExport(ExportJob *job);
    void showExportProgress();

    std::unique_ptr<Ui::wndTrace> ui;
    QPointer<ExcelExport> m_excelExport;
    QPointer<HtmlExport> m_htmlExport;
    // The exports' progress is read at this pace, whatever the rate at which they advance.
    QTimer m_progressTimer;
    bool m_newRowsPending = false;
};

// The trace log's hand-over to the window, which lives above the log's layer.
namespace DebugTrace {
// Copies the log's entries from fromRow on into the open Debug Trace window's list, which shows
// them before the window is next painted and scrolls to its last row unless the user has rows
// selected. Nothing happens while no window is open.
void append(int fromRow);
} // namespace DebugTrace
