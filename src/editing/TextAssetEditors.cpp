/*
 * One opener, held in a static for the whole run, is replaced by setOpener and called by open.
 */
#include "TextAssetEditors.h"

#include "model/Files.h"

namespace {

TextAssetEditors::Opener &registered()
{
    static TextAssetEditors::Opener opener;
    return opener;
}

} // namespace

namespace TextAssetEditors {

void setOpener(Opener opener)
{
    registered() = std::move(opener);
}

bool isTextAsset(const QString &name)
{
    // Only the text after the last dot counts: "a.cam.txt" is a text asset, while a name without a
    // dot or ending in a dot is not.
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    const QStringView extension = QStringView(name).mid(dot + 1);
    for (const QLatin1String text : { QLatin1String("txt"),
                                      QLatin1String("path"),
                                      QLatin1String("shader"),
                                      QLatin1String("pth"),
                                      QLatin1String("cam"),
                                      QLatin1String("camera") }) {
        if (extension.compare(text, Files::NameCase) == 0)
            return true;
    }
    return false;
}

bool open(const FolderItem &file, TextAssetHost &host)
{
    // An empty std::function tests false.
    if (!registered())
        return false;
    registered()(file, host);
    return true;
}

} // namespace TextAssetEditors
