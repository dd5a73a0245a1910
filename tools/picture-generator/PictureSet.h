#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>

// The forty picture files of the resources folder: each file's name, the format its name calls
// for (PNG for the names without an extension, which the program reads by content) and its
// drawing.
struct PictureFile
{
    QString fileName;
    QByteArray format;
    std::function<QImage()> draw;
};

QList<PictureFile> pictureSet();
