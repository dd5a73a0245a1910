#include "CodeTemplates.h"

#include "model/AssetFile.h"
#include "model/Files.h"
#include "model/PoolPath.h"

namespace CodeTemplates {

namespace {

// A template file as the store reads and writes it: a plain file, not a link that could lead
// out of the templates folder.
bool isTemplateFile(const FolderItem &item)
{
    return item.exists() && !item.isSymLink() && !item.isDirectory();
}

QString templateFileName(const QString &name)
{
    return name + Suffix;
}

} // namespace

FolderItem folder()
{
    return Files::engineFolder().child(QStringLiteral("CodeTemplates")).resolved();
}

QStringList elements()
{
    QStringList names;
    for (const FolderItem &item : folder().items()) {
        if (item.isDirectory())
            names.append(item.name());
    }
    return names;
}

std::optional<QStringList> templates(const QString &element)
{
    const FolderItem top = folder();
    if (!top.isDirectory())
        return std::nullopt;
    QStringList names;
    if (!PoolPath::isSingleName(element))
        return names;
    // The suffix is compared exactly, as Save writes it: every name listed is one that loads.
    for (const FolderItem &item : top.child(element).items()) {
        const QString file = item.name();
        if (isTemplateFile(item) && !file.startsWith(u'.') && file.endsWith(Suffix))
            names.append(file.chopped(Suffix.size()));
    }
    return names;
}

Loaded load(const QString &element, const QString &name)
{
    if (!PoolPath::isSingleName(element) || !PoolPath::isSingleName(name))
        return {};
    const FolderItem elementFolder = folder().child(element);
    const FolderItem item = elementFolder.child(templateFileName(name));
    if (!elementFolder.isDirectory() || !isTemplateFile(item))
        return {};
    const FolderItem::Identity read = item.identity();
    QString error;
    const std::optional<AssetFile::Text> text = AssetFile::read(item, error, MaxSize);
    if (!text)
        return { std::nullopt, {}, error };
    return { text->text, { read, text->encoding }, QString() };
}

QString save(const QString &element,
             const QString &name,
             const QString &script,
             AssetFile::Origin *loadedFrom)
{
    if (!PoolPath::isSingleName(element))
        return QStringLiteral("An element name cannot be empty, \".\" or \"..\", "
                              "and cannot hold \"/\".");
    if (!PoolPath::isSingleName(name))
        return QStringLiteral("A template name cannot be empty, \".\" or \"..\", "
                              "and cannot hold \"/\".");
    const FolderItem top = folder();
    if (!top.isDirectory())
        return QStringLiteral("There is no templates folder %1.").arg(top.absolutePath());
    const FolderItem elementFolder = top.child(element);
    if (!elementFolder.exists() && !elementFolder.createAsFolder())
        return QStringLiteral("The folder %1 could not be made.").arg(elementFolder.absolutePath());
    if (!elementFolder.isDirectory())
        return QStringLiteral("%1 is not a folder.").arg(elementFolder.absolutePath());
    const FolderItem item = elementFolder.child(templateFileName(name));
    // A link would have the text written wherever it leads.
    if (item.exists() && !isTemplateFile(item))
        return QStringLiteral("%1 is not a template file.").arg(item.absolutePath());

    AssetFile::Origin none;
    QString error;
    // No larger than load takes, or the template saved could not be loaded again.
    if (!AssetFile::write(item, script, loadedFrom ? *loadedFrom : none, error, MaxSize))
        return QStringLiteral("%1 could not be written: %2").arg(item.absolutePath(), error);
    return {};
}

} // namespace CodeTemplates
