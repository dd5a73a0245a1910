#pragma once

#include "engine/LinkTestSupport.h"
#include "model/classDemo.h"
#include "support/FolderFiles.h"
#include "support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// Every slot of one section row, to show that an editor changed only the slots it owns.
struct SectionRow
{
    int id = 0;
    QList<float> script;
    QStringList strings;
    QList<int> blendings;
    QList<float> parameters;

    static SectionRow of(const classSections &table, int row)
    {
        SectionRow r;
        r.id = table.GetID(row);
        for (int c = 0; c < table.script.columns(); ++c)
            r.script.append(table.script.at(row, c));
        for (int c = 0; c < table.strings.columns(); ++c)
            r.strings.append(table.strings.at(row, c));
        for (int c = 0; c < table.blendings.columns(); ++c)
            r.blendings.append(table.blendings.at(row, c));
        for (int c = 0; c < table.parameters.columns(); ++c)
            r.parameters.append(table.parameters.at(row, c));
        return r;
    }
    bool operator==(const SectionRow &) const = default;
};

inline void PrintTo(const SectionRow &r, std::ostream *out)
{
    *out << "id " << r.id << " strings " << r.strings.join(u'|').toStdString() << " blendings";
    for (int b : r.blendings)
        *out << ' ' << b;
    *out << " parameters";
    for (float p : r.parameters)
        *out << ' ' << p;
}

// A project with a data folder of its own and the engine link aimed where nothing listens, so
// that every section update stays queued on engine 0 for the test to read. Message boxes and
// the colour picker are scripted.
class EditorFixture : public testing::Test
{
protected:
    EditorFixture()
    {
        demo->SetDataFolder(FolderItem(folder.path()).child(QStringLiteral("data")));
        demo->sections->lastsectionID = 40;
        initEnginesAway(demo);
    }
    ~EditorFixture() override { engines::release(); }

    classSections &sections() const { return *demo->sections; }

    // Empty files at these paths below the data folder.
    void put(const QStringList &paths) const
    {
        for (const QString &path : paths)
            ASSERT_TRUE(FolderFiles::put(
                FolderItem(demo->GetDataFolder().absolutePath() + u'/' + path), {}));
    }

    // The commands queued on engine 0 since the last call, pings left out.
    static QStringList sent()
    {
        QStringList commands;
        for (const QByteArray &command : queuedCommands(*engines::EnginesList().first())) {
            if (command != "command::ping")
                commands.append(QString::fromUtf8(command));
        }
        engines::resetEngine(0);
        return commands;
    }

    // The update command of a row: its ID and the block the test expects.
    QString update(int row, const QString &block) const
    {
        return QStringLiteral("section::update::%1::%2").arg(sections().GetID(row)).arg(block);
    }

    // Lets a window that closed itself go, as the event loop would.
    static void deleteClosed()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    template<typename T> static T *child(const QWidget *window, const char *name)
    {
        T *found = window->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QTemporaryDir folder;
    std::shared_ptr<classDemo> demo = std::make_shared<classDemo>();
    ScriptedDialogs dialogs;
};
