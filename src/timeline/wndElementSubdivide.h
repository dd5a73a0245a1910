#pragma once

#include <QDialog>
#include <QPointer>

#include <memory>

class classDemo;
class TimelineEditor;
namespace Ui {
class wndElementSubdivide;
}

// The Subdivide Element dialog: splits one section into a chosen number of equal, consecutive
// pieces of its type and contents, sends each piece to the engines and then deletes the
// section. The timeline stays usable while it is open, so it holds the section by its ID, and
// does nothing when the section, the project or the timeline that asked is gone by the time OK
// is pressed.
class wndElementSubdivide : public QDialog
{
    Q_OBJECT
public:
    // The open dialog, or a new, hidden one whose count reads "2".
    static wndElementSubdivide *instance();

    ~wndElementSubdivide() override;

    // Keeps the project and the section, and shows the dialog without waiting for it. The
    // timeline that asks is watched: once it is destroyed, OK does nothing; it hears of the
    // split as a change of the sections.
    void
    init(const std::shared_ptr<classDemo> &demo, int section, TimelineEditor *timeLine = nullptr);

    // The piece count as the dialog shows it.
    int count() const;

    void btnOK_Action();
    void btnCancel_Action();
    void UpDownArrows1_Down();
    void UpDownArrows1_Up();

private:
    explicit wndElementSubdivide(QWidget *parent = nullptr);
    void subdivide(classDemo &demo, int section, int pieces);

    std::unique_ptr<Ui::wndElementSubdivide> ui;
    std::weak_ptr<classDemo> m_demo;
    int m_sectionID = 0;
    bool m_watched = false;
    QPointer<TimelineEditor> m_timeLine;
};
