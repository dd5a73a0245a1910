/*
 * Builds the custom-section pane from its form, sets its fonts, colours and anchors, and wires
 * each control to a handler. A shown section is held in m_section together with three snapshots:
 * the stored element, the stored script, and the script area's text. editWaits compares the
 * controls with these snapshots, and changedSinceShown compares the table with them. Writes go
 * through rowToWrite, which finds the row again and parks the pane once the section is gone. Apply
 * writes the element and the script as one undo step, while the blend popups write at once. The
 * template handlers fill the template box from the element and load or save scripts through
 * CodeTemplates.
 */
#include "cntCustom.h"

#include "engine/engines.h"
#include "model/AssetFile.h"
#include "model/ErrorHandler.h"
#include "model/Files.h"
#include "model/classDemo.h"
#include "platform/Dialogs.h"
#include "scripts/CodeTemplates.h"
#include "scripts/SectionBlocks.h"
#include "ui_cntCustom.h"
#include "uikit/AnchoredControls.h"
#include "uikit/FocusedWheel.h"

#include <QKeyEvent>
#include <QSignalBlocker>

cntCustom::cntCustom(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::cntCustom>())
{
    // Must come first: every ui-> control used below is created here.
    ui->setupUi(this);

    // The controls are placed for Helvetica's metrics: labels at 10 pixels, the rest at 12.
    QFont helvetica(QStringLiteral("Helvetica"));
    helvetica.setPixelSize(12);
    setFont(helvetica);
    helvetica.setPixelSize(10);
    // Only these four labels get the 10-pixel size; everything else keeps 12.
    for (QWidget *label : { ui->StaticText1, ui->StaticText2, ui->StaticText3, ui->StaticText4 })
        label->setFont(helvetica);
    // A machine without Courier still gets a font of fixed width. The script wraps, so its
    // size needs no metrics: points, which read well on any screen.
    QFont courier(QStringLiteral("Courier"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPointSize(10);
    QPlainTextEdit *script = ui->txtSectionScript;
    script->setFont(courier);
    QPalette colours = script->palette();
    colours.setColor(QPalette::Text, QColor(0x3F, 0x3F, 0x3F));
    colours.setColor(QPalette::Base, Qt::white);
    script->setPalette(colours);
    // The filter lets eventFilter see the keypad's Enter before the text edit handles it.
    script->installEventFilter(this);

    const EdgeAnchors topRight { false, true, true, false };
    const EdgeAnchors rightBottom { false, false, true, true };
    new AnchoredControls(this,
                         {
                             { ui->txtSectionScript, { true, true, true, true } },
                             { ui->StaticText1, topRight },
                             { ui->popElement, topRight },
                             { ui->StaticText2, topRight },
                             { ui->popTemplate, topRight },
                             { ui->StaticText3, topRight },
                             { ui->mnuBlendStart, topRight },
                             { ui->StaticText4, topRight },
                             { ui->mnuBlendEnd, topRight },
                             { ui->btnSave, rightBottom },
                             { ui->btnOK, rightBottom },
                         });

    connect(script, &QPlainTextEdit::textChanged, this, &cntCustom::txtSectionScript_TextChange);
    connect(ui->btnOK, &QPushButton::clicked, this, &cntCustom::btnOK_Action);
    // activated fires only when the user picks a row. Typing is covered by the editTextChanged
    // connection on the next line.
    connect(ui->popElement, &QComboBox::activated, this, &cntCustom::popElement_Change);
    connect(ui->popElement, &QComboBox::editTextChanged, this, &cntCustom::popElement_TextChanged);
    // The element box has no use of its own for Return: it applies, as on the pane's other
    // controls (keyPressEvent).
    connect(ui->popElement, &NameComboBox::returnPressed, this, &cntCustom::applyChanges);
    connect(ui->popTemplate, &QComboBox::activated, this, &cntCustom::popTemplate_Change);
    // Return in the template box loads the template, the same as picking a row.
    connect(ui->popTemplate, &NameComboBox::returnPressed, this, &cntCustom::popTemplate_Change);
    connect(
        ui->popTemplate, &QComboBox::editTextChanged, this, &cntCustom::popTemplate_TextChanged);
    connect(ui->btnSave, &QPushButton::clicked, this, &cntCustom::btnSave_Action);
    // currentIndexChanged fires on changes made in code too, so showSection blocks these popups'
    // signals while it fills them.
    connect(
        ui->mnuBlendStart, &QComboBox::currentIndexChanged, this, &cntCustom::mnuBlendStart_Change);
    connect(ui->mnuBlendEnd, &QComboBox::currentIndexChanged, this, &cntCustom::mnuBlendEnd_Change);

    new FocusedWheel(this);
}

cntCustom::~cntCustom() = default;

void cntCustom::init(std::shared_ptr<classDemo> project, int section)
{
    // Compared before the move, while demo still holds the previous project.
    const bool sameProject = project == demo;
    demo = std::move(project);
    const classSections &s = *demo->sections;
    // An index of -1, a row out of range, or a row that is not custom parks the pane.
    if (section < 0 || section >= s.Count() || s.GetType(section) != classSections::Custom) {
        deactivate();
        return;
    }
    // The OK button is enabled only after the script area changed since it was filled, so
    // refilling here would throw the edit away.
    if (sameProject && m_section && m_section->id() == s.GetID(section) && ui->btnOK->isEnabled())
        return;
    showSection(section);
}

void cntCustom::showSection(int section)
{
    const classSections &s = *demo->sections;
    // Filled while no section is shown, so that the controls' handlers write nothing.
    m_section.reset();
    {
        const QSignalBlocker quietStart(ui->mnuBlendStart);
        const QSignalBlocker quietEnd(ui->mnuBlendEnd);
        // With signals blocked, setting the codes does not write the blending back into the
        // section.
        ui->mnuBlendStart->setCode(s.GetBlending(section, 1));
        ui->mnuBlendEnd->setCode(s.GetBlending(section, 2));
    }
    {
        const QSignalBlocker quiet(ui->popElement);
        // Blocked so that no template loading runs before LoadElements below.
        ui->popElement->setEditText(s.GetString(section, 1));
    }
    // The area gives the script back with LF line ends, whatever it was stored with.
    ui->txtSectionScript->setExactText(AssetFile::withUnixLineEnds(s.GetString(section, 2)));
    // The snapshots differ when the script is stored with CRLF: stored "a\r\nb" is shown as
    // "a\nb". Since editWaits compares the area with m_shownArea, that conversion alone is not
    // counted as an edit.
    m_shownElement = s.GetString(section, 1);
    m_shownScript = s.GetString(section, 2);
    m_shownArea = ui->txtSectionScript->exactText();
    // Cleared so that Save does not reuse the origin of a template loaded for an earlier section.
    m_templateOrigin = {};
    m_section.emplace(demo->sections, section);
    LoadElements();
    activate();
}

bool cntCustom::editWaits() const
{
    // Both sides go through withEngineLineEnds, matching the form that applyChanges stores.
    return SectionBlocks::withEngineLineEnds(ui->popElement->currentText())
        != SectionBlocks::withEngineLineEnds(m_shownElement)
        || ui->txtSectionScript->exactText() != m_shownArea;
}

void cntCustom::sectionsChanged()
{
    // While an edit waits, nothing is refilled; applyChanges asks about the conflict later.
    if (!m_section || editWaits())
        return;
    if (const std::optional<int> row = sectionRow()) {
        // Only the element and the script are compared, so a change to the blending alone does not
        // refill the popups.
        if (changedSinceShown(*row))
            showSection(*row);
    } else {
        deactivate();
    }
}

void cntCustom::tableReadAnew()
{
    // Forgetting the held section makes sectionRow find none, so sectionsChanged parks the pane
    // unless an edit waits.
    if (m_section)
        m_section->forget();
    sectionsChanged();
}

bool cntCustom::changedSinceShown(int row) const
{
    const classSections &s = *demo->sections;
    return s.GetString(row, 1) != m_shownElement || s.GetString(row, 2) != m_shownScript;
}

std::optional<int> cntCustom::sectionRow() const
{
    const std::optional<int> row = m_section ? m_section->find(demo->sections) : std::nullopt;
    // A row whose section is no longer custom counts as gone.
    if (!row || demo->sections->GetType(*row) != classSections::Custom)
        return std::nullopt;
    return row;
}

std::optional<int> cntCustom::rowToWrite()
{
    if (!m_section)
        return std::nullopt;
    const std::optional<int> row = sectionRow();
    if (row)
        return row;
    // Parked before the box, unless an edit waits, which stays for the user to copy or discard.
    const bool keep = editWaits();
    if (!keep)
        deactivate();
    const Dialogs::Parent above(window());
    ErrorHandler::RaiseError(QStringLiteral("The custom section is gone"),
                             keep ? QStringLiteral("The section shown in the custom pane no "
                                                   "longer exists, so the element and the script "
                                                   "in the pane were applied to no section. Copy "
                                                   "the script from the pane to keep it.")
                                  : QStringLiteral("The section shown in the custom pane no "
                                                   "longer exists."));
    return std::nullopt;
}

void cntCustom::activate()
{
    // OK stays disabled until the script area changes.
    ui->btnOK->setEnabled(false);
    for (QWidget *control : std::initializer_list<QWidget *> { ui->popElement,
                                                               ui->popTemplate,
                                                               ui->mnuBlendStart,
                                                               ui->mnuBlendEnd,
                                                               ui->txtSectionScript })
        control->setEnabled(true);
    // Save's state depends on the names now in the two boxes.
    applySaveRule();
}

void cntCustom::deactivate()
{
    m_section.reset();
    for (QWidget *control : std::initializer_list<QWidget *> { ui->btnOK,
                                                               ui->btnSave,
                                                               ui->popElement,
                                                               ui->popTemplate,
                                                               ui->mnuBlendStart,
                                                               ui->mnuBlendEnd,
                                                               ui->txtSectionScript })
        control->setEnabled(false);
    // Cleared after m_section is reset, so the textChanged handler leaves OK disabled.
    ui->txtSectionScript->clear();
}

void cntCustom::applySaveRule()
{
    // For example, element "x" with an empty template name leaves Save disabled.
    ui->btnSave->setEnabled(m_section && !ui->popElement->currentText().isEmpty()
                            && !ui->popTemplate->currentText().isEmpty());
}

void cntCustom::txtSectionScript_TextChange()
{
    // An empty script area cannot be applied.
    ui->btnOK->setEnabled(m_section && !ui->txtSectionScript->document()->isEmpty());
}

bool cntCustom::eventFilter(QObject *watched, QEvent *event)
{
    // The keypad's Enter applies; Return makes a new line.
    if (watched == ui->txtSectionScript && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter) {
        applyChanges();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void cntCustom::keyPressEvent(QKeyEvent *event)
{
    // Apply is the pane's default button: Return, or Enter, that a control leaves applies.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepted so the key does not travel on to the parent widget.
        event->accept();
        applyChanges();
        return;
    }
    QWidget::keyPressEvent(event);
}

void cntCustom::btnOK_Action()
{
    applyChanges();
}

bool cntCustom::applyChanges()
{
    std::optional<int> row = rowToWrite();
    if (!row)
        return false;
    // The stored values are checked against the snapshots, not against the controls.
    if (changedSinceShown(*row)) {
        const Dialogs::Parent above(window());
        if (Dialogs::current().ask(QStringLiteral("The element or the script of this section "
                                                  "was changed by another command after the "
                                                  "pane showed it.\nDo you want to replace "
                                                  "them with the pane's?"),
                                   Dialogs::Buttons::ReplaceCancel)
            != Dialogs::Answer::Replace)
            return false;
        // The box's wait may have seen the section go.
        row = rowToWrite();
        // If the section is gone by now, rowToWrite has already shown its box.
        if (!row)
            return false;
    }
    // The undo step is recorded before the two writes, so both can be undone together.
    Files::AddUndoAction();
    // The snapshots take the values being written, so editWaits turns false. From here on, the
    // stored script has the area's LF line ends.
    m_shownElement = SectionBlocks::withEngineLineEnds(ui->popElement->currentText());
    m_shownArea = ui->txtSectionScript->exactText();
    m_shownScript = m_shownArea;
    classSections &s = *demo->sections;
    s.SetString(*row, 1, m_shownElement);
    s.SetString(*row, 2, m_shownScript);
    engines::updateSection(*demo, *row);
    // Disabled until the next edit of the script.
    ui->btnOK->setEnabled(false);
    return true;
}

bool cntCustom::holdsUnsavedWork() const
{
    // A parked pane holds nothing, whatever its controls still show.
    return m_section && editWaits();
}

QString cntCustom::unsavedWorkName() const
{
    // The wording depends on whether the section can still be found.
    return sectionRow()
        ? QStringLiteral("the script not yet applied in the custom pane")
        : QStringLiteral("the script typed in the custom pane for a section that no longer "
                         "exists");
}

bool cntCustom::saveUnsavedWork()
{
    return applyChanges();
}

void cntCustom::mnuBlendStart_Change()
{
    writeBlending(1, *ui->mnuBlendStart);
}

void cntCustom::mnuBlendEnd_Change()
{
    writeBlending(2, *ui->mnuBlendEnd);
}

void cntCustom::writeBlending(int slot, const mnuBlending &popup)
{
    // A popup with no code writes nothing.
    const std::optional<int> code = popup.code();
    if (!code)
        return;
    const std::optional<int> row = rowToWrite();
    if (!row)
        return;
    Files::AddUndoAction();
    // The slot is 1 for the start popup and 2 for the end popup.
    demo->sections->SetBlending(*row, slot, *code);
    // The engines get the stored element and script, not what waits for Apply.
    engines::updateSection(*demo, *row);
}

// The code templates

void cntCustom::popElement_Change()
{
    // Picking an element row refreshes its template list.
    LoadTemplates();
}

void cntCustom::popElement_TextChanged()
{
    LoadTemplates();
    applySaveRule();
}

void cntCustom::popTemplate_Change()
{
    LoadScriptTemplate();
}

void cntCustom::popTemplate_TextChanged()
{
    applySaveRule();
}

void cntCustom::LoadElements()
{
    ui->popElement->setRows(CodeTemplates::elements());
    LoadTemplates();
}

void cntCustom::LoadTemplates()
{
    const QString element = ui->popElement->currentText();
    // With no element name, the template rows stay as they are.
    if (element.isEmpty())
        return;
    // Without a templates folder the list stays as it was.
    if (const std::optional<QStringList> names = CodeTemplates::templates(element))
        ui->popTemplate->setRows(*names);
}

void cntCustom::LoadScriptTemplate()
{
    const CodeTemplates::Loaded loaded
        = CodeTemplates::load(ui->popElement->currentText(), ui->popTemplate->currentText());
    if (!loaded.error.isEmpty()) {
        ErrorHandler::RaiseError(
            QStringLiteral("The template could not be loaded"),
            QStringLiteral("\"%1\" of the element \"%2\": %3")
                .arg(ui->popTemplate->currentText(), ui->popElement->currentText(), loaded.error));
        // A template that was not read is not the one Save writes to: that would put the script
        // shown in its place. The user names it again to do that.
        ui->popTemplate->setCurrentIndex(-1);
        return;
    }
    // No script and no error: the area is left unchanged.
    if (!loaded.script)
        return;
    // Remembered so that btnSave_Action can pass it on to CodeTemplates::save.
    m_templateOrigin = loaded.origin;
    // One step the user can undo in the area: the replaced script is not lost.
    ui->txtSectionScript->replaceExactText(*loaded.script);
}

void cntCustom::btnSave_Action()
{
    const QString error = CodeTemplates::save(ui->popElement->currentText(),
                                              ui->popTemplate->currentText(),
                                              ui->txtSectionScript->exactText(),
                                              &m_templateOrigin);
    if (error.isEmpty())
        ui->btnSave->setEnabled(false);
    else
        ErrorHandler::RaiseError(QStringLiteral("The template could not be saved"), error);
    // Runs after success and after failure alike, and through LoadTemplates it also refills the
    // template rows of the current element.
    LoadElements();
}
