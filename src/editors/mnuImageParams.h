#pragma once

#include "AssetPopup.h"

// The popup of path files ("pth" and "path"), on its first row once filled: the image section
// editors' parameters file and the path editor's file to edit.
class mnuImageParams : public AssetPopup
{
    Q_OBJECT
public:
    explicit mnuImageParams(QWidget *parent = nullptr)
        : AssetPopup({ QStringLiteral("pth,path") }, Start::FirstRow, parent)
    {
    }
};
