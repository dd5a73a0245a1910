#pragma once

#include "model/AssetFile.h"
#include "platform/FolderItem.h"

#include <QString>
#include <QStringList>

#include <optional>

// The store of code templates: script bodies for custom sections, shared by every project. They
// live in the engine folder's "CodeTemplates": one folder per element name, one file per
// template named after it with the suffix ".template", holding the script as saved: in UTF-8,
// or in the encoding it was loaded in (a byte-order mark, one byte per character).
// The custom-section pane lists, loads and saves them; the folder is looked up at every call.
// An element or template name must be a single name, so that none reaches outside the folder.
namespace CodeTemplates {

inline constexpr QLatin1String Suffix(".template");
// A template is a script typed by hand; a larger file is not one.
inline constexpr qint64 MaxSize = 4 * 1024 * 1024;

// "Engines/Marovin/CodeTemplates" in the application folder, with every link on the way
// resolved; whether it exists or not.
FolderItem folder();

// The element names: every real folder in the templates folder, in folder order.
QStringList elements();

// The template names of an element, in folder order: the files (no folders or links) whose names
// end with the suffix and do not begin with ".", less the suffix. Nothing when the templates
// folder is missing; an empty list when the element has no folder.
std::optional<QStringList> templates(const QString &element);

struct Loaded
{
    // The template's text; nothing when it could not be read or there is no such template.
    std::optional<QString> script;
    // The file, and how its bytes held the text.
    AssetFile::Origin origin;
    // Why a template that is there could not be read; empty otherwise.
    QString error;
};
// The text of the template, read whole.
Loaded load(const QString &element, const QString &name);

// Writes the script as the template, replacing one of the same name: in UTF-8, or back into the
// template that it was loaded from in that template's encoding, which then stays its origin.
// Only the element's folder is created; a missing templates folder is not. Empty when saved,
// otherwise why not.
QString save(const QString &element,
             const QString &name,
             const QString &script,
             AssetFile::Origin *loadedFrom = nullptr);

} // namespace CodeTemplates
