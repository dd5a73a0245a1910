/*
 * Tests CodeTemplates against real folder trees, built afresh under a temporary application folder
 * that the fixture points LUMIVOX_APP_FOLDER at. Each test uses lay() to put files, folders and
 * links below the templates folder. It then checks what elements() and templates() list and what
 * load() returns as script, error and origin. It also checks the error text save() returns,
 * reading the written bytes back through FolderFiles. An empty string from save() means the
 * template was written; any other string is the message to show.
 */
#include "scripts/CodeTemplates.h"
#include "model/Files.h"
#include "support/EnvironmentGuard.h"
#include "support/FolderFiles.h"
#include "support/PermissionsBind.h"
#include "support/TrapFifo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

// Gives gtest a printer for QString, so a failed EXPECT_EQ shows the text in quotes; the quotes
// make an empty string or trailing spaces visible.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// An application folder of its own, with the templates folder at its place, not yet made.
class TemplateStore : public testing::Test
{
protected:
    // The guard is declared before both folders. It records the variable's old value before this
    // body overwrites it, and it restores that value last, after the temporary folders are gone.
    TemplateStore() { qputenv("LUMIVOX_APP_FOLDER", app.path().toUtf8()); }

    FolderItem templates() const
    {
        // Nothing creates this folder here. Tests rely on it being absent until lay() or a test
        // makes it.
        return FolderItem(app.path()).child(QStringLiteral("Engines/Marovin/CodeTemplates"));
    }
    // Files (and folders, ending in "/") below the templates folder; "a -> b" is a link a to b.
    void lay(const QStringList &paths) const
    {
        // Made even for an empty list, which is how the "an empty templates folder" case gets a
        // folder with nothing in it.
        ASSERT_TRUE(QDir().mkpath(templates().absolutePath()));
        for (const QString &path : paths) {
            // Only the part before " -> " names the item. For "efx/linked.template ->
            // /x/away.template" this gives <templates>/efx/linked.template, and the rest is the
            // link's target.
            const QString at
                = templates().absolutePath() + u'/' + path.section(QStringLiteral(" -> "), 0, 0);
            if (path.contains(QStringLiteral(" -> "))) {
                // QFile::link does not make missing parent folders, so the link's folder is made
                // first.
                FolderItem(at).parent().createAsFolder();
                ASSERT_TRUE(QFile::link(path.section(QStringLiteral(" -> "), 1), at))
                    << at.toStdString();
            } else if (path.endsWith(u'/')) {
                // A trailing "/" makes a folder even when the name ends in ".template", as with
                // "efxB/sub.template/".
                ASSERT_TRUE(QDir().mkpath(at));
            } else {
                // Each file holds its own relative path as text, so no laid file is empty.
                ASSERT_TRUE(FolderFiles::put(FolderItem(at), path.toUtf8()));
            }
        }
    }
    // Lists relative paths below the templates folder, with folders ending in "/", as the
    // expectations below spell them out.
    QStringList tree() const { return FolderFiles::tree(templates()); }

    EnvironmentGuard guard { "LUMIVOX_APP_FOLDER" };
    QTemporaryDir app;
    // A second folder, away from the application folder, used as the target of links; tests check
    // afterwards that nothing in it changed.
    QTemporaryDir outside;
};

TEST_F(TemplateStore, ListsRealFoldersAsElementsAndTemplateFilesAsTemplates)
{
    struct Case
    {
        const char *name;
        // An absent expected list means templates() must report no folder at all, which differs
        // from an empty list for a folder that exists.
        std::optional<QStringList> layout; // nothing: no templates folder
        QStringList elements;
        const char *element;
        std::optional<QStringList> templates;
    };
    // Traced through the cases below, efxB lists only "title" and "x.template", so only the last
    // ".template" is stripped. A bare ".template", a hidden name, an upper-case suffix, other
    // suffixes, a folder named like a template and a file one level deeper all stay out. As
    // elements only top-level folders count, hidden ".dot" included, while the loose file does
    // not.
    const QStringList rules = {
        "efxB/title.template",
        "efxB/x.template.template",
        "efxB/.template",
        "efxB/.hidden.template",
        "efxB/UPPER.TEMPLATE",
        "efxB/notes.txt",
        "efxB/a.template.bak",
        "efxB/sub.template/",
        "efxB/sub/inner.template",
        "efxA/",
        ".dot/",
        "loose.template",
    };
    // clang-format off
    const Case cases[] = {
        { "no templates folder", std::nullopt, {}, "efxB", std::nullopt },
        { "an empty templates folder", QStringList(), {}, "efxB", QStringList() },
        { "the rules", rules, { ".dot", "efxA", "efxB" }, "efxB", QStringList({ "title", "x.template" }) },
        { "an element folder without templates", rules, { ".dot", "efxA", "efxB" }, "efxA", QStringList() },
        { "an element without a folder", rules, { ".dot", "efxA", "efxB" }, "efxC", QStringList() },
        { "a name that leads up lists nothing", rules, { ".dot", "efxA", "efxB" }, "..", QStringList() },
        { "a name of two segments lists nothing", rules, { ".dot", "efxA", "efxB" }, "efxB/sub", QStringList() },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from nothing, because the whole Engines tree under the application
        // folder is deleted first.
        Files::deleteFolder(FolderItem(app.path()).child(QStringLiteral("Engines")));
        if (c.layout) {
            lay(*c.layout);
        }
        // Compared as an ordered list, so the elements must come sorted by name: ".dot" before
        // "efxA" before "efxB".
        EXPECT_EQ(CodeTemplates::elements(), c.elements);
        // ".." and "efxB/sub" give an empty list even though "efxB/sub/inner.template" exists. A
        // name is one segment inside the templates folder, never a path.
        EXPECT_EQ(CodeTemplates::templates(QString::fromUtf8(c.element)), c.templates);
    }
}

TEST_F(TemplateStore, NeverReadsOrWritesThroughALink)
{
    // The file a link points at. Its bytes are read back at the end to show that no call wrote
    // through the link.
    ASSERT_TRUE(FolderFiles::put(FolderItem(outside.filePath("away.template")), "secret"));
    // "efx" is a real folder holding a link named like a template, while "elsewhere" is a link
    // standing where an element folder would be.
    lay({ "efx/",
          "efx/linked.template -> " + outside.filePath("away.template"),
          "elsewhere -> " + outside.path() });
    // "elsewhere" leads to a folder but is not listed, so only real folders are elements.
    EXPECT_EQ(CodeTemplates::elements(), QStringList({ "efx" }));
    EXPECT_EQ(CodeTemplates::templates(QStringLiteral("efx")), QStringList());
    EXPECT_EQ(CodeTemplates::templates(QStringLiteral("elsewhere")), QStringList());
    EXPECT_EQ(CodeTemplates::load(QStringLiteral("efx"), QStringLiteral("linked")).script,
              std::nullopt);
    EXPECT_EQ(CodeTemplates::load(QStringLiteral("elsewhere"), QStringLiteral("away")).script,
              std::nullopt);

    // A link where the template file goes is refused, and the message names the full path.
    EXPECT_EQ(
        CodeTemplates::save(QStringLiteral("efx"), QStringLiteral("linked"), QStringLiteral("new")),
        templates().absolutePath()
            + QStringLiteral("/efx/linked.template is not a template file."));
    EXPECT_EQ(CodeTemplates::save(
                  QStringLiteral("elsewhere"), QStringLiteral("away"), QStringLiteral("new")),
              templates().absolutePath() + QStringLiteral("/elsewhere is not a folder."));
    EXPECT_EQ(FolderFiles::read(FolderItem(outside.filePath("away.template"))), "secret");
    // The linked folder still holds only its one file, so save made nothing through the link.
    EXPECT_EQ(FolderFiles::tree(FolderItem(outside.path())), QStringList({ "away.template" }));
}

TEST_F(TemplateStore, SavesNoTemplateLargerThanLoadTakes)
{
    lay({ "efx/" });
    const FolderItem item = templates().child(QStringLiteral("efx/t.template"));
    ASSERT_TRUE(FolderFiles::put(item, "old"));
    // MaxSize ASCII characters make exactly MaxSize bytes in UTF-8.
    const QString atLimit(CodeTemplates::MaxSize, u'x');
    // Two bytes a character: the limit is of the file's bytes, not of the characters.
    const QString overLimit = QString(CodeTemplates::MaxSize / 2, u'\u00e9') + u'x';

    // For an even MaxSize, each "é" is two UTF-8 bytes, so this text is MaxSize + 1 bytes long
    // while it holds only MaxSize / 2 + 1 characters.
    EXPECT_NE(CodeTemplates::save(QStringLiteral("efx"), QStringLiteral("t"), overLimit), QString());
    // A refused save leaves the existing file's bytes as they were.
    EXPECT_EQ(FolderFiles::read(item), "old");
    EXPECT_EQ(CodeTemplates::save(QStringLiteral("efx"), QStringLiteral("t"), atLimit), QString());
    // A file of exactly MaxSize bytes can be saved and loaded again, so save's limit and load's
    // limit agree.
    EXPECT_EQ(CodeTemplates::load(QStringLiteral("efx"), QStringLiteral("t")).script, atLimit);
}

TEST_F(TemplateStore, LoadsTheWholeFileAsItStands)
{
    // Mixes CRLF, a lone CR and LF with multi-byte UTF-8. The loaded script must keep every line
    // ending as it is in the file.
    const QByteArray script = "color 1 1 1\r\nfade_in 0.05\rtext \xc3\xa9t\xc3\xa9 \xe2\x82\xac\n";
    lay({ "efx/" });
    ASSERT_TRUE(FolderFiles::put(templates().child(QStringLiteral("efx/t.template")), script));
    // "big" is one byte over the limit and "edge" is exactly at it, which pins down that the limit
    // is inclusive.
    ASSERT_TRUE(FolderFiles::put(templates().child(QStringLiteral("efx/big.template")),
                                 QByteArray(CodeTemplates::MaxSize + 1, 'x')));
    ASSERT_TRUE(FolderFiles::put(templates().child(QStringLiteral("efx/edge.template")),
                                 QByteArray(CodeTemplates::MaxSize, 'x')));
    // A named pipe under a template name; the check at the end shows load never opened it to read.
    const TrapFifo pipe(templates().child(QStringLiteral("efx/pipe.template")).absolutePath());
    ASSERT_TRUE(pipe.made());

    const CodeTemplates::Loaded loaded
        = CodeTemplates::load(QStringLiteral("efx"), QStringLiteral("t"));
    EXPECT_EQ(loaded.script, QString::fromUtf8(script));
    EXPECT_EQ(loaded.error, QString());

    struct Case
    {
        const char *element, *name;
        bool loads;
        const char *error;
    };
    // Missing files and unusable names give no script and an empty error, unlike the size and pipe
    // cases, which explain why.
    const Case cases[] = {
        { "efx", "edge", true, "" },
        { "efx", "big", false, "The file is larger than 4 MB." },
        { "efx",
          "pipe",
          false,
          "It is not a plain file but a pipe, a device or a socket, which is never read." },
        { "efx", "missing", false, "" },
        { "efx", "", false, "" }, // never the file ".template"
        { "", "t", false, "" },
        { "efx", "../efx/t", false, "" },
        { "..", "t", false, "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.element << " " << c.name);
        const CodeTemplates::Loaded result
            = CodeTemplates::load(QString::fromUtf8(c.element), QString::fromUtf8(c.name));
        EXPECT_EQ(result.script.has_value(), c.loads);
        // The error is compared in full, so the quiet failures must leave it empty.
        EXPECT_EQ(result.error, QLatin1String(c.error));
    }
    EXPECT_FALSE(pipe.releasedAReader());
}

TEST_F(TemplateStore, ATemplateThatIsNotUtf8IsSavedBackAsItCameAndElsewhereInUtf8)
{
    // 0xF6 alone is not valid UTF-8. The expectation at the origin check shows load then decoding
    // the file as Latin-1.
    const QByteArray bytes = "text H\xf6he\r\n";
    lay({ "efx/" });
    const FolderItem file = templates().child(QStringLiteral("efx/t.template"));
    ASSERT_TRUE(FolderFiles::put(file, bytes));
    // The returned origin records the file's encoding. Handing it back to save() writes the same
    // template in that encoding.
    CodeTemplates::Loaded loaded = CodeTemplates::load(QStringLiteral("efx"), QStringLiteral("t"));
    EXPECT_EQ(loaded.script, QStringLiteral(u"text H\u00f6he\r\n"));
    EXPECT_EQ(loaded.origin.encoding.form, FileEncoding::Latin1);
    // A save replaces the file: saved again, the script is still the template's.
    for (int save = 1; save <= 2; ++save) {
        // Saving twice with the same origin gives the original Latin-1 bytes, with CRLF, each
        // time.
        SCOPED_TRACE(save);
        EXPECT_EQ(CodeTemplates::save(
                      QStringLiteral("efx"), QStringLiteral("t"), *loaded.script, &loaded.origin),
                  QString());
        EXPECT_EQ(FolderFiles::read(file), bytes);
    }

    // Under another name the script is a new template, which may hold any character.
    for (const char *element : { "efx", "other" }) {
        SCOPED_TRACE(element);
        EXPECT_EQ(CodeTemplates::save(QString::fromUtf8(element),
                                      QStringLiteral("new"),
                                      *loaded.script + QStringLiteral(u"\u20ac"),
                                      &loaded.origin),
                  QString());
        EXPECT_EQ(FolderFiles::read(templates()
                                        .child(QString::fromUtf8(element))
                                        .child(QStringLiteral("new.template"))),
                  "text H\xc3\xb6he\r\n\xe2\x82\xac");
    }
}

TEST_F(TemplateStore, SavesTheScriptWholeInUtf8AndSaysWhyWhenItCannot)
{
    // "efxFlash" exists with a template while "efxNew" does not, so the first save must make its
    // element folder.
    lay({ "efxFlash/white.template" });
    const QString script = QStringLiteral("text \u00e9t\u00e9 \u20ac\nline2\r\n");
    EXPECT_EQ(CodeTemplates::save(QStringLiteral("efxNew"), QStringLiteral("first"), script),
              QString());
    EXPECT_EQ(CodeTemplates::save(QStringLiteral("efxFlash"), QStringLiteral("white"), script),
              QString());
    EXPECT_EQ(tree(),
              QStringList(
                  { "efxFlash/", "efxFlash/white.template", "efxNew/", "efxNew/first.template" }));
    // The expected bytes are the script's UTF-8 with its line endings unchanged and nothing added
    // before or after.
    const QByteArray bytes = "text \xc3\xa9t\xc3\xa9 \xe2\x82\xac\nline2\r\n";
    EXPECT_EQ(FolderFiles::read(templates().child(QStringLiteral("efxNew/first.template"))), bytes);
    EXPECT_EQ(FolderFiles::read(templates().child(QStringLiteral("efxFlash/white.template"))),
              bytes);

    const QString path = templates().absolutePath();
    const QString badElement = QStringLiteral(
        "An element name cannot be empty, \".\" or \"..\", and cannot hold \"/\".");
    const QString badName = QStringLiteral(
        "A template name cannot be empty, \".\" or \"..\", and cannot hold \"/\".");
    struct Case
    {
        QString element, name;
        QString error;
    };
    // A name holding "/" is refused as a whole, as with "../../escape" or
    // "efxFlash/white.template". So is a name holding a NUL character, or one that is only dots.
    const Case cases[] = {
        { "", "t", badElement },
        { ".", "t", badElement },
        { "..", "t", badElement },
        { "a/b", "t", badElement },
        { QStringLiteral("a") + QChar(0) + QStringLiteral("b"), "t", badElement },
        { "efx", "", badName },
        { "efx", ".", badName },
        { "efx", "..", badName },
        { "efx", "../../escape", badName },
        { "efx", QStringLiteral("t") + QChar(0), badName },
        { "efxFlash/white.template", "x", badElement },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.element.toStdString() << " " << c.name.toStdString());
        EXPECT_EQ(CodeTemplates::save(c.element, c.name, script), c.error);
    }

    // A folder or file in the way of the template or the element.
    ASSERT_TRUE(templates().child(QStringLiteral("efxFlash/dir.template")).createAsFolder());
    ASSERT_TRUE(FolderFiles::put(templates().child(QStringLiteral("plain")), "x"));
    EXPECT_EQ(CodeTemplates::save(QStringLiteral("efxFlash"), QStringLiteral("dir"), script),
              path + QStringLiteral("/efxFlash/dir.template is not a template file."));
    EXPECT_EQ(CodeTemplates::save(QStringLiteral("plain"), QStringLiteral("t"), script),
              path + QStringLiteral("/plain is not a folder."));
    // The tree is the same as before these saves, apart from the two items just made, so a refused
    // save leaves nothing behind.
    EXPECT_EQ(tree(),
              QStringList({ "efxFlash/",
                            "efxFlash/dir.template/",
                            "efxFlash/white.template",
                            "efxNew/",
                            "efxNew/first.template",
                            "plain" }));
}

TEST_F(TemplateStore, SaveMakesOnlyTheElementFolder)
{
    // Without a templates folder the save fails, and the message names the folder's full path.
    EXPECT_EQ(CodeTemplates::save(QStringLiteral("efx"), QStringLiteral("t"), QStringLiteral("s")),
              QStringLiteral("There is no templates folder %1.").arg(templates().absolutePath()));
    // Neither the templates folder nor anything above it is made.
    EXPECT_FALSE(FolderItem(app.path()).child(QStringLiteral("Engines")).exists());
}

TEST_F(TemplateStore, AFolderThatCannotBeWrittenIsSaid)
{
    lay({ "efx/old.template" });
    const QString path = templates().absolutePath();
    // The element folder and the templates folder lose their write permission, so no file can be
    // made in "efx" and no new element folder can be made.
    ASSERT_TRUE(
        QFile::setPermissions(path + QStringLiteral("/efx"), QFile::ReadOwner | QFile::ExeOwner));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner));
    {
        const PermissionsBind bind;
        EXPECT_EQ(
            CodeTemplates::save(QStringLiteral("efx"), QStringLiteral("new"), QStringLiteral("s")),
            path + QStringLiteral("/efx/new.template could not be written: Permission denied"));
        EXPECT_EQ(
            CodeTemplates::save(QStringLiteral("other"), QStringLiteral("t"), QStringLiteral("s")),
            QStringLiteral("The folder %1/other could not be made.").arg(path));
    }
    // Write permission is given back before the tree is read and before the temporary folder
    // removes itself. The tree check then shows neither failed save left anything.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(path + QStringLiteral("/efx"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(tree(), QStringList({ "efx/", "efx/old.template" }));
}

} // namespace
