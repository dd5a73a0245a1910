#include "wndVideoSettings.h"

#include "model/classDemo.h"
#include "platform/Dialogs.h"
#include "platform/NumberText.h"
#include "platform/SharedInstance.h"
#include "ui_wndVideoSettings.h"
#include "uikit/AnchoredControls.h"
#include "uikit/WindowLook.h"
#include "uikit/WindowPlacement.h"
#include "uikit/mnuMain.h"

#include <QHeaderView>
#include <QMenuBar>

namespace {

// The powers of two from 1 to 4096: one more than the render-to-texture popups offer.
const QStringList SizeItems
    = { "1", "2", "4", "8", "16", "32", "64", "128", "256", "512", "1024", "2048", "4096" };
const QStringList FormatItems = { "RGB", "RGBA", "RGB16F", "RGBA16F", "RGB32", "RGB32F" };
const QString CreateItem = QStringLiteral("Create FBO");
const QString DeleteItem = QStringLiteral("Delete FBO");
// "Create FBO" can make the 20th row at most.
constexpr int MaxCreatedRows = 20;
constexpr int RowHeight = 14;

// The popup's row, which is the exponent; a popup that shows no row (the project's exponent
// lies outside its rows and the user chose none) keeps the project's.
int exponentOf(const QComboBox *popup, int stored)
{
    return popup->currentIndex() >= 0 ? popup->currentIndex() : stored;
}

} // namespace

wndVideoSettings *wndVideoSettings::instance()
{
    return SharedInstance<wndVideoSettings>::get([] { return new wndVideoSettings; });
}

wndVideoSettings::wndVideoSettings()
    : QDialog(nullptr,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::WindowMinMaxButtonsHint)
    , UnconfirmedValues(static_cast<QDialog &>(*this))
    , ui(std::make_unique<Ui::wndVideoSettings>())
{
    setAttribute(Qt::WA_DeleteOnClose);
    ui->setupUi(this);
    ui->frame->setMenuBar(mnuMain::instance().buildMenuBar(this));
    WindowLook::dressSurface(*ui->surface);
    setMinimumSize(minimumSizeHint());
    resize(minimumSizeHint());

    QTableWidget *list = ui->lbxFBOConfiguration;
    QHeaderView *columns = list->horizontalHeader();
    columns->setMinimumSectionSize(0);
    columns->setSectionResizeMode(QHeaderView::Stretch);
    columns->setSectionResizeMode(0, QHeaderView::Fixed);
    columns->resizeSection(0, 50);
    columns->setSectionsClickable(false);
    columns->setHighlightSections(false);
    QHeaderView *rows = list->verticalHeader();
    rows->hide();
    rows->setMinimumSectionSize(RowHeight);
    rows->setDefaultSectionSize(RowHeight);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    list->setShowGrid(false);
    list->setWordWrap(false);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setDragEnabled(false);
    list->setFocusPolicy(Qt::NoFocus);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Rows alternate between white and #EEEEEE; the selected row keeps its highlight.
    QPalette colours = list->palette();
    colours.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xFF));
    colours.setColor(QPalette::AlternateBase, QColor(0xEE, 0xEE, 0xEE));
    list->setPalette(colours);
    list->setAlternatingRowColors(true);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    // The colour depth is no setting of the project: OK stores nothing of it.
    markViewOnly(*ui->PopupMenu1);

    const EdgeAnchors all { true, true, true, true };
    const EdgeAnchors topRight { false, true, true, false };
    const EdgeAnchors bottomRight { false, false, true, true };
    // The layout sizes the surface only when the window shows; the controls are placed for its
    // designed size, which is its minimum.
    ui->surface->resize(ui->surface->minimumSize());
    new AnchoredControls(ui->surface,
                         { { list, all },
                           { ui->GroupBox2, topRight },
                           { ui->GroupBox1, topRight },
                           { ui->StaticText6, topRight },
                           { ui->sldTextureDetail, topRight },
                           { ui->lblTextureDetail, topRight },
                           { ui->btnCancel, bottomRight },
                           { ui->btnOK, bottomRight } });

    connect(ui->btnOK, &QPushButton::clicked, this, &wndVideoSettings::btnOK_Action);
    connect(ui->btnCancel, &QPushButton::clicked, this, &wndVideoSettings::btnCancel_Action);
    connect(ui->sldTextureDetail,
            &QSlider::valueChanged,
            this,
            &wndVideoSettings::sldTextureDetail_ValueChanged);
    connect(list,
            &QTableWidget::customContextMenuRequested,
            this,
            &wndVideoSettings::lbxFBOConfiguration_ConstructContextualMenu);
    connect(
        list, &QTableWidget::cellClicked, this, &wndVideoSettings::lbxFBOConfiguration_CellClick);
}

wndVideoSettings::~wndVideoSettings() = default;

void wndVideoSettings::init(const std::shared_ptr<classDemo> &demo)
{
    if (!mayShowProject(*demo))
        return;
    this->demo = demo;
    ui->chkFullScreen->setChecked(demo->GetVideoFullScreen());
    ui->chkPanoramic->setChecked(demo->GetVideoPanoramic());
    ui->txtVideoWidth->setText(Str(demo->GetVideoScreenWidth()));
    ui->txtVideoHeight->setText(Str(demo->GetVideoScreenHeight()));
    // The row is the exponent; one outside the rows (read from a file) selects none.
    ui->popRTTWidth->setCurrentIndex(demo->GetVideoRTTWidth());
    ui->popRTTHeight->setCurrentIndex(demo->GetVideoRTTHeight());
    // The slider takes the nearest value it can; the label and OK keep the project's own.
    ui->sldTextureDetail->setValue(demo->GetVideoTextureDetail());
    sldTextureDetail_ValueChanged(demo->GetVideoTextureDetail());

    ui->lbxFBOConfiguration->setRowCount(0);
    for (const classFBO &fbo : std::as_const(demo->FBOs))
        addRow(fbo.width, fbo.height, fbo.format);
    valuesConfirmed(*demo);
    WindowPlacement::showInFront(*this);
}

void wndVideoSettings::btnOK_Action()
{
    demo->SetVideoFullScreen(ui->chkFullScreen->isChecked());
    demo->SetVideoPanoramic(ui->chkPanoramic->isChecked());
    demo->SetVideoScreenHeight(toInt32(Val(ui->txtVideoHeight->text())));
    demo->SetVideoScreenWidth(toInt32(Val(ui->txtVideoWidth->text())));
    demo->SetVideoRTTWidth(exponentOf(ui->popRTTWidth, demo->GetVideoRTTWidth()));
    demo->SetVideoRTTHeight(exponentOf(ui->popRTTHeight, demo->GetVideoRTTHeight()));
    demo->SetVideoTextureDetail(m_textureDetail);
    // New records from the rows, in list order: a render target's number is its position.
    const QTableWidget *list = ui->lbxFBOConfiguration;
    QList<classFBO> targets;
    for (int row = 0; row < list->rowCount(); ++row)
        targets.append(
            { list->item(row, 1)->text(), list->item(row, 2)->text(), list->item(row, 3)->text() });
    demo->FBOs = targets;
    close();
}

void wndVideoSettings::btnCancel_Action()
{
    close();
}

void wndVideoSettings::sldTextureDetail_ValueChanged(int value)
{
    m_textureDetail = value;
    ui->lblTextureDetail->setText(Str(value));
}

void wndVideoSettings::lbxFBOConfiguration_ConstructContextualMenu()
{
    const QTableWidget *list = ui->lbxFBOConfiguration;
    QStringList items;
    if (list->rowCount() < MaxCreatedRows)
        items.append(CreateItem);
    if (list->selectionModel()->hasSelection())
        items << Dialogs::MenuSeparator << DeleteItem;
    // An empty menu would still open and wait for a click.
    if (items.isEmpty())
        return;
    const int chosen = Dialogs::current().chooseMenuItem(items);
    if (chosen >= 0)
        lbxFBOConfiguration_ContextualMenuAction(items.at(chosen));
}

void wndVideoSettings::lbxFBOConfiguration_ContextualMenuAction(const QString &item)
{
    QTableWidget *list = ui->lbxFBOConfiguration;
    if (item == CreateItem) {
        addRow(QStringLiteral("1024"), QStringLiteral("512"), QStringLiteral("RGB"));
    } else if (item == DeleteItem) {
        const QModelIndexList selected = list->selectionModel()->selectedRows();
        if (!selected.isEmpty())
            list->removeRow(selected.first().row());
    }
    renumber();
}

void wndVideoSettings::lbxFBOConfiguration_CellClick(int row, int column)
{
    const QStringList items = column == 1 || column == 2 ? SizeItems
        : column == 3                                    ? FormatItems
                                                         : QStringList();
    selectedItem.clear();
    // The number column has no items, and an empty menu would still open and wait.
    if (!items.isEmpty()) {
        const int chosen = Dialogs::current().chooseMenuItem(items);
        if (chosen >= 0)
            cmnFBOOptions_Action(items.at(chosen));
    }
    QTableWidgetItem *cell = ui->lbxFBOConfiguration->item(row, column);
    if (!selectedItem.isEmpty() && cell)
        cell->setText(selectedItem);
}

void wndVideoSettings::cmnFBOOptions_Action(const QString &item)
{
    selectedItem = item;
}

void wndVideoSettings::addRow(const QString &width, const QString &height, const QString &format)
{
    QTableWidget *list = ui->lbxFBOConfiguration;
    const int row = list->rowCount();
    list->insertRow(row);
    const QString texts[] = { Str(row), width, height, format };
    for (int column = 0; column < 4; ++column)
        list->setItem(row, column, new QTableWidgetItem(texts[column]));
}

void wndVideoSettings::renumber()
{
    QTableWidget *list = ui->lbxFBOConfiguration;
    for (int row = 0; row < list->rowCount(); ++row)
        list->item(row, 0)->setText(Str(row));
}
