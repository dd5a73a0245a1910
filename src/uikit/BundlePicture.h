#pragma once

#include <QPixmap>
#include <QString>

// One picture file of the resources folder, read on its first successful use and kept for the
// rest of the run. The bundle picture accessors hold one each; the windows only see the pixmap.
class BundlePicture
{
public:
    enum class Transparency { Opaque, WhiteIsTransparent };

    explicit BundlePicture(QString fileName, Transparency transparency = Transparency::Opaque);

    // The kept picture; while none could be read, a null pixmap, and the file is tried again at
    // the next call. The resources folder is looked up afresh at every attempt, so a test or a
    // moved installation is followed until the picture is loaded.
    const QPixmap &picture();

    const QString &fileName() const { return m_fileName; }

private:
    QString m_fileName;
    Transparency m_transparency;
    QPixmap m_picture;
};
