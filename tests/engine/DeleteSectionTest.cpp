/*
 * Checks classDemo::DeleteSection on five sections with IDs 10 to 14. Each section has every
 * string slot filled and a script file data/<row>.vqk holding its row number. A delete queues one
 * command naming the section's ID on engine 0, moves the later rows of all four tables up by one,
 * removes only that row's script file, and keeps each table's column count. A row outside the
 * table throws std::out_of_range and leaves tables, queue and files untouched.
 */
#include "engine/classConnector.h"
#include "engine/classEngine.h"
#include "engine/engines.h"
#include "model/classDemo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DeleteSectionTest : public ::testing::Test
{
protected:
    QTemporaryDir temp;
    classDemo demo;

    void SetUp() override
    {
        // queued() reads engine 0, so it relies on init leaving at least one engine even without a
        // project.
        engines::init(nullptr);
        demo.SetDataFolder(FolderItem(temp.filePath("data")));
        classSections &s = *demo.sections;
        // Each row gets a type of its own, and GetStringsCount decides how many of its slots are
        // filled.
        const int types[] = { 0, 1, 5, 4, 6 };
        for (int row = 0; row < 5; ++row) {
            s.Create(types[row], row, float(row), float(row + 1));
            const int slotCount = s.GetStringsCount(types[row]);
            // Slots run from 1 to the count inclusive, and each value names its row and slot, so a
            // moved row is recognisable.
            for (int slot = 1; slot <= slotCount; ++slot)
                s.SetString(row, slot, QString("row %1 slot %2").arg(row).arg(slot));
            QFile script(temp.filePath(QString("data/%1.vqk").arg(row)));
            ASSERT_TRUE(script.open(QIODevice::WriteOnly));
            // A file's content tells which row it was written for, even after the rows have moved.
            script.write(QByteArray::number(row));
        }
        // IDs are set directly, so the delete command and the remaining ID list can be checked
        // against known values.
        s.IDs = { 10, 11, 12, 13, 14 };
    }
    void TearDown() override { engines::release(); }

    QStringList queued() const
    {
        QStringList commands;
        for (const QByteArray &frame : engines::EnginesList().at(0)->myConnector->messageQueue())
            commands.append(QString::fromUtf8(frame));
        return commands;
    }
    QStringList scriptFiles() const
    {
        return QDir(temp.filePath("data")).entryList({ "*.vqk" }, QDir::Files, QDir::Name);
    }
};

TEST_F(DeleteSectionTest, MiddleRowTellsTheEnginesItsIdAndMovesTheLaterRows)
{
    const classSections before = *demo.sections;
    demo.DeleteSection(2);
    ASSERT_EQ(queued().size(), 1);
    // The queued frame also carries an id prefix. The NUL that follows the command checks that the
    // ID ends at 12, so that 120 would not match.
    EXPECT_TRUE(queued().at(0).contains(QString("section::delete::12") + QChar(0)));

    const classSections &s = *demo.sections;
    EXPECT_EQ(s.Count(), 4);
    EXPECT_EQ(s.IDs, QList<int>({ 10, 11, 13, 14 }));
    // After deleting row 2, rows 2 and 3 must hold what rows 3 and 4 held, in every column of
    // every table.
    for (const auto &[now, was] : { std::pair { 0, 0 }, { 1, 1 }, { 2, 3 }, { 3, 4 } }) {
        SCOPED_TRACE(now);
        for (int c = 0; c <= s.script.ubound2(); ++c)
            EXPECT_EQ(s.script.at(now, c), before.script.at(was, c));
        for (int c = 0; c <= s.strings.ubound2(); ++c)
            EXPECT_EQ(s.strings.at(now, c), before.strings.at(was, c));
        for (int c = 0; c <= s.parameters.ubound2(); ++c)
            EXPECT_EQ(s.parameters.at(now, c), before.parameters.at(was, c));
        for (int c = 0; c <= s.blendings.ubound2(); ++c)
            EXPECT_EQ(s.blendings.at(now, c), before.blendings.at(was, c));
    }
    EXPECT_EQ(s.lastsectionID, before.lastsectionID);
    // Only the deleted row's script file goes; the later ones wait for the next writing.
    EXPECT_EQ(scriptFiles(), QStringList({ "0.vqk", "1.vqk", "3.vqk", "4.vqk" }));
    // 3.vqk still holds "3": it was not renamed to 2.vqk, although its section is now row 2.
    QFile three(temp.filePath("data/3.vqk"));
    ASSERT_TRUE(three.open(QIODevice::ReadOnly));
    EXPECT_EQ(three.readAll(), "3");
}

TEST_F(DeleteSectionTest, LastAndOnlyRowsKeepTheTableWidths)
{
    const classSections before = *demo.sections;
    demo.DeleteSection(4);
    EXPECT_EQ(demo.sections->IDs, QList<int>({ 10, 11, 12, 13 }));
    EXPECT_EQ(scriptFiles(), QStringList({ "0.vqk", "1.vqk", "2.vqk", "3.vqk" }));
    // Deleting from the end down to row 0 empties the table. Each delete queues one command, so
    // there are five together with the first.
    for (int row = 3; row >= 0; --row)
        demo.DeleteSection(row);
    const classSections &s = *demo.sections;
    EXPECT_EQ(s.Count(), 0);
    EXPECT_TRUE(s.IDs.isEmpty());
    for (const auto &[rows, widths] :
         { std::pair { s.script.rows(), std::pair { s.script.ubound2(), before.script.ubound2() } },
           { s.parameters.rows(), { s.parameters.ubound2(), before.parameters.ubound2() } },
           { s.blendings.rows(), { s.blendings.ubound2(), before.blendings.ubound2() } },
           { s.strings.rows(), { s.strings.ubound2(), before.strings.ubound2() } } }) {
        EXPECT_EQ(rows, 0);
        // An emptied table keeps the ubound2 it had before and does not fall back to another
        // width.
        EXPECT_EQ(widths.first, widths.second);
    }
    EXPECT_TRUE(scriptFiles().isEmpty());
    EXPECT_EQ(queued().size(), 5);
}

TEST_F(DeleteSectionTest, RowOutsideTheTableChangesNothing)
{
    const classSections before = *demo.sections;
    // 5 is one past the last row, while -1 and 1000 lie below and far beyond the table.
    for (const int row : { 5, -1, 1000 }) {
        SCOPED_TRACE(row);
        EXPECT_THROW(demo.DeleteSection(row), std::out_of_range);
    }
    EXPECT_TRUE(queued().isEmpty());
    EXPECT_EQ(*demo.sections, before);
    EXPECT_EQ(scriptFiles().size(), 5);
}

} // namespace
