#include "wndCamEditor.h"

#include "GridCellDelegate.h"
#include "model/AssetFile.h"
#include "model/CameraFile.h"
#include "model/ErrorHandler.h"
#include "model/classDemo.h"
#include "platform/Dialogs.h"
#include "platform/SharedInstance.h"
#include "ui_wndCamEditor.h"
#include "uikit/AnchoredControls.h"
#include "uikit/WindowPlacement.h"

namespace {

constexpr int KeyWidth = 36;
constexpr int ValueWidth = 58;
constexpr int RowHeight = 15;

} // namespace

wndCamEditor *wndCamEditor::instance()
{
    return SharedInstance<wndCamEditor>::get([] { return new wndCamEditor; });
}

void wndCamEditor::open(std::shared_ptr<classDemo> project, const QString &name)
{
    wndCamEditor *editor = instance();
    if (!editor->Activated) {
        editor->cameraName = name;
        editor->init(std::move(project));
    }
    WindowPlacement::showInFront(*editor);
}

wndCamEditor::wndCamEditor()
    : ui(std::make_unique<Ui::wndCamEditor>())
{
    ui->setupUi(this);
    dress({ 800, 280 }, { 64, 64 }, QColor(0xF3, 0xF3, 0xF3), ui->btnOK, ui->btnCancel);
    // Close and minimise boxes, no zoom box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    const EdgeAnchors leftBottom { true, false, false, true };
    new AnchoredControls(centralWidget(),
                         { { ui->lbxCamera, { true, true, true, true } },
                           { ui->btnAddKeyPoint, leftBottom },
                           { ui->btnRemoveKeyPoint, leftBottom },
                           { ui->btnRenumberKeypoint, leftBottom },
                           { ui->btnInsertKeypoint, leftBottom },
                           { ui->btnOK, { false, false, true, true } },
                           { ui->btnCancel, { false, false, true, true } },
                           { ui->txtCameraName, { false, false, false, true } },
                           { ui->StaticText1, { false, false, false, true } } });

    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(9);
    for (QWidget *control : std::initializer_list<QWidget *> { ui->lbxCamera,
                                                               ui->btnAddKeyPoint,
                                                               ui->btnRemoveKeyPoint,
                                                               ui->btnRenumberKeypoint,
                                                               ui->btnInsertKeypoint })
        control->setFont(arial);
    QTreeWidget *grid = ui->lbxCamera;
    m_cells = new GridCellDelegate(RowHeight, GridCellDelegate::Lines::Columns, grid);
    // In the encoding of the file read: Save checks the whole file again in the encoding of
    // the name it saves under.
    m_cells->setRowCheck([this](const QStringList &values, int row) {
        return CameraFile::refusal(values, { .encoding = m_read.encoding, .first = row == 0 });
    });
    grid->setItemDelegate(m_cells);
    grid->invisibleRootItem()->setFlags(Qt::ItemIsEnabled | Qt::ItemIsDropEnabled);
    grid->setColumnWidth(0, KeyWidth);
    for (int column = 1; column <= CameraFile::Fields; ++column)
        grid->setColumnWidth(column, ValueWidth);

    connect(grid, &QTreeWidget::pressed, this, &wndCamEditor::lbxCamera_CellClick);
    connect(grid, &QTreeWidget::doubleClicked, this, &wndCamEditor::lbxCamera_DoubleClick);
    connect(grid, &QTreeWidget::itemSelectionChanged, this, &wndCamEditor::lbxCamera_Change);
    connect(ui->btnAddKeyPoint, &QPushButton::clicked, this, &wndCamEditor::btnAddKeyPoint_Action);
    connect(ui->btnInsertKeypoint,
            &QPushButton::clicked,
            this,
            &wndCamEditor::btnInsertKeypoint_Action);
    connect(ui->btnRemoveKeyPoint,
            &QPushButton::clicked,
            this,
            &wndCamEditor::btnRemoveKeyPoint_Action);
    connect(ui->btnRenumberKeypoint,
            &QPushButton::clicked,
            this,
            &wndCamEditor::btnRenumberKeypoint_Action);
    connect(ui->btnOK, &QPushButton::clicked, this, &wndCamEditor::btnOK_Action);
    connect(ui->btnCancel, &QPushButton::clicked, this, &wndCamEditor::btnCancel_Action);
    connect(
        ui->txtCameraName, &QLineEdit::textChanged, this, &wndCamEditor::txtCameraName_TextChange);
}

wndCamEditor::~wndCamEditor()
{
    disconnectControls();
    m_cells->dropWindowHooks();
}

void wndCamEditor::init(std::shared_ptr<classDemo> project)
{
    demo = std::move(project);
    show();
    // Read here, not on the window's activation, which a window shown without a window manager
    // never gets.
    Event_Activate();
    m_fileText = gridText();
}

void wndCamEditor::Event_Activate()
{
    if (Activated)
        return;
    Activated = true;
    const FolderItem file
        = cameraName.isEmpty() || !demo ? FolderItem() : demo->GetPoolFolderItem(cameraName);
    if (!file.exists() || file.isDirectory()) {
        // Save makes the file; one that another window or program puts there first is asked
        // about.
        lookAtFile(file);
        ui->txtCameraName->setText(cameraName);
        return;
    }
    // A file refused or read only in part does not become the name Save writes to: saving
    // would put the empty or partial grid in its place. The user types the name to do that.
    const FolderItem::Identity read = file.identity();
    QString error;
    const std::optional<AssetFile::Text> text = readFile(file, error);
    if (!text) {
        m_unread = read;
        // Its bytes, where they can be read, tell whether another window or program changes it.
        lookAtFile(file);
        ErrorHandler::RaiseError(QStringLiteral("The camera file could not be read"),
                                 QStringLiteral("\"%1\": %2").arg(file.absolutePath(), error));
        return;
    }
    const CameraFile::Contents contents = CameraFile::read(text->text);
    m_read = { read, text->encoding };
    QTreeWidget *grid = ui->lbxCamera;
    grid->clear();
    for (const QStringList &values : contents.keyPoints)
        grid->addTopLevelItem(newRow(grid->topLevelItemCount() + 1, values));
    if (contents.malformed) {
        m_unread = read;
        ErrorHandler::RaiseError(
            QStringLiteral("This does not seem to be a camera file"),
            QStringLiteral("Camera files must contain 13 columns separated by tabulators"));
        return;
    }
    ui->txtCameraName->setText(cameraName);
}

QTreeWidgetItem *wndCamEditor::newRow(int key, const QStringList &values) const
{
    auto *item = new QTreeWidgetItem(QStringList(QString::number(key)) + values);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable
                   | Qt::ItemIsDragEnabled);
    return item;
}

QStringList wndCamEditor::valuesOf(int row) const
{
    const QTreeWidgetItem *item = ui->lbxCamera->topLevelItem(row);
    QStringList values;
    for (int column = 1; column <= CameraFile::Fields; ++column)
        values.append(item->text(column));
    return values;
}

QList<QStringList> wndCamEditor::keyPoints() const
{
    QList<QStringList> keyPoints;
    for (int row = 0; row < ui->lbxCamera->topLevelItemCount(); ++row)
        keyPoints.append(valuesOf(row));
    return keyPoints;
}

QString wndCamEditor::gridText() const
{
    return CameraFile::write(keyPoints());
}

QLineEdit *wndCamEditor::cellEditor() const
{
    // A cell's edit opens on the current cell: the one double-clicked, or the one F2 is pressed on.
    return qobject_cast<QLineEdit *>(ui->lbxCamera->indexWidget(ui->lbxCamera->currentIndex()));
}

bool wndCamEditor::differsFromFile() const
{
    QList<QStringList> shown = keyPoints();
    // What is typed into a cell still open counts, as it will once the edit ends.
    const QModelIndex cell = ui->lbxCamera->currentIndex();
    if (const QLineEdit *editor = cellEditor(); editor && cell.column() > 0)
        shown[cell.row()][cell.column() - 1] = editor->text();
    return Activated && CameraFile::write(shown) != m_fileText;
}

QString wndCamEditor::editorName() const
{
    return QStringLiteral("Camera Editor");
}

QString wndCamEditor::unsavedWorkName() const
{
    const QString typed = ui->txtCameraName->text();
    return typed.isEmpty() ? QStringLiteral("the key points in the %1").arg(editorName())
                           : QStringLiteral("\"%1\" in the %2").arg(typed, editorName());
}

bool wndCamEditor::saveUnsavedWork()
{
    // A refused value, which its box has said, is not in the grid: saving the rest would close
    // the window with it lost.
    if (QLineEdit *editor = cellEditor(); editor && !m_cells->finish(editor))
        return false;
    // Save closes the window once the file is written.
    btnOK_Action();
    return !isVisible();
}

int wndCamEditor::selectedRow() const
{
    const QList<QTreeWidgetItem *> selected = ui->lbxCamera->selectedItems();
    return selected.isEmpty() ? -1 : ui->lbxCamera->indexOfTopLevelItem(selected.first());
}

void wndCamEditor::lbxCamera_CellClick(const QModelIndex &index)
{
    lastClickedRow = index.row();
    lastClickedColumn = index.column();
}

void wndCamEditor::lbxCamera_DoubleClick()
{
    const QModelIndex cell = ui->lbxCamera->model()->index(lastClickedRow, lastClickedColumn);
    if (cell.isValid())
        ui->lbxCamera->edit(cell);
}

void wndCamEditor::deselectAllbuttons()
{
    for (QPushButton *button : { ui->btnAddKeyPoint,
                                 ui->btnInsertKeypoint,
                                 ui->btnRemoveKeyPoint,
                                 ui->btnRenumberKeypoint })
        button->setEnabled(false);
}

void wndCamEditor::lbxCamera_Change()
{
    deselectAllbuttons();
    ui->btnAddKeyPoint->setEnabled(true);
    const bool selected = selectedRow() >= 0;
    ui->btnInsertKeypoint->setEnabled(selected);
    ui->btnRemoveKeyPoint->setEnabled(selected);
    ui->btnRenumberKeypoint->setEnabled(selected);
}

void wndCamEditor::btnAddKeyPoint_Action()
{
    QTreeWidget *grid = ui->lbxCamera;
    const int rows = grid->topLevelItemCount();
    grid->addTopLevelItem(
        newRow(rows + 1, rows == 0 ? CameraFile::firstKeyPoint() : valuesOf(rows - 1)));
}

void wndCamEditor::btnInsertKeypoint_Action()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    QTreeWidget *grid = ui->lbxCamera;
    grid->insertTopLevelItem(row, newRow(grid->topLevelItemCount() + 1, valuesOf(row)));
}

void wndCamEditor::btnRemoveKeyPoint_Action()
{
    // The first key point stays: the camera path keeps its start.
    const int row = selectedRow();
    if (row <= 0)
        return;
    delete ui->lbxCamera->takeTopLevelItem(row);
    // The selection goes with its row instead of passing to the next.
    ui->lbxCamera->clearSelection();
}

void wndCamEditor::btnRenumberKeypoint_Action()
{
    QTreeWidget *grid = ui->lbxCamera;
    for (int row = 0; row < grid->topLevelItemCount(); ++row)
        grid->topLevelItem(row)->setText(0, QString::number(row + 1));
}

void wndCamEditor::txtCameraName_TextChange()
{
    ui->btnOK->setEnabled(!ui->txtCameraName->text().isEmpty());
}

void wndCamEditor::btnOK_Action()
{
    const QString typed = ui->txtCameraName->text();
    const std::optional<QString> name = CameraFile::savedName(typed);
    const FolderItem file = name && demo ? demo->GetPoolFolderItem(*name) : FolderItem();
    if (file.isNull()) {
        // A file read only in part leaves the field empty, and Quit's Save comes here with it.
        ErrorHandler::RaiseError(
            QStringLiteral("The camera file was not saved"),
            typed.isEmpty()
                ? QStringLiteral("No name is typed in the Camera File field. Name the file by "
                                 "its path below the pool folder, such as cameras/intro.cam.")
                : QStringLiteral("\"%1\" does not name a file inside the pool folder. Name it by "
                                 "its path below the pool folder, such as cameras/intro.cam, "
                                 "without a leading \"/\" and without empty, \".\" or \"..\" "
                                 "folder names.")
                      .arg(typed));
        return;
    }
    if (!mayReplace(file, *name))
        return;
    QString error;
    if (!writeFile(file, gridText(), m_read, error)) {
        ErrorHandler::RaiseError(QStringLiteral("The camera file could not be saved"),
                                 QStringLiteral("\"%1\": %2").arg(file.absolutePath(), error));
        return;
    }
    close();
}

// Return or Escape keeps the file: only Replace replaces what the grid does not hold.
bool wndCamEditor::mayReplace(const FolderItem &file, const QString &name) const
{
    // Changed since it was read, the file is asked about as such, whether it was read whole or
    // not.
    if (changedOnDisk(file))
        return askToReplace(file);
    // The file read only in part, under any name that reaches it.
    if (!file.isItem(m_unread))
        return true;
    return Dialogs::current().ask(
               QStringLiteral("The camera file \"%1\" was not read whole when the Camera Editor "
                              "opened it, so the grid does not hold all that the file holds. "
                              "Replace the file with the key points of the grid?")
                   .arg(name),
               Dialogs::Buttons::ReplaceCancel)
        == Dialogs::Answer::Replace;
}

void wndCamEditor::btnCancel_Action()
{
    close();
}
