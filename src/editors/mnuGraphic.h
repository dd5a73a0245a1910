#pragma once

#include "AssetPopup.h"

// The popup of image files (JPEG, then TGA, then PNG). It selects no row of its own: until its
// owner selects one, the owner reads that no file was chosen. The background editor, the image
// section editors and the Loader Settings window use it.
class mnuGraphic : public AssetPopup
{
    Q_OBJECT
public:
    explicit mnuGraphic(QWidget *parent = nullptr)
        : AssetPopup({ QStringLiteral("jpg"), QStringLiteral("tga"), QStringLiteral("png") },
                     Start::NoRow,
                     parent)
    {
    }
};
