#pragma once

#include "Color.h"
#include "classFBO.h"
#include "classSections.h"
#include "platform/FolderItem.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <memory>

// The project object: one open project's video, demo and loading-screen settings, its folders,
// its section table and its render targets. The document window owns it; the engine link and
// the editors share it (std::shared_ptr<classDemo>) and reach it through these operations.
class classDemo
{
public:
    using Coords = std::array<float, 4>;

    // The constructor adds the empty section table and the ten default render targets.
    classDemo();
    virtual ~classDemo() = default;

    float demoStartTime = 0.0f;
    QString engineType;
    float demoEndTime = 0.0f;
    FolderItem projectFolder;
    QString projectFileName = QStringLiteral("Project");
    // Never null once constructed; CleanProject replaces it with a new table, so a holder of
    // the old one keeps a valid table.
    std::shared_ptr<classSections> sections;
    QList<classFBO> FBOs;

    virtual void SetVideoTextureDetail(int value);
    virtual void SetVideoScreenWidth(int value);
    virtual void SetVideoScreenHeight(int value);
    // Render-to-texture sizes are exponents: the size in pixels is 2 to that power.
    virtual void SetVideoRTTWidth(int exponent);
    virtual void SetVideoRTTHeight(int exponent);
    virtual void SetVideoFullScreen(bool value);
    virtual QString GetDemoName() const;
    virtual float GetLoaderBarAlpha() const;
    virtual QString GetLoaderFinalGraphic() const;
    virtual QString GetLoaderInitialGraphic() const;
    virtual Color GetLoaderBarColor() const;
    virtual const Coords &GetLoaderBarCoords() const;
    virtual bool GetVideoFullScreen() const;
    virtual bool GetVideoPanoramic() const;
    virtual bool GetDemoLoopMode() const;
    virtual int GetVideoRTTWidth() const;
    virtual bool GetEditorUseOldRenderer() const;
    virtual int GetVideoRTTHeight() const;
    virtual int GetVideoScreenWidth() const;
    virtual int GetVideoScreenHeight() const;
    virtual void SetDemoName(const QString &name);
    virtual int GetVideoTextureDetail() const;
    virtual float GetMusicBPM() const;
    // Each fraction times 255 becomes a channel, so c/255 gives back c for every channel.
    virtual void SetLoaderBarColor(float red, float green, float blue);
    virtual void SetLoaderFinalGraphic(const QString &path);
    virtual void SetEditorUseOldRenderer(bool value);
    virtual void SetDemoLoopMode(bool value);
    // Each coordinate is kept to three decimals.
    virtual void SetLoaderBarCoords(float x1, float y1, float x2, float y2);
    virtual void SetLoaderInitialGraphic(const QString &path);
    virtual void SetLoaderBarAlpha(float value);
    virtual void SetVideoPanoramic(bool value);
    virtual void SetMusicBPM(float value);

    // Tells the listener for deleted sections (the engine link: every engine drops the section),
    // removes the row from every array of the table and deletes the row's script file. A row
    // outside the table throws std::out_of_range before anything is told or changed.
    virtual void DeleteSection(int row);
    virtual void SetProjectFolder(const FolderItem &folder);
    virtual void SetPoolFolder(const FolderItem &folder);
    virtual void SetEnginesFolder(const FolderItem &folder);
    // Creates the folder and its "pool" where they are missing; deletes nothing.
    virtual void SetDataFolder(const FolderItem &folder);
    virtual FolderItem GetEnginesFolder() const;
    // The item at a pool-relative path below the data folder's "pool"; null (with a warning in
    // the trace log) for a path that could lead outside it.
    virtual FolderItem GetDataFolderItem(const QString &path) const;
    virtual FolderItem GetPoolFolder() const;
    // The item at a pool-relative path below the pool folder; null for a refused path.
    virtual FolderItem GetPoolFolderItem(const QString &path) const;
    virtual FolderItem GetProjectFolder() const;
    virtual QString GetProjectFileName() const;
    virtual FolderItem GetDataFolder() const;
    // Replaces the section table by an empty one; nothing else changes.
    virtual void CleanProject();
    virtual void initFBOs();
    virtual void SetLoaderBarBorderColor(float red, float green, float blue);
    virtual void SetLoaderBarBorderAlpha(float value);
    virtual const Coords &GetLoaderBarBorderCoords() const;
    virtual Color GetLoaderBarBorderColor() const;

    // Hears of every section that a project deletes: the project and the section's ID. The
    // engine link sets it when it starts and takes it back when it is released, so that the
    // project reaches the engines without knowing them.
    using SectionDeletedListener = std::function<void(const classDemo &project, int id)>;
    static void setSectionDeletedListener(SectionDeletedListener listener);

protected:
    bool EditorUseOldRenderer = false;
    int VideoRTTHeight = 0;
    bool VideoPanoramic = false;
    bool VideoFullScreen = false;
    int VideoScreenHeight = 0;
    Color LoaderBarColor = 0;
    float MusicBPM = 0.0f;
    QString LoaderFinalGraphic;
    int VideoTextureDetail = 0;
    int VideoScreenWidth = 0;
    float LoaderBarAlpha = 0.0f;
    QString demoName;
    int VideoRTTWidth = 0;
    QString LoaderInitialGraphic;
    bool DemoLoopMode = false;
    FolderItem poolFolder;
    FolderItem enginesFolder;
    Color LoaderBarBorderColor = 0;
    float LoaderBarBorderAlpha = 0.0f;

private:
    Coords LoaderBarCoords {};
    FolderItem dataFolder;
    Coords LoaderBarBorderCoords {};
};
