/*
 * Checks time-field text in both directions. readProjectTime and readSelectionTime turn typed text
 * into seconds, and the three writers give the project, committed and selection forms. The last
 * test ties reading and writing together.
 */
#include "app/TimeFieldText.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

TEST(TimeFieldText, ReadsProjectTimeTexts)
{
    struct Case
    {
        const char *typed;
        float seconds;
    };
    // A comma reads as the decimal point, and sg is dropped in any letter case and at any place.
    // Blanks around the text are trimmed, and only the leading number counts, so "1,5,6" gives
    // 1.5. Text with no number gives 0, and a value beyond float range stops at FLT_MAX with its
    // sign kept.
    const Case cases[] = {
        { "12,5 sg", 12.5f },   { "12.5 sg", 12.5f },  { "7", 7.0f },      { "abc", 0.0f },
        { "", 0.0f },           { "  3.25  ", 3.25f }, { "sg4sg", 4.0f },  { "4 SG", 4.0f },
        { "-2 sg", -2.0f },     { "1,5,6", 1.5f },     { "9 sgx", 9.0f },  { "1e400", FLT_MAX },
        { "-1e400", -FLT_MAX }, { "0.1 sg", 0.1f },    { "20 sg", 20.0f },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(TimeFieldText::readProjectTime(QString::fromUtf8(c.typed)), c.seconds);
    }
}

TEST(TimeFieldText, ReadsSelectionTimesWithoutRemovingTheUnitOrTrimming)
{
    struct Case
    {
        const char *typed;
        float seconds;
    };
    // The selection reader accepts the comma but keeps sg. A leading sg therefore leaves no number
    // and gives 0, while a trailing one only ends the number.
    const Case cases[] = {
        { "3.5", 3.5f }, { "3,5", 3.5f }, { "12.125", 12.125f }, { "abc", 0.0f },
        { "-", 0.0f },   { "", 0.0f },    { " 2", 2.0f }, // leading blanks are part of the number
        { "sg2", 0.0f }, { "2sg", 2.0f },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(TimeFieldText::readSelectionTime(QString::fromUtf8(c.typed)), c.seconds);
    }
}

TEST(TimeFieldText, WritesTheFieldsOwnForms)
{
    struct Case
    {
        float seconds;
        const char *project;
        const char *committed;
        const char *selection;
    };
    // The selection form rounds to three decimals, so 1.23456 gives 1.235 and 0.0004 gives 0. The
    // project forms keep all those digits.
    const Case cases[] = {
        { 0.0f, "0 sg", "0 sg", "0" },
        { 20.0f, "20 sg", "20 sg", "20" },
        { 12.5f, "12.5 sg", "12.5 sg", "12.5" },
        { 0.1f, "0.1 sg", "0.1 sg", "0.1" },
        { 95.7f, "95.7 sg", "95.7 sg", "95.7" },
        // The project form shows the magnitude; a commit shows what was stored.
        { -3.0f, "3 sg", "-3 sg", "-3" },
        { 1.23456f, "1.23456 sg", "1.23456 sg", "1.235" },
        { 0.0004f, "0.0004 sg", "0.0004 sg", "0" },
        { 4.0f, "4 sg", "4 sg", "4" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(TimeFieldText::projectTimeText(c.seconds), QString::fromUtf8(c.project));
        EXPECT_EQ(TimeFieldText::committedProjectTimeText(c.seconds),
                  QString::fromUtf8(c.committed));
        EXPECT_EQ(TimeFieldText::selectionTimeText(c.seconds), QString::fromUtf8(c.selection));
    }
}

TEST(TimeFieldText, WhatIsWrittenReadsBackToTheSameTime)
{
    for (float t : { 0.0f, 0.1f, 7.25f, 12.5f, 95.7f, 1234.5f, 3600.0f }) {
        SCOPED_TRACE(t);
        EXPECT_EQ(TimeFieldText::readProjectTime(TimeFieldText::projectTimeText(t)), t);
        EXPECT_EQ(TimeFieldText::readProjectTime(TimeFieldText::committedProjectTimeText(t)), t);
    }
}

} // namespace
