#pragma once

#include "editors/AssetPopup.h"

// The text editor's picker of the data copies of text assets, below the "pool" folder of a
// project's data folder, by the same paths as their pool files. Copies of "path" and "camera"
// files are not offered; no row is chosen when it is filled.
class mnuTextDataFiles : public AssetPopup
{
    Q_OBJECT
public:
    explicit mnuTextDataFiles(QWidget *parent = nullptr)
        : AssetPopup({ QStringLiteral("txt,pth,shader,cam") }, Start::NoRow, parent)
    {
    }
};
