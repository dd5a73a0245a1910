#pragma once

#include <QPlainTextEdit>

// The plain-text area of every window. It takes nothing from a clipboard or a drop that carries
// no data at all, which the toolkit's own insertion (Qt 6.4) cannot take: Ctrl+V on an empty
// clipboard (one with no owner, as on a desktop without a clipboard manager) would end the
// program.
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
