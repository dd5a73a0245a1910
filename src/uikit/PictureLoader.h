#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QObject>
#include <QString>

class FolderItem;

// Reads a window's picture files on the thread pool, so that no picture, however large or
// however its file lies, holds the window while it is decoded. The picture comes back on the
// loader's own thread, where a file that gives none is named in the trace log with why. Only the
// latest request is answered; the loader may be deleted while a picture is being decoded.
class PictureLoader : public QObject
{
    Q_OBJECT
public:
    explicit PictureLoader(QObject *parent = nullptr);
    ~PictureLoader() override;

    // Reads the file's picture; a request not answered yet is dropped. A null item gives a null
    // picture.
    void load(const FolderItem &file);
    // Whether a request is not answered yet.
    bool isLoading() const { return m_current != nullptr; }

signals:
    // The picture of the latest request; a null image when the file gives none.
    void loaded(const QImage &picture);

private:
    struct Reading
    {
        QImage picture;
        QString error;
    };

    void drop();

    QFutureWatcher<Reading> *m_current = nullptr;
};
