/*
 * Shows one trace entry as text. init() writes the time, level and message into a single field and
 * shows the window, and the field's contextual menu offers one Copy item.
 */
#include "wndTraceDetail.h"

#include "platform/Dialogs.h"
#include "ui_wndTraceDetail.h"

namespace {

const QString copyItem = QStringLiteral("Copy");

} // namespace

wndTraceDetail::wndTraceDetail(QWidget *parent)
    : QWidget(parent,
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowMinMaxButtonsHint
                  | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::wndTraceDetail>())
{
    ui->setupUi(this);
    // Deleted on close, since the trace window keeps no pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette colours = ui->txtDetail->palette();
    colours.setColor(QPalette::Text, QColor(0x3F, 0x3F, 0x3F));
    colours.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xFF));
    ui->txtDetail->setPalette(colours);
    connect(ui->txtDetail,
            &QWidget::customContextMenuRequested,
            this,
            &wndTraceDetail::txtDetail_ConstructContextualMenu);
}

wndTraceDetail::~wndTraceDetail() = default;

void wndTraceDetail::init(const QString &timestamp, const QString &level, const QString &message)
{
    // For example, time 1.5, level Error and message m give the lines "Timestamp: 1.5" and "Level:
    // Error", then a blank line, then m.
    ui->txtDetail->setExactText(QStringLiteral("Timestamp: ") + timestamp
                                + QStringLiteral("\nLevel: ") + level + QStringLiteral("\n\n")
                                + message);
    show();
}

void wndTraceDetail::txtDetail_ConstructContextualMenu()
{
    const int chosen = Dialogs::current().chooseMenuItem({ copyItem });
    // Copy is the only item, at index 0; any other answer does nothing.
    if (chosen == 0)
        cmnTxtDetail_Action(copyItem);
}

void wndTraceDetail::cmnTxtDetail_Action(const QString &item)
{
    // Nothing selected leaves the clipboard as it was.
    if (item == copyItem)
        ui->txtDetail->copy();
}
