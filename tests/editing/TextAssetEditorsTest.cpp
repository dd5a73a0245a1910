/*
 * Checks the text asset registry. isTextAsset decides from a file name's last extension alone.
 * open hands a file to whatever opener was last registered with setOpener, and returns false when
 * none is registered. The opener is global, so the test removes it before it ends.
 */
#include "editing/TextAssetEditors.h"
#include "model/classDemo.h"
#include "platform/FolderItem.h"

#include <QObject>

#include <gtest/gtest.h>

namespace {

TEST(TextAssetEditors, TheLastExtensionMakesATextAsset)
{
    struct Case
    {
        const char *name;
        bool textAsset;
    };
    // Only the part after the last dot counts, and case is ignored. A name with no dot, or one
    // ending in a dot, fails. A name that is only an extension, such as .txt, passes. default.cams
    // fails because the extension must match exactly.
    const Case cases[] = {
        { "notes.txt", true },     { "a.b.txt", true },     { "README.TXT", true },
        { "intro.path", true },    { "glow.shader", true }, { "intro.pth", true },
        { "default.cam", true },   { "fly.camera", true },  { "readme", false },
        { "a.txt.jpg", false },    { "a.jpg", false },      { "txt", false },
        { "default.cams", false }, { "a.", false },         { ".txt", true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextAssetEditors::isTextAsset(QLatin1String(c.name)), c.textAsset);
    }
}

class Host final : public TextAssetHost
{
public:
    std::shared_ptr<classDemo> hostProject() const override { return demo; }
    void UpdateSelectedSections() override { }
    QObject *hostWindow() override { return &window; }

    std::shared_ptr<classDemo> demo = std::make_shared<classDemo>();
    QObject window;
};

TEST(TextAssetEditors, OpensThroughTheRegisteredEditorOnly)
{
    Host host;
    const FolderItem file(QStringLiteral("/show/pool/paths/default.pth"));
    // No opener is registered yet, so open reports false.
    EXPECT_FALSE(TextAssetEditors::open(file, host));

    QList<FolderItem> opened;
    TextAssetEditors::setOpener([&](const FolderItem &item, TextAssetHost &by) {
        opened.append(item);
        EXPECT_EQ(by.hostProject(), host.demo);
        EXPECT_EQ(by.hostWindow(), &host.window);
    });
    // Every call reaches the opener with the same file and the calling host, and returns true.
    EXPECT_TRUE(TextAssetEditors::open(file, host));
    EXPECT_TRUE(TextAssetEditors::open(file, host));
    EXPECT_EQ(opened, QList<FolderItem>({ file, file }));

    TextAssetEditors::setOpener({});
    // After the opener is cleared, open fails again and the old opener is not called.
    EXPECT_FALSE(TextAssetEditors::open(file, host));
    EXPECT_EQ(opened.size(), 2);
}

} // namespace
