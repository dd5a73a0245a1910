/*
 * Shows one text file of the project's pool or data folder in a text field, with line numbers
 * painted in a gutter beside it and a separate scroll bar kept in step with the field's own. A
 * host, taken by takeHost, supplies the project and the main window. loadFile reads a file by its
 * pool-relative path from either folder, and the save buttons write it below the pool folder,
 * below the data folder's "pool" folder, or both, under the same relative path and name. Saves to
 * the data folder need the host window to still be open, and after them the host may be asked to
 * upload. The text as read or last saved is kept to detect unsaved work.
 */
#include "wndTextEditor.h"

#include "model/AssetFile.h"
#include "model/ErrorHandler.h"
#include "model/Files.h"
#include "model/PoolPath.h"
#include "model/classDemo.h"
#include "platform/SharedInstance.h"
#include "ui_wndTextEditor.h"
#include "uikit/AnchoredControls.h"
#include "uikit/WindowPlacement.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QWheelEvent>

#include <algorithm>

namespace {

// Pool picks the pool folder in copyOf and is also the folder inside the data folder that data
// copies go into.
const QString Pool = QStringLiteral("pool");
const QString Data = QStringLiteral("data");

} // namespace

wndTextEditor *wndTextEditor::open(const FolderItem &file, TextAssetHost &host)
{
    // Every call makes a new editor, unlike showShared.
    auto *editor = new wndTextEditor;
    editor->show();
    editor->init(file, host);
    return editor;
}

wndTextEditor *wndTextEditor::showShared(TextAssetHost &host)
{
    wndTextEditor *editor = SharedInstance<wndTextEditor>::get([] { return new wndTextEditor; });
    // A shared editor that already holds a file keeps its host; only an empty one takes the
    // caller's.
    if (editor->theFileName.isEmpty())
        editor->takeHost(host);
    WindowPlacement::showInFront(*editor);
    return editor;
}

wndTextEditor::wndTextEditor()
    : ui(std::make_unique<Ui::wndTextEditor>())
{
    ui->setupUi(this);
    dress({ 528, 434 }, { 528, 300 }, QColor(0xF2, 0xF2, 0xF2), ui->btnSaveBoth, ui->btnCancel);
    // { left, top, right, bottom }
    const EdgeAnchors leftTop { true, true, false, false };
    const EdgeAnchors topRight { false, true, true, false };
    const EdgeAnchors leftBottom { true, false, false, true };
    const EdgeAnchors rightBottom { false, false, true, true };
    new AnchoredControls(centralWidget(),
                         { { ui->StaticText1, leftTop },
                           { ui->popTextPoolFiles, leftTop },
                           { ui->StaticText2, topRight },
                           { ui->popTextDataFiles, topRight },
                           { ui->cnvLineNumbers, { true, true, false, true } },
                           { ui->txtFileContents, { true, true, true, true } },
                           { ui->scrBarVertical, { false, true, true, true } },
                           { ui->btnCancel, leftBottom },
                           { ui->chkAutoUpload, leftBottom },
                           { ui->btnSavePool, rightBottom },
                           { ui->btnSaveData, rightBottom },
                           { ui->btnSaveBoth, rightBottom } });

    QPlainTextEdit *field = ui->txtFileContents;
    QFont courier(QStringLiteral("Courier"));
    courier.setPixelSize(10);
    courier.setStyleHint(QFont::TypeWriter);
    field->setFont(courier);
    field->setStyleSheet(QStringLiteral("QPlainTextEdit { color: #3F3F3F; background: #FFFFFF; }"));
    // The field's keys, its viewport's wheel and the gutter's painting all pass through
    // eventFilter.
    field->installEventFilter(this);
    field->viewport()->installEventFilter(this);
    // The gutter's paint fills all of it, so nothing needs drawing beneath.
    ui->cnvLineNumbers->setAttribute(Qt::WA_OpaquePaintEvent);
    ui->cnvLineNumbers->installEventFilter(this);

    // The field moves its own bar quietly when keys scroll it, but always says that it redraws.
    connect(field->verticalScrollBar(),
            &QScrollBar::rangeChanged,
            this,
            &wndTextEditor::updateScrollBar);
    connect(field, &QPlainTextEdit::updateRequest, this, &wndTextEditor::updateScrollBar);
    connect(ui->scrBarVertical,
            &QScrollBar::valueChanged,
            this,
            &wndTextEditor::scrBarVertical_ValueChanged);
    // The user's choices only: the editor's own selections load nothing.
    connect(
        ui->popTextPoolFiles, &QComboBox::activated, this, &wndTextEditor::popTextPoolFiles_Change);
    connect(
        ui->popTextDataFiles, &QComboBox::activated, this, &wndTextEditor::popTextDataFiles_Change);
    connect(ui->btnSaveBoth, &QPushButton::clicked, this, &wndTextEditor::btnSaveBoth_Action);
    connect(ui->btnSaveData, &QPushButton::clicked, this, &wndTextEditor::btnSaveData_Action);
    connect(ui->btnSavePool, &QPushButton::clicked, this, &wndTextEditor::btnSavePool_Action);
    connect(ui->btnCancel, &QPushButton::clicked, this, &wndTextEditor::btnCancel_Action);
}

wndTextEditor::~wndTextEditor()
{
    disconnectControls();
}

void wndTextEditor::init(const FolderItem &file, TextAssetHost &host)
{
    takeHost(host);
    // By its place below the project's own pool, not below the nearest folder named "pool".
    loadFile(demo ? PoolPath::relativePath(demo->GetPoolFolder(), file) : QString(), Pool);
}

void wndTextEditor::takeHost(TextAssetHost &host)
{
    m_host = &host;
    m_hostWindow = host.hostWindow();
    demo = host.hostProject();
    // The previous host's watch is dropped, so that window's destruction no longer clears the new
    // one.
    disconnect(m_hostWatch);
    // A closed main window has deleted its project's data folder: a save there would make it
    // again, maybe as the folder of another project.
    if (m_hostWindow)
        m_hostWatch = connect(m_hostWindow, &QObject::destroyed, this, [this] {
            // A widget says it is destroyed before its guards are cleared.
            m_hostWindow = nullptr;
            updateButtons();
        });
    if (demo) {
        ui->popTextDataFiles->init(*demo);
        ui->popTextPoolFiles->init(*demo);
    }
    showLoadedFileInPickers();
    updateButtons();
}

void wndTextEditor::loadFile(const QString &localPath, const QString &parent)
{
    if (!demo)
        return;
    // copyOf uses demo, which was checked just above.
    const FolderItem item = copyOf(localPath, parent);
    QString error = QStringLiteral("The name leads outside its folder.");
    const std::optional<AssetFile::Text> text
        = item.isNull() ? std::nullopt : readFile(item, error);
    if (!text) {
        // The pickers go back to showing the file that is still loaded.
        showLoadedFileInPickers();
        ErrorHandler::RaiseError(
            QStringLiteral("The file could not be read"),
            QStringLiteral("\"%1\" from the %2 folder: %3").arg(localPath, parent, error));
        return;
    }
    lookAtFile(copyOf(localPath, parent == Pool ? Data : Pool));
    theLocalPath = localPath;
    theFileName = item.name();
    m_encoding = text->encoding;
    // The title names the file and its folder, for example "a.txt from data folder".
    setWindowTitle(theFileName + QStringLiteral(" from ") + parent + QStringLiteral(" folder"));
    ui->txtFileContents->setExactText(text->text);
    // The baseline is read back from the field rather than taken from the file, so differsFromFile
    // compares the field with itself as loaded.
    m_fileText = ui->txtFileContents->exactText();
    showLoadedFileInPickers();
    updateButtons();
}

void wndTextEditor::showLoadedFileInPickers()
{
    for (AssetPopup *picker : { static_cast<AssetPopup *>(ui->popTextPoolFiles),
                                static_cast<AssetPopup *>(ui->popTextDataFiles) }) {
        // Index -1 empties each picker first, so a path missing from a picker shows no stale name;
        // only activated loads, so nothing here reloads.
        picker->setCurrentIndex(-1);
        if (!theLocalPath.isEmpty())
            picker->selectText(theLocalPath);
    }
}

void wndTextEditor::popTextPoolFiles_Change()
{
    loadFile(ui->popTextPoolFiles->currentText(), Pool);
}

void wndTextEditor::popTextDataFiles_Change()
{
    loadFile(ui->popTextDataFiles->currentText(), Data);
}

void wndTextEditor::updateButtons()
{
    const bool loaded = !theFileName.isEmpty();
    // The data folder is written only while the host window lives; the pool copy needs only a
    // loaded file.
    const bool dataFolder = loaded && m_hostWindow;
    ui->btnSavePool->setEnabled(loaded);
    ui->btnSaveData->setEnabled(dataFolder);
    ui->btnSaveBoth->setEnabled(dataFolder);
}

FolderItem wndTextEditor::copyOf(const QString &localPath, const QString &parent) const
{
    // demo must not be null here.
    return parent == Pool ? demo->GetPoolFolderItem(localPath) : demo->GetDataFolderItem(localPath);
}

bool wndTextEditor::mayWriteCopies(const QStringList &parents) const
{
    // all_of stops at the first refusal: for { Pool, Data }, a refused pool copy means the data
    // copy is never asked about.
    return std::all_of(parents.cbegin(), parents.cend(), [this](const QString &parent) {
        return mayWriteOver(copyOf(theLocalPath, parent));
    });
}

bool wndTextEditor::saveToPool()
{
    return saveBelow(demo->GetPoolFolder());
}

bool wndTextEditor::saveToData()
{
    // Data copies go below the "pool" folder inside the project's data folder, at the same
    // relative path they have in the pool.
    const FolderItem base = demo->GetDataFolder().child(Pool);
    if (!m_hostWindow)
        return cannotSave(base,
                          QStringLiteral("the main window that opened this editor has closed, "
                                         "and its project's data folder has gone with it."));
    return saveBelow(base);
}

bool wndTextEditor::saveBelow(const FolderItem &base)
{
    QString error;
    if (!base.createAsFolder(&error))
        return cannotSave(base, QStringLiteral("a folder could not be made: ") + error);
    const FolderItem folder = Files::GetForcedFolderItem(base, theLocalPath, &error);
    // A null folder with no error means the path left base; one with an error means a folder could
    // not be made.
    if (folder.isNull())
        return cannotSave(base,
                          error.isEmpty() ? QStringLiteral("the path leads outside the folder.")
                                          : QStringLiteral("a folder could not be made: ") + error);
    // Unedited, the file goes back as it was read; an edited text takes LF line ends.
    const TextArea *field = ui->txtFileContents;
    const QString text = field->document()->isModified()
        ? AssetFile::withUnixLineEnds(field->exactText())
        : field->exactText();
    // The file keeps its name and the encoding it was read in.
    if (!writeFile(folder.child(theFileName), text, m_encoding, error))
        return cannotSave(base, error);
    // The baseline is the field's text, not the LF text that was written, so differsFromFile stays
    // false until the next edit.
    m_fileText = field->exactText();
    return true;
}

bool wndTextEditor::cannotSave(const FolderItem &base, const QString &why) const
{
    ErrorHandler::RaiseError(QStringLiteral("The file could not be saved"),
                             QStringLiteral("\"%1\" in the folder \"%2\": %3")
                                 .arg(theLocalPath, base.absolutePath(), why));
    // Returning false lets each caller use return cannotSave(...) as its failure.
    return false;
}

void wndTextEditor::upload()
{
    // The host is asked only when the box is ticked and its window still exists.
    if (ui->chkAutoUpload->isChecked() && m_hostWindow)
        m_host->UpdateSelectedSections();
}

void wndTextEditor::btnSavePool_Action()
{
    if (mayWriteCopies({ Pool }))
        saveToPool();
}

void wndTextEditor::btnSaveData_Action()
{
    if (mayWriteCopies({ Data }) && saveToData())
        upload();
}

bool wndTextEditor::btnSaveBoth_Action()
{
    // The pool copy is saved first, then the data copy; any failure stops the rest, and the upload
    // happens only when both copies are written.
    if (!mayWriteCopies({ Pool, Data }) || !saveToPool() || !saveToData())
        return false;
    upload();
    return true;
}

bool wndTextEditor::differsFromFile() const
{
    return !theFileName.isEmpty() && ui->txtFileContents->exactText() != m_fileText;
}

QString wndTextEditor::editorName() const
{
    return QStringLiteral("Text Editor");
}

QString wndTextEditor::unsavedWorkName() const
{
    return QStringLiteral("\"%1\" in the %2").arg(theLocalPath, editorName());
}

bool wndTextEditor::saveUnsavedWork()
{
    // Without a host window only the pool copy can be saved.
    if (m_hostWindow)
        return btnSaveBoth_Action();
    return mayWriteCopies({ Pool }) && saveToPool();
}

bool wndTextEditor::txtFileContents_KeyDown(const QKeyEvent *event)
{
    // The keypad's Enter; Return types a line end.
    if (event->key() != Qt::Key_Enter || !ui->btnSaveData->isEnabled())
        return false;
    // Enter saves the data copy first, then the pool copy, whose result does not stop the upload.
    if (mayWriteCopies({ Data, Pool }) && saveToData()) {
        saveToPool();
        upload();
    }
    // Enter is taken even when a save is refused, so it never types into the field.
    return true;
}

void wndTextEditor::btnCancel_Action()
{
    close();
}

void wndTextEditor::txtFileContents_MouseWheel(const QWheelEvent *event)
{
    // A notch (120) towards the start scrolls the system's number of lines up.
    const int lines = m_wheel.take(event->angleDelta().y() * QApplication::wheelScrollLines());
    // The bar keeps the value within its range.
    QScrollBar *ownBar = ui->txtFileContents->verticalScrollBar();
    // Positive y points towards the start, so the value goes down by lines.
    ownBar->setValue(ownBar->value() - lines);
}

void wndTextEditor::updateScrollBar()
{
    const QScrollBar *ownBar = ui->txtFileContents->verticalScrollBar();
    // Mirrors the field's range and position. valueChanged fires only on a real change; it
    // repaints the gutter and hands the same value back to the field, so the two bars do not loop.
    ui->scrBarVertical->setRange(0, ownBar->maximum());
    ui->scrBarVertical->setValue(ownBar->value());
}

void wndTextEditor::scrBarVertical_ValueChanged()
{
    ui->cnvLineNumbers->update();
    // The gutter is repainted because the first line shown may have changed.
    ui->txtFileContents->verticalScrollBar()->setValue(ui->scrBarVertical->value());
}

void wndTextEditor::cnvLineNumbers_Paint()
{
    QWidget *gutter = ui->cnvLineNumbers;
    const QPlainTextEdit *field = ui->txtFileContents;
    QPainter g(gutter);
    g.fillRect(gutter->rect(), QColor(0xE0, 0xE0, 0xE0));
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(9);
    g.setFont(arial);
    g.setPen(QColor(0x66, 0x66, 0x66));

    // The numbers stand on the baselines of the field's lines, from its first line shown on,
    // and go on below its last line in the same steps.
    int n = ui->scrBarVertical->value() + 1;
    // The bar's value counts the field's lines: at 4, the first number drawn is 5, on block 4. A
    // value past the last block falls back to the first block.
    QTextBlock first = field->document()->findBlockByNumber(n - 1);
    if (!first.isValid())
        first = field->document()->firstBlock();
    const QRect line = field->cursorRect(QTextCursor(first));
    // The top of that line is mapped from the viewport to the gutter through the window, and the
    // font's ascent moves it down to the baseline.
    int y = field->viewport()->mapTo(this, line.topLeft()).y() - gutter->mapTo(this, QPoint()).y()
        + QFontMetrics(field->font()).ascent();
    const QFontMetrics numbers(arial);
    // Drawing runs one line past the gutter's height so a partly shown last line gets its number;
    // each number is right-aligned 2 pixels from the gutter's edge.
    for (; y <= gutter->height() + line.height(); y += line.height(), ++n) {
        const QString number = QString::number(n);
        g.drawText(gutter->width() - numbers.horizontalAdvance(number) - 2, y, number);
    }
}

bool wndTextEditor::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == ui->cnvLineNumbers && type == QEvent::Paint) {
        cnvLineNumbers_Paint();
        // The event is taken, so the gutter's own painting does not run over the numbers.
        return true;
    }
    if (watched == ui->txtFileContents->viewport() && type == QEvent::Wheel) {
        // Taken whole: the field would scroll once more by itself.
        txtFileContents_MouseWheel(static_cast<QWheelEvent *>(event));
        return true;
    }
    if (watched == ui->txtFileContents && type == QEvent::KeyPress)
        return txtFileContents_KeyDown(static_cast<QKeyEvent *>(event));
    return AssetEditorWindow::eventFilter(watched, event);
}
