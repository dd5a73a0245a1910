/*
 * Holds one project's settings and folders, and converts colour fractions and bar coordinates as
 * they are stored. The section table sits behind a shared pointer that CleanProject swaps for a
 * new one. Deleting a section goes through the project: the row's ID is read, the row is removed
 * from the table, the one listener shared by every project hears the ID, and the row's script file
 * in the data folder is deleted. Items are looked up either below the data folder's own pool
 * subfolder or below the separate pool folder.
 */
#include "classDemo.h"

#include "Files.h"
#include "PoolPath.h"
#include "platform/NumberText.h"

namespace {

Color colorFromFractions(float red, float green, float blue)
{
    // Scales each fraction by 255, so 1.0 becomes 255 and 0.5 becomes 127.5 before toInt32 makes
    // it an integer; nothing here clamps a fraction outside 0 to 1.
    const auto channel = [](float fraction) { return toInt32(double(fraction) * 255.0); };
    return RGB(channel(red), channel(green), channel(blue));
}

float thousandths(float value)
{
    // Scales by 1000, rounds and scales back: 0.1234 gives 123.4, rounded to 123, then 0.123. The
    // result is a float again, so it holds the float nearest to that three-decimal value.
    return float(Round(double(value) * 1000.0) / 1000.0);
}

classDemo::SectionDeletedListener &sectionDeletedListener()
{
    // One listener for the whole process, shared by every project; it starts empty, so until one
    // is set a deletion tells no one.
    static classDemo::SectionDeletedListener listener;
    return listener;
}

} // namespace

classDemo::classDemo()
{
    // Fills FBOs with the ten defaults, so a new project always has render targets.
    initFBOs();
    sections = std::make_shared<classSections>();
}

void classDemo::SetVideoTextureDetail(int value)
{
    VideoTextureDetail = value;
}
void classDemo::SetVideoScreenWidth(int value)
{
    VideoScreenWidth = value;
}
void classDemo::SetVideoScreenHeight(int value)
{
    VideoScreenHeight = value;
}
void classDemo::SetVideoRTTWidth(int exponent)
{
    VideoRTTWidth = exponent;
}
void classDemo::SetVideoRTTHeight(int exponent)
{
    VideoRTTHeight = exponent;
}
void classDemo::SetVideoFullScreen(bool value)
{
    VideoFullScreen = value;
}
QString classDemo::GetDemoName() const
{
    return demoName;
}
float classDemo::GetLoaderBarAlpha() const
{
    return LoaderBarAlpha;
}
QString classDemo::GetLoaderFinalGraphic() const
{
    return LoaderFinalGraphic;
}
QString classDemo::GetLoaderInitialGraphic() const
{
    return LoaderInitialGraphic;
}
Color classDemo::GetLoaderBarColor() const
{
    return LoaderBarColor;
}
const classDemo::Coords &classDemo::GetLoaderBarCoords() const
{
    return LoaderBarCoords;
}
bool classDemo::GetVideoFullScreen() const
{
    return VideoFullScreen;
}
bool classDemo::GetVideoPanoramic() const
{
    return VideoPanoramic;
}
bool classDemo::GetDemoLoopMode() const
{
    return DemoLoopMode;
}
int classDemo::GetVideoRTTWidth() const
{
    return VideoRTTWidth;
}
bool classDemo::GetEditorUseOldRenderer() const
{
    return EditorUseOldRenderer;
}
int classDemo::GetVideoRTTHeight() const
{
    return VideoRTTHeight;
}
int classDemo::GetVideoScreenWidth() const
{
    return VideoScreenWidth;
}
int classDemo::GetVideoScreenHeight() const
{
    return VideoScreenHeight;
}
void classDemo::SetDemoName(const QString &name)
{
    demoName = name;
}
int classDemo::GetVideoTextureDetail() const
{
    return VideoTextureDetail;
}
float classDemo::GetMusicBPM() const
{
    return MusicBPM;
}

void classDemo::SetLoaderBarColor(float red, float green, float blue)
{
    LoaderBarColor = colorFromFractions(red, green, blue);
}

void classDemo::SetLoaderFinalGraphic(const QString &path)
{
    LoaderFinalGraphic = path;
}
void classDemo::SetEditorUseOldRenderer(bool value)
{
    EditorUseOldRenderer = value;
}
void classDemo::SetDemoLoopMode(bool value)
{
    DemoLoopMode = value;
}

void classDemo::SetLoaderBarCoords(float x1, float y1, float x2, float y2)
{
    LoaderBarCoords = { thousandths(x1), thousandths(y1), thousandths(x2), thousandths(y2) };
}

void classDemo::SetLoaderInitialGraphic(const QString &path)
{
    LoaderInitialGraphic = path;
}
void classDemo::SetLoaderBarAlpha(float value)
{
    LoaderBarAlpha = value;
}
void classDemo::SetVideoPanoramic(bool value)
{
    VideoPanoramic = value;
}
void classDemo::SetMusicBPM(float value)
{
    MusicBPM = value;
}

void classDemo::DeleteSection(int row)
{
    // Read first: GetID throws std::out_of_range for a bad row before the table is changed, and
    // the ID can no longer be read from the table once the row is gone.
    const int id = sections->GetID(row);
    sections->Delete(row);
    // An empty std::function tests false, so the call is skipped when no listener is set.
    if (const SectionDeletedListener &listener = sectionDeletedListener())
        listener(*this, id);
    // The later rows' script files keep their numbers until the scripts are written again.
    Files::deleteFile(dataFolder.child(Str(row) + QStringLiteral(".vqk")));
}

void classDemo::SetProjectFolder(const FolderItem &folder)
{
    projectFolder = folder;
}
void classDemo::SetPoolFolder(const FolderItem &folder)
{
    poolFolder = folder;
}
void classDemo::SetEnginesFolder(const FolderItem &folder)
{
    enginesFolder = folder;
}

void classDemo::SetDataFolder(const FolderItem &folder)
{
    if (!folder.exists())
        folder.createAsFolder();
    // The pool subfolder is made here because GetDataFolderItem resolves every path below it.
    const FolderItem pool = folder.child(QStringLiteral("pool"));
    if (!pool.exists())
        pool.createAsFolder();
    dataFolder = folder;
}

FolderItem classDemo::GetEnginesFolder() const
{
    return enginesFolder;
}

FolderItem classDemo::GetDataFolderItem(const QString &path) const
{
    // Resolved below the data folder's own pool, not below poolFolder; the last text names the
    // caller in the log.
    return PoolPath::itemBelow(dataFolder.child(QStringLiteral("pool")),
                               path,
                               QStringLiteral("classDemo: GetDataFolderItem"));
}

FolderItem classDemo::GetPoolFolder() const
{
    return poolFolder;
}

FolderItem classDemo::GetPoolFolderItem(const QString &path) const
{
    return PoolPath::itemBelow(poolFolder, path, QStringLiteral("classDemo: GetPoolFolderItem"));
}

FolderItem classDemo::GetProjectFolder() const
{
    return projectFolder;
}
QString classDemo::GetProjectFileName() const
{
    return projectFileName;
}
FolderItem classDemo::GetDataFolder() const
{
    return dataFolder;
}

void classDemo::CleanProject()
{
    // The new table also draws a revision that no earlier table had, so viewers that compare
    // revisions see the change.
    sections = std::make_shared<classSections>();
}

void classDemo::setSectionDeletedListener(SectionDeletedListener listener)
{
    sectionDeletedListener() = std::move(listener);
}

void classDemo::initFBOs()
{
    // Four 64 by 64 targets, four 512 by 256 and two 1024 by 512, all RGB, kept as texts.
    static const classFBO defaults[] = {
        { "64", "64", "RGB" },    { "64", "64", "RGB" },   { "64", "64", "RGB" },
        { "64", "64", "RGB" },    { "512", "256", "RGB" }, { "512", "256", "RGB" },
        { "512", "256", "RGB" },  { "512", "256", "RGB" }, { "1024", "512", "RGB" },
        { "1024", "512", "RGB" },
    };
    // Replaces the whole list, so calling this again drops any targets the project added or
    // changed.
    FBOs = QList<classFBO>(std::begin(defaults), std::end(defaults));
}

void classDemo::SetLoaderBarBorderColor(float red, float green, float blue)
{
    LoaderBarBorderColor = colorFromFractions(red, green, blue);
}

void classDemo::SetLoaderBarBorderAlpha(float value)
{
    LoaderBarBorderAlpha = value;
}
const classDemo::Coords &classDemo::GetLoaderBarBorderCoords() const
{
    return LoaderBarBorderCoords;
}
Color classDemo::GetLoaderBarBorderColor() const
{
    return LoaderBarBorderColor;
}
