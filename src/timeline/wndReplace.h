#pragma once

#include <QDialog>
#include <QPointer>

#include <memory>

class classDemo;
class TimelineEditor;
namespace Ui {
class wndReplace;
}

// The Script Replace dialog: replaces one text by another in the string slots of the sections
// selected on a timeline, sends every changed section to the engines and says how many slots
// it changed. It stays open beside the timeline, so it holds the project weakly and the
// timeline through a guarded pointer, and does nothing once either is gone.
class wndReplace : public QDialog
{
    Q_OBJECT
public:
    // The open dialog, or a new, hidden one with empty fields.
    static wndReplace *instance();

    ~wndReplace() override;

    // Keeps the project and the timeline whose selection is read when Replace is pressed, and
    // shows the dialog without waiting for it.
    void init(const std::shared_ptr<classDemo> &demo, TimelineEditor *timeLine);

    void btnReplace_Action();
    void btnCancel_Action();

private:
    explicit wndReplace(QWidget *parent = nullptr);
    int replaceInSelection(classDemo &demo, const TimelineEditor &timeLine) const;

    std::unique_ptr<Ui::wndReplace> ui;
    std::weak_ptr<classDemo> m_demo;
    QPointer<TimelineEditor> m_timeLine;
};
