#pragma once

#include "AssetPopup.h"

// The popup of camera files ("cam" and "camera"), on its first row once filled: the camera
// section editor's.
class mnuCamera : public AssetPopup
{
    Q_OBJECT
public:
    explicit mnuCamera(QWidget *parent = nullptr)
        : AssetPopup({ QStringLiteral("cam,camera") }, Start::FirstRow, parent)
    {
    }
};
