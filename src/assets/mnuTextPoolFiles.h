#pragma once

#include "editors/AssetPopup.h"
#include "model/classDemo.h"

// The text editor's picker of the text assets in a project's pool folder, by their paths below
// it; no row is chosen when it is filled.
class mnuTextPoolFiles : public AssetPopup
{
    Q_OBJECT
public:
    explicit mnuTextPoolFiles(QWidget *parent = nullptr)
        : AssetPopup({ QStringLiteral("txt,path,pth,shader,cam,camera") }, Start::NoRow, parent)
    {
    }

    void init(const classDemo &demo) override { list(demo.GetPoolFolder()); }
};
