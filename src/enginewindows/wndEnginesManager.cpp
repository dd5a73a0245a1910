#include "wndEnginesManager.h"

#include "engine/EngineReply.h"
#include "engine/classEngine.h"
#include "engine/engines.h"
#include "platform/Dialogs.h"
#include "platform/NumberText.h"
#include "platform/SharedInstance.h"
#include "project/LocalEngineRun.h"
#include "ui_wndEnginesManager.h"
#include "uikit/AnchoredControls.h"
#include "uikit/WindowLook.h"
#include "uikit/WindowPlacement.h"
#include "wndAddEditEngine.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QStyle>

#include <algorithm>

namespace {

const QString AddItem = QStringLiteral("Add...");
const QString EditItem = QStringLiteral("Edit...");
const QString DeleteItem = QStringLiteral("Delete");
const QString PlayCaption = QStringLiteral("Play");
const QString PauseCaption = QStringLiteral("Pause");

constexpr int RefreshPeriodMs = 500;
constexpr int StateColumn = 1;

// The width that a cell of the list needs for the longest state: the text and the margin that
// an item keeps on either side of it.
int stateColumnWidth(const QTreeWidget &list)
{
    const QFontMetrics metrics(list.font());
    int widest = 0;
    for (const QString &state : EngineReply::stateTexts())
        widest = std::max(widest, metrics.horizontalAdvance(state));
    const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    return widest + 2 * margin;
}

} // namespace

wndEnginesManager *wndEnginesManager::instance()
{
    return SharedInstance<wndEnginesManager>::get([] { return new wndEnginesManager; });
}

wndEnginesManager::wndEnginesManager()
    : QWidget(nullptr, Qt::Window)
    , ui(std::make_unique<Ui::wndEnginesManager>())
    , tmrRefresh(this)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // The columns are as wide as the longest state and a four-digit time with its decimals in
    // this font.
    WindowLook::applyFont(*this);
    WindowPlacement::centreOnScreen(*this);

    // The columns share the list's width once; after that they are the user's to resize, and
    // the last one takes up what the window gains or loses. The state column is as wide as
    // the longest state an engine reports, with what it lacks of its share taken from the
    // engine names' column.
    QTreeWidget *list = ui->lbxEnginesList;
    const int width = list->width() - 2 * list->frameWidth();
    const int shares[] = { 40, 20, 20, 20 };
    int widths[4];
    for (int column = 0; column < 4; ++column)
        widths[column] = width * shares[column] / 100;
    const int lacking = std::max(0, stateColumnWidth(*list) - widths[StateColumn]);
    widths[StateColumn] += lacking;
    widths[0] -= lacking;
    for (int column = 0; column < 4; ++column)
        list->setColumnWidth(column, widths[column]);
    list->header()->setSectionResizeMode(QHeaderView::Interactive);
    list->header()->setSectionsMovable(false);

    new AnchoredControls(this,
                         { { ui->lbxEnginesList, { true, true, true, true } },
                           { ui->btnPlay, { true, false, false, true } },
                           { ui->btnRestart, { true, false, false, true } },
                           { ui->BevelButton1, { true, false, false, true } } });

    connect(list,
            &QWidget::customContextMenuRequested,
            this,
            &wndEnginesManager::lbxEnginesList_ConstructContextualMenu);
    connect(ui->btnPlay, &QPushButton::clicked, this, &wndEnginesManager::btnPlay_Action);
    connect(ui->btnRestart, &QPushButton::clicked, this, &wndEnginesManager::btnRestart_Action);
    connect(ui->BevelButton1, &QPushButton::clicked, this, &wndEnginesManager::BevelButton1_Action);
    // The list shows its headings alone until the first tick.
    tmrRefresh.setObjectName(QStringLiteral("tmrRefresh"));
    tmrRefresh.setInterval(RefreshPeriodMs);
    connect(&tmrRefresh, &QTimer::timeout, this, &wndEnginesManager::tmrRefresh_Action);
    tmrRefresh.start();
    // Quitting takes the window down while the application still stands.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &QWidget::close);
}

wndEnginesManager::~wndEnginesManager() = default;

void wndEnginesManager::tmrRefresh_Action()
{
    refreshEnginesList();
}

int wndEnginesManager::selectedIndex() const
{
    int lowest = -1;
    for (const QModelIndex &row : ui->lbxEnginesList->selectionModel()->selectedRows()) {
        if (lowest < 0 || row.row() < lowest)
            lowest = row.row();
    }
    return lowest;
}

void wndEnginesManager::refreshEnginesList()
{
    // The cells are updated in place, so that the list keeps its scroll position and does not
    // flicker; the selection follows the row number, as one row.
    QTreeWidget *list = ui->lbxEnginesList;
    const int keep = selectedIndex();
    const engines::EngineList engineList = engines::EnginesList();
    while (list->topLevelItemCount() > engineList.size())
        delete list->takeTopLevelItem(list->topLevelItemCount() - 1);
    while (list->topLevelItemCount() < engineList.size())
        list->addTopLevelItem(new QTreeWidgetItem);
    for (int row = 0; row < engineList.size(); ++row) {
        const classEngine &engine = *engineList.at(row);
        // Between ticks the list follows the figures as they change; the ticks bring the
        // engines that were added, removed or renamed.
        connect(&engine,
                &classEngine::figuresChanged,
                this,
                &wndEnginesManager::refreshEnginesList,
                Qt::UniqueConnection);
        QTreeWidgetItem *item = list->topLevelItem(row);
        item->setText(0, engine.Name);
        item->setText(1, engine.state);
        item->setText(2, CStr(engine.fps));
        item->setText(3, StrThousandths(engine.runTime));
    }

    QItemSelectionModel *selection = list->selectionModel();
    const QModelIndexList selected = selection->selectedRows();
    if (keep >= list->topLevelItemCount())
        selection->clearSelection();
    else if (keep >= 0 && selected.size() > 1)
        selection->select(list->model()->index(keep, 0),
                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void wndEnginesManager::lbxEnginesList_ConstructContextualMenu()
{
    QStringList items = { AddItem };
    if (selectedIndex() > -1) {
        items.append(EditItem);
        // The last engine stays: the timeline and the local engine start use engine 0.
        if (engines::getEnginesCount() > 1)
            items += { Dialogs::MenuSeparator, DeleteItem };
    }
    // The refresh goes on while the menu is open; the selection is read again afterwards.
    const int chosen = Dialogs::current().chooseMenuItem(items);
    if (chosen >= 0 && chosen < items.size())
        cmnEnginesList_Action(items.at(chosen));
}

void wndEnginesManager::cmnEnginesList_Action(const QString &item)
{
    const int row = selectedIndex();
    const engines::EngineList &engineList = engines::EnginesList();
    if (item == AddItem)
        openEngineDialog(nullptr);
    else if (item == EditItem && row >= 0 && row < engineList.size())
        openEngineDialog(engineList.at(row));
    else if (item == DeleteItem)
        engines::removeEngine(row);
}

void wndEnginesManager::openEngineDialog(const std::shared_ptr<classEngine> &engine)
{
    auto *dialog = new wndAddEditEngine(this);
    dialog->init(engine);
    dialog->show();
}

void wndEnginesManager::btnPlay_Action()
{
    // The caption names the command the next click sends; the engines' states do not move it.
    if (ui->btnPlay->text() == PlayCaption) {
        engines::setPlay();
        ui->btnPlay->setText(PauseCaption);
    } else {
        engines::setPause();
        ui->btnPlay->setText(PlayCaption);
    }
}

void wndEnginesManager::btnRestart_Action()
{
    engines::setRestart();
}

void wndEnginesManager::BevelButton1_Action()
{
    // No project is activated: the engine plays the played project, written afresh.
    LocalEngineRun::LaunchLocal();
}
