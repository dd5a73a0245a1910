#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The replacement that Script Replace makes in the strings of sections: a search text and its
// replacement as the user typed them, where a line break stands for a line end of any style.
// In a string it matches CR LF, LF and CR alike, and the replacement's line breaks take the
// string's own line ends: the k-th the k-th line end of the occurrence it replaces (the last
// one for those beyond), else the string's most common line end (LF where it has none). Every
// other character is matched exactly, letter case included.
class ScriptReplace
{
public:
    ScriptReplace(QStringView search, QStringView replacement);

    // The text with every occurrence of the search text, from the text's start on, replaced
    // once (the replacement is not searched again); nothing when there is none. An empty search
    // text occurs nowhere.
    std::optional<QString> replacedIn(const QString &text) const;

private:
    // Its line breaks as LF.
    QString m_search;
    QStringList m_replacementLines;
};
