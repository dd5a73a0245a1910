/*
 * Edits one path file of the project's pool as a grid. The popup's choice goes through
 * loadPathFile, which reads the file, lays out its headings and rows through showTable, and keeps
 * the file's encoding and a baseline text. A number column 0 stands before the file's values, so
 * every conversion between the grid and PathFile::Table skips it or shifts by one. Only one cell
 * is edited at a time: m_openCell names it from openCell until the delegate's closeEditor reaches
 * lbxPathEditor_CellLostFocus, and Save stays disabled in between. Save writes table() back to the
 * loaded file in the encoding it was read in, then closes the window.
 */
#include "wndPathsEditor.h"

#include "GridCellDelegate.h"
#include "model/AssetFile.h"
#include "model/ErrorHandler.h"
#include "model/PathFile.h"
#include "model/classDemo.h"
#include "ui_wndPathsEditor.h"
#include "uikit/AnchoredControls.h"
#include "uikit/WindowPlacement.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// Column widths in pixels: NumberWidth for the number column, ValueWidth for each value column;
// RowHeight goes to the delegate.
constexpr int NumberWidth = 40;
constexpr int ValueWidth = 100;
constexpr int RowHeight = 15;

} // namespace

wndPathsEditor::wndPathsEditor()
    : ui(std::make_unique<Ui::wndPathsEditor>())
{
    ui->setupUi(this);
    dress({ 600, 278 }, { 400, 200 }, QColor(0xF1, 0xF1, 0xF1), ui->btnOK, ui->btnCancel);
    // { left, top, right, bottom }
    new AnchoredControls(centralWidget(),
                         { { ui->lbxPathEditor, { true, true, true, true } },
                           { ui->popImageParams, { false, true, true, false } },
                           { ui->StaticText1, { false, true, true, false } },
                           { ui->btnOK, { false, false, true, true } },
                           { ui->btnCancel, { false, false, true, true } } });

    QTreeWidget *grid = ui->lbxPathEditor;
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(11);
    grid->setFont(font);
    // The delegate draws the dotted lines and shaded numbers and runs two checks: keys typed into
    // a cell go first to lbxPathEditor_CellKeyDown, and rows are judged by PathFile::refusal under
    // the loaded file's encoding.
    m_cells = new GridCellDelegate(RowHeight, GridCellDelegate::Lines::DottedRowsAndColumns, grid);
    m_cells->shadeColumn(0, QColor(0xC8, 0xC8, 0xC8));
    m_cells->setKeyHandler([this](QKeyEvent *event) { return lbxPathEditor_CellKeyDown(event); });
    m_cells->setRowCheck(
        [this](const QStringList &cells, int) { return PathFile::refusal(cells, m_encoding); });
    grid->setItemDelegate(m_cells);
    // A row dropped on another stays a row of the grid: only the grid itself takes drops.
    grid->invisibleRootItem()->setFlags(Qt::ItemIsEnabled | Qt::ItemIsDropEnabled);
    // The filter catches the grid's Ctrl+K override and its Backspace.
    grid->installEventFilter(this);

    connect(grid, &QTreeWidget::clicked, this, &wndPathsEditor::lbxPathEditor_CellClick);
    // After the grid's own handling, so that the cell holds what was typed.
    connect(m_cells,
            &QAbstractItemDelegate::closeEditor,
            this,
            &wndPathsEditor::lbxPathEditor_CellLostFocus);
    connect(ui->popImageParams,
            &QComboBox::currentIndexChanged,
            this,
            &wndPathsEditor::popImageParams_Change);
    connect(ui->btnOK, &QPushButton::clicked, this, &wndPathsEditor::btnOK_Action);
    connect(ui->btnCancel, &QPushButton::clicked, this, &wndPathsEditor::btnCancel_Action);
    // No file is loaded yet, so Save starts disabled.
    updateSave();
}

wndPathsEditor::~wndPathsEditor()
{
    disconnectControls();
    m_cells->dropWindowHooks();
}

void wndPathsEditor::init(std::shared_ptr<classDemo> project)
{
    demo = std::move(project);
    WindowPlacement::showInFront(*this);
    // Listing the pool's files can change the popup's current index, which loads the file through
    // popImageParams_Change.
    ui->popImageParams->list(demo->GetPoolFolder());
}

void wndPathsEditor::popImageParams_Change()
{
    // An index of -1 comes from an emptied popup, and there is nothing to load.
    if (ui->popImageParams->currentIndex() >= 0)
        loadPathFile(ui->popImageParams->currentText());
}

void wndPathsEditor::loadPathFile(const QString &name)
{
    if (!demo)
        return;
    const FolderItem file = demo->GetPoolFolderItem(name);
    // This message stands for a null item, which is the pool's answer to a name that leaves it;
    // readFile puts its own reason here when the read fails.
    QString error = QStringLiteral("The name leads outside the pool folder.");
    const std::optional<AssetFile::Text> text
        = file.isNull() ? std::nullopt : readFile(file, error);
    if (!text) {
        {
            // The popup shows the file that the grid holds.
            const QSignalBlocker quiet(ui->popImageParams);
            // findText gives -1 when m_loadedName is not listed, which leaves the popup empty; the
            // blocker keeps this change from calling loadPathFile again.
            ui->popImageParams->setCurrentIndex(ui->popImageParams->findText(m_loadedName));
        }
        ErrorHandler::RaiseError(QStringLiteral("The path file could not be read"),
                                 QStringLiteral("\"%1\": %2").arg(name, error));
        return;
    }
    pathFIle = file;
    m_loadedName = name;
    m_encoding = text->encoding;
    showTable(PathFile::read(text->text));
    // The baseline goes through PathFile::write rather than being kept as read, so differsFromFile
    // compares two texts from the same writer, and a file whose layout the writer would change
    // does not count as edited.
    m_fileText = shownText();
    updateSave();
}

void wndPathsEditor::showTable(const PathFile::Table &table)
{
    QTreeWidget *grid = ui->lbxPathEditor;
    // clear drops only the rows; the new header item sets the column count, so a file with more or
    // fewer headings gets that many value columns.
    grid->clear();
    // The columns and their headings in one header item: the header goes through all its
    // columns each time it hears of a change, so headings set one at a time cost the square of
    // the columns.
    grid->setHeaderItem(new QTreeWidgetItem(QStringList(QStringLiteral("Num.")) + table.headings));
    grid->setColumnWidth(0, NumberWidth);
    for (int column = 1; column < grid->columnCount(); ++column)
        grid->setColumnWidth(column, ValueWidth);
    // Rows are numbered from 1: the table's third row shows "3".
    for (qsizetype row = 0; row < table.rows.size(); ++row)
        appendRow(QString::number(row + 1), table.rows.at(row));
}

PathFile::Table wndPathsEditor::table() const
{
    const QTreeWidget *grid = ui->lbxPathEditor;
    PathFile::Table table;
    // Column 0's heading "Num." is not part of the file.
    for (int column = 1; column < grid->columnCount(); ++column)
        table.headings.append(grid->headerItem()->text(column));
    for (int row = 0; row < grid->topLevelItemCount(); ++row)
        table.rows.append(cellsOf(row));
    return table;
}

QString wndPathsEditor::shownText() const
{
    PathFile::Table shown = table();
    // The open cell's text is not in its item yet. Its column shifts by one because table rows
    // have no number cell, so an edit in grid column 3 lands at rows[r][2].
    if (const QLineEdit *editor = cellEditor())
        shown.rows[m_openCell.row()][m_openCell.column() - 1] = editor->text();
    return PathFile::write(shown);
}

bool wndPathsEditor::differsFromFile() const
{
    // With no file loaded, nothing counts as unsaved.
    return !pathFIle.isNull() && shownText() != m_fileText;
}

QString wndPathsEditor::editorName() const
{
    return QStringLiteral("Path Editor");
}

QString wndPathsEditor::unsavedWorkName() const
{
    return QStringLiteral("\"%1\" in the %2").arg(m_loadedName, editorName());
}

bool wndPathsEditor::saveUnsavedWork()
{
    // A refused value, which its box has said, is not in the grid: saving the rest would close
    // the window with it lost.
    if (!endEdit())
        return false;
    // Save closes the window once the file is written.
    btnOK_Action();
    // A window still shown means either mayWriteOver refused or the write failed.
    return !isVisible();
}

QStringList wndPathsEditor::cellsOf(int row) const
{
    const QTreeWidgetItem *item = ui->lbxPathEditor->topLevelItem(row);
    QStringList cells;
    // Column 0 holds the row number and is left out.
    for (int column = 1; column < ui->lbxPathEditor->columnCount(); ++column)
        cells.append(item->text(column));
    return cells;
}

void wndPathsEditor::appendRow(const QString &number, const QStringList &cells)
{
    auto *item = new QTreeWidgetItem(ui->lbxPathEditor, QStringList(number) + cells);
    // Rows can be dragged but take no drops, so a row dropped on another is not nested below it.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable
                   | Qt::ItemIsDragEnabled);
}

int wndPathsEditor::selectedRow() const
{
    const QTreeWidget *grid = ui->lbxPathEditor;
    for (int row = 0; row < grid->topLevelItemCount(); ++row) {
        if (grid->topLevelItem(row)->isSelected())
            return row;
    }
    return -1;
}

void wndPathsEditor::removeRow(int row)
{
    // takeTopLevelItem gives null for a row out of range, and deleting null does nothing.
    delete ui->lbxPathEditor->takeTopLevelItem(row);
}

void wndPathsEditor::lbxPathEditor_CellClick(const QModelIndex &index)
{
    // A click on a number only selects its row, which the grid has done.
    if (index.column() > 0)
        openCell(index.row(), index.column());
}

void wndPathsEditor::openCell(int row, int column)
{
    // Ending the open edit first lets closeEditor clear m_openCell before a new cell is set.
    endEdit();
    QTreeWidget *grid = ui->lbxPathEditor;
    const QModelIndex index = grid->model()->index(row, column);
    // A row or column past the end gives an invalid index, and then no cell opens.
    if (!index.isValid())
        return;
    m_openCell = index;
    grid->scrollTo(index);
    grid->edit(index);
    // When edit opened no editor, m_openCell is cleared, so no later step takes the cell for open
    // and Save's state stays right.
    if (cellEditor())
        lbxPathEditor_CellGotFocus();
    else
        m_openCell = QPersistentModelIndex();
}

void wndPathsEditor::lbxPathEditor_CellGotFocus()
{
    // Selecting the whole text lets typing replace the value; updateSave disables Save while the
    // cell is open.
    cellEditor()->selectAll();
    updateSave();
}

bool wndPathsEditor::endEdit()
{
    QLineEdit *editor = cellEditor();
    // With no open cell there is nothing to end; otherwise finish's false, meaning a refused
    // value, is passed on.
    return !editor || m_cells->finish(editor);
}

QLineEdit *wndPathsEditor::cellEditor() const
{
    if (!m_openCell.isValid())
        return nullptr;
    // The view's widget on the open cell is the editor the delegate made; anything else, or no
    // widget, gives null.
    return qobject_cast<QLineEdit *>(ui->lbxPathEditor->indexWidget(m_openCell));
}

void wndPathsEditor::lbxPathEditor_CellLostFocus()
{
    const QPersistentModelIndex cell = m_openCell;
    // Cleared before the text is touched, so updateSave below sees no open cell and enables Save
    // again.
    m_openCell = QPersistentModelIndex();
    if (cell.isValid()) {
        QTreeWidgetItem *item = ui->lbxPathEditor->topLevelItem(cell.row());
        // Decimal commas become points: "1,5" is kept as "1.5".
        item->setText(cell.column(), item->text(cell.column()).replace(u',', u'.'));
    }
    updateSave();
}

bool wndPathsEditor::lbxPathEditor_CellKeyDown(const QKeyEvent *event)
{
    // Row and column are those of the open cell, whose editor received the key.
    const int row = m_openCell.row();
    const int column = m_openCell.column();
    const int rows = ui->lbxPathEditor->topLevelItemCount();
    const int lastColumn = ui->lbxPathEditor->columnCount() - 1;
    const bool command = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_A:
        if (!command)
            return false;
        // Ctrl+A selects the whole cell's text.
        cellEditor()->selectAll();
        return true;
    case Qt::Key_K:
        // Character 11: the selected row goes, and with it the edit, whichever row it is in.
        if (!command)
            return false;
        if (selectedRow() >= 0) {
            endEdit();
            removeRow(selectedRow());
        }
        return true;
    case Qt::Key_Return:
        // The new row copies what the cell holds once its edit ends.
        if (row == rows - 1) {
            endEdit();
            appendRow(QString::number(rows + 1), cellsOf(row));
        }
        // In any other row, Return opens the same column one row down.
        openCell(row + 1, column);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab from the last column goes to column 1 of the next row and does nothing in the last
        // row; Backtab never opens column 0, which holds the row numbers.
        if (column == lastColumn) {
            if (row + 1 < rows)
                openCell(row + 1, 1);
        } else if (event->key() == Qt::Key_Tab) {
            openCell(row, column + 1);
        } else if (column >= 2) {
            openCell(row, column - 1);
        }
        // The key is reported as taken even when no cell moves.
        return true;
    default:
        return false;
    }
}

bool wndPathsEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->lbxPathEditor && event->type() == QEvent::ShortcutOverride) {
        // Character 11 is also the Engines Manager's shortcut in the menu bar. While the grid
        // or an open cell has the keyboard, the key is theirs: it comes here from the cell too.
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_K && (key->modifiers() & Qt::ControlModifier)) {
            // Accepting and filtering the override stops the menu bar's shortcut; the key then
            // arrives as an ordinary key press.
            event->accept();
            return true;
        }
    }
    // lbxPathEditor_KeyDown does not take the key; the base class's filter decides what happens to
    // it next.
    if (watched == ui->lbxPathEditor && event->type() == QEvent::KeyPress)
        lbxPathEditor_KeyDown(static_cast<QKeyEvent *>(event));
    return AssetEditorWindow::eventFilter(watched, event);
}

void wndPathsEditor::lbxPathEditor_KeyDown(const QKeyEvent *event)
{
    // Backspace reaching the grid itself removes the first selected row.
    if (event->key() == Qt::Key_Backspace && selectedRow() >= 0)
        removeRow(selectedRow());
}

void wndPathsEditor::updateSave()
{
    ui->btnOK->setEnabled(!pathFIle.isNull() && !cellEditor());
}

void wndPathsEditor::btnOK_Action()
{
    // mayWriteOver decides whether the loaded file may be replaced; a refusal keeps the window
    // open with the grid unchanged.
    if (!mayWriteOver(pathFIle))
        return;
    QString error;
    // Save is disabled while a cell is open, so table() already holds every value; the file's own
    // encoding is kept.
    if (!writeFile(pathFIle, PathFile::write(table()), m_encoding, error)) {
        ErrorHandler::RaiseError(QStringLiteral("The path file could not be saved"),
                                 QStringLiteral("\"%1\": %2").arg(pathFIle.absolutePath(), error));
        return;
    }
    // Only a successful write closes the window, and saveUnsavedWork reads that result from
    // isVisible.
    close();
}

void wndPathsEditor::btnCancel_Action()
{
    close();
}
