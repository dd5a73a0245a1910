#pragma once

#include "AssetPopup.h"

// The popup of sound files (MP3, then OGG), on its first row once filled: the sound editor's.
class mnuSound : public AssetPopup
{
    Q_OBJECT
public:
    explicit mnuSound(QWidget *parent = nullptr)
        : AssetPopup({ QStringLiteral("mp3"), QStringLiteral("ogg") }, Start::FirstRow, parent)
    {
    }
};
