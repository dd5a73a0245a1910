#pragma once

#include <QPlainTextEdit>

// The plain-text area of every window. It takes nothing from a clipboard or a drop that carries
// no data at all: the toolkit's own insertion reads the first format of whatever it is handed,
// and ends the program on an empty clipboard (one with no owner, as on a desktop without a
// clipboard manager).
class TextArea : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TextArea(QWidget *parent = nullptr);

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    static bool carriesData(const QMimeData *source);
};
