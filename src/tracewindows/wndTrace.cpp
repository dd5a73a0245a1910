/*
 * Runs the one trace window and feeds it from the trace log. instance() creates the window through
 * the shared-instance slot, shows it and loads the whole log; from then on the log's entryAdded
 * signal calls DebugTrace::append. append writes each entry's time, level and message into the
 * list's contents, then asks showNewRowsSoon to display them once control is back in the event
 * loop. While painting, the list calls back for each cell's colours, which depend on the level in
 * column 1. The contextual menu starts an Excel or HTML export of the displayed rows, and a 50 ms
 * timer adds up both jobs' progress in one bar.
 */
#include "wndTrace.h"

#include "ExcelExport.h"
#include "HtmlExport.h"
#include "customListBox.h"
#include "platform/Dialogs.h"
#include "platform/SharedInstance.h"
#include "trace/DebugTrace.h"
#include "ui_wndTrace.h"
#include "uikit/AnchoredControls.h"
#include "uikit/WindowLook.h"
#include "wndTraceDetail.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>

namespace {

// A level name exactly as it appears in column 1, with the background its rows take.
struct LevelColour
{
    const char *level;
    QRgb background;
};

// Matched by exact text; a level that is not listed leaves its row with the stripe colour.
const LevelColour levelColours[] = {
    { "Critical", 0xD72DC6 }, { "Error", 0xFF8080 }, { "Warning", 0xFFCC66 },
    { "Log", 0xFFFFCC },      { "Debug", 0x99FF99 },
};

// The menu shows these texts and mnuExport_Action compares the chosen text against them, so both
// sides use the same strings.
const QString exportToExcelItem = QStringLiteral("Export log to Excel");
const QString exportToHtmlItem = QStringLiteral("Export log to HTML");

} // namespace

wndTrace *wndTrace::instance()
{
    // Checked before get(), so only the call that creates the window shows and fills it. The
    // append that Event_Open triggers calls instance() again, finds the window open and opens no
    // second one.
    const bool opening = !SharedInstance<wndTrace>::exists();
    wndTrace *window = SharedInstance<wndTrace>::get([] { return new wndTrace; });
    // The fill goes through this accessor, so the shared instance must be this window first.
    if (opening) {
        window->show();
        window->Event_Open();
    }
    return window;
}

wndTrace::wndTrace(QWidget *parent)
    : QWidget(parent,
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowMinMaxButtonsHint
                  | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::wndTrace>())
{
    ui->setupUi(this);
    // Closing deletes the window instead of hiding it.
    setAttribute(Qt::WA_DeleteOnClose);
    WindowLook::dressSurface(*this, QColor(0xF0, 0xF0, 0xF0));
    // The list and its legend use the small size.
    QFont small = font();
    small.setPixelSize(10);
    ui->lbxTrace->setFont(small);
    ui->lblLegend->setFont(small);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    QPalette legend = ui->lblLegend->palette();
    legend.setColor(QPalette::WindowText, QColor(0x2D, 0x2D, 0x2D));
    ui->lblLegend->setPalette(legend);

    customListBox *list = ui->lbxTrace;
    // Column 0 holds the time, 1 the level and 2 the message. The colour callbacks, the double
    // click and DebugTrace::append all index by these numbers.
    list->setHeadings(
        { QStringLiteral("Time (sg)"), QStringLiteral("Level"), QStringLiteral("Trace") });
    list->setColumnWidth(0, 100);
    list->setColumnWidth(1, 60);
    // The list calls these for every cell it paints, so they must stay cheap and must accept any
    // row number.
    list->setCellColours(
        [this](int row, int column) { return lbxTrace_CellBackgroundPaint(row, column); },
        [this](int row, int column) { return lbxTrace_CellTextPaint(row, column); });

    new AnchoredControls(this,
                         {
                             { ui->lbxTrace, { true, true, true, true } },
                             { ui->lblLegend, { true, false, true, true } },
                             { ui->txtFilter, { false, true, true, false } },
                             { ui->StaticText1, { false, true, true, false } },
                             { ui->pgrBarExport, { false, false, true, true } },
                         });

    connect(list, &customListBox::DoubleClick, this, &wndTrace::lbxTrace_DoubleClick);
    connect(list,
            &QWidget::customContextMenuRequested,
            this,
            &wndTrace::lbxTrace_ConstructContextualMenu);
    connect(ui->txtFilter, &QLineEdit::textChanged, this, &wndTrace::txtFilter_TextChange);
    // Progress is read every 50 ms. watchExport starts the timer and showExportProgress stops it
    // once no export runs.
    m_progressTimer.setInterval(50);
    connect(&m_progressTimer, &QTimer::timeout, this, &wndTrace::showExportProgress);
    // Quitting stops the exports before the program goes: no worker outlives its window.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
        // A QPointer is null once its job is gone, and deleting null does nothing, so a finished
        // export is simply skipped.
        delete m_excelExport;
        delete m_htmlExport;
    });
}

wndTrace::~wndTrace() = default;

customListBox *wndTrace::lbxTrace() const
{
    return ui->lbxTrace;
}

QColor wndTrace::lbxTrace_CellBackgroundPaint(int row, int) const
{
    // A row past the list's count has no level to read and falls through to the stripe.
    if (row < ui->lbxTrace->ListCount()) {
        const QString level = ui->lbxTrace->Cell(row, 1);
        for (const LevelColour &colour : levelColours) {
            if (level == QLatin1String(colour.level))
                return QColor(colour.background);
        }
    }
    // Even rows are white and odd rows grey: for example, row 3 with an unlisted level is grey.
    return row % 2 == 0 ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xEB, 0xEB, 0xEB);
}

QColor wndTrace::lbxTrace_CellTextPaint(int row, int) const
{
    // Only Critical rows get white text, drawn on their own background; every other level, and an
    // empty level cell, gets black.
    return ui->lbxTrace->Cell(row, 1) == QLatin1String("Critical") ? QColor(Qt::white)
                                                                   : QColor(Qt::black);
}

void wndTrace::lbxTrace_DoubleClick(int row, int)
{
    const customListBox *list = ui->lbxTrace;
    // A row outside 0 to ListCount()-1 opens nothing.
    if (row < 0 || row >= list->ListCount())
        return;
    // Each double click opens a separate detail window. That window deletes itself when closed, so
    // nothing here keeps a pointer to it.
    auto *detail = new wndTraceDetail;
    detail->init(list->Cell(row, 0), list->Cell(row, 1), list->Cell(row, 2));
}

void wndTrace::lbxTrace_ConstructContextualMenu()
{
    const QStringList items = { exportToExcelItem, exportToHtmlItem };
    // Any answer outside the list's indices, negative ones included, starts nothing.
    const int chosen = Dialogs::current().chooseMenuItem(items);
    if (chosen >= 0 && chosen < items.size())
        mnuExport_Action(items.at(chosen));
}

void wndTrace::mnuExport_Action(const QString &item)
{
    // Compared by text, so an unknown item does nothing.
    if (item == exportToExcelItem)
        exportToExcel();
    else if (item == exportToHtmlItem)
        exportToHTML();
}

void wndTrace::txtFilter_TextChange()
{
    // Each keystroke stores the text and rebuilds the shown rows from it.
    ui->lbxTrace->filter = ui->txtFilter->text();
    ui->lbxTrace->refreshContents();
}

void wndTrace::Event_Open()
{
    ui->lbxTrace->setColumnAlignment(0, Qt::AlignRight);
    ui->lbxTrace->setColumnAlignment(1, Qt::AlignHCenter);
    ui->lbxTrace->setColumnAlignment(2, Qt::AlignLeft);
    // The window opens listing the whole log.
    DebugTrace::append(0);
    // append only stores rows and queues the display; this refresh shows the whole log at once
    // when the window opens.
    ui->lbxTrace->refreshContents();
    // Connected after the first fill so that no entry is taken in twice. Because `this` is the
    // context object, the link ends when the window is deleted.
    connect(
        DebugTrace::notifier(), &DebugTrace::TraceNotifier::entryAdded, this, &DebugTrace::append);
}

void wndTrace::exportToExcel()
{
    // A second request of the same kind is dropped while the first runs. The pointer becomes null
    // when the job finishes or is deleted.
    if (m_excelExport)
        return;
    // The rows are copied now, so later entries and filter changes do not affect this export.
    m_excelExport = new ExcelExport(ui->lbxTrace->displayedRows(), {}, this);
    // Connected before run(), so even a job that finishes inside run() clears its pointer.
    watchExport(m_excelExport);
    m_excelExport->run();
}

void wndTrace::exportToHTML()
{
    if (m_htmlExport)
        return;
    m_htmlExport = new HtmlExport(ui->lbxTrace->displayedRows(), this);
    watchExport(m_htmlExport);
    m_htmlExport->run();
}

bool wndTrace::exportRunning() const
{
    return m_excelExport || m_htmlExport;
}

// Entries often come in bursts within one handler. They go into the list together, once per
// turn of the event loop: placing them one by one in a sorted list would move every row after
// each of them, in the list and in the view. Scrolling places every row again: once per turn
// as well.
void wndTrace::showNewRowsSoon()
{
    // A call is already queued, and it will take in these rows too.
    if (m_newRowsPending)
        return;
    m_newRowsPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared first, so entries that arrive while refreshing queue a new pass.
            m_newRowsPending = false;
            // Only the new rows are taken in, and the user's selection stays: a rebuild would
            // cost the whole log each time and drop the selection.
            ui->lbxTrace->refreshAppendedRows();
            if (!ui->lbxTrace->selectionModel()->hasSelection())
                ui->lbxTrace->scrollToBottom();
        },
        Qt::QueuedConnection);
}

void wndTrace::watchExport(ExportJob *job)
{
    connect(job, &ExportJob::finished, this, [this, job] {
        // The handler does not know the job's kind, so it compares the job with both pointers and
        // clears only the one that matches.
        if (m_excelExport.data() == job)
            m_excelExport = nullptr;
        if (m_htmlExport.data() == job)
            m_htmlExport = nullptr;
        // Runs after the pointer is cleared, so the timer and the bar see the job as over.
        showExportProgress();
    });
    // Also updates the bar between timer ticks whenever a worker ends.
    connect(job, &ExportJob::workerFinished, this, &wndTrace::showExportProgress);
    m_progressTimer.start();
    showExportProgress();
}

// Both exports may run at once; the bar shows them together. A range of 0 to 0 would be a
// busy animation, so with nothing to count the bar stays at rest.
void wndTrace::showExportProgress()
{
    qint64 total = 0;
    qint64 done = 0;
    // A null entry is an export that never started or that has already ended.
    for (const ExportJob *job : { static_cast<ExportJob *>(m_excelExport.data()),
                                  static_cast<ExportJob *>(m_htmlExport.data()) }) {
        if (job) {
            total += job->progress().total();
            done += job->progress().done();
        }
    }
    // The timer stops, but the bar still receives the final totals below.
    if (!exportRunning())
        m_progressTimer.stop();
    if (total <= 0) {
        ui->pgrBarExport->setMaximum(100);
        ui->pgrBarExport->setValue(0);
        return;
    }
    // QProgressBar takes int, so the total is capped at INT_MAX and done at that capped total. For
    // example, done 450 of a total of 400 shows 400.
    ui->pgrBarExport->setMaximum(int(std::min<qint64>(total, INT_MAX)));
    ui->pgrBarExport->setValue(int(std::min(done, std::min<qint64>(total, INT_MAX))));
}

void DebugTrace::append(int fromRow)
{
    // With no window open the entries stay in the log, and a window opened later reads them all
    // from row 0.
    if (!SharedInstance<wndTrace>::exists())
        return;
    wndTrace *window = wndTrace::instance();
    customListBox *list = window->lbxTrace();
    const QList<TraceEntry> &log = traceLog();
    // A negative fromRow starts at 0. A fromRow at or past the log's size adds no rows but still
    // queues a display pass.
    for (qsizetype row = std::max(0, fromRow); row < log.size(); ++row) {
        // appendRow returns the index at which it stored the row, which may be anywhere in the
        // sorted list; the level and message go into that same row.
        const int stored = list->appendRow(log.at(row).time);
        list->contents[stored][1] = log.at(row).level;
        list->contents[stored][2] = log.at(row).message;
    }
    window->showNewRowsSoon();
}
