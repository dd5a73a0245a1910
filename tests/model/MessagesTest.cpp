/*
 * Checks that raised errors and notifications each beep once and show the title, a blank line and
 * the text, even when the title or the text is empty. Also checks that a confirmation is true only
 * for a scripted Yes, and that it never beeps or shows a message.
 */
#include "model/ErrorHandler.h"
#include "model/Messages.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

TEST(Messages, RaiseErrorAndNotifyBeepOnceAndShowTitleEmptyLineText)
{
    ScriptedDialogs dialogs;
    ErrorHandler::RaiseError("Item already exists", "Please remove the previous item first");
    Messages::Notify("", "text only");
    Messages::Notify("title only", "");
    EXPECT_EQ(dialogs.beeps, 3);
    EXPECT_EQ(dialogs.messages,
              QStringList({"Item already exists\n\nPlease remove the previous item first",
                           "\n\ntext only",
                           "title only\n\n"}));
}

TEST(Messages, ConfirmationIsTrueOnlyForYesAndNeverBeeps)
{
    ScriptedDialogs dialogs;
    dialogs.answers = {Dialogs::Answer::Yes, Dialogs::Answer::No};
    EXPECT_TRUE(Messages::GetConfirmation("Delete it?"));
    EXPECT_FALSE(Messages::GetConfirmation("Delete it?"));
    // Only two answers are scripted, so this third question gets none and must still count as not
    // confirmed.
    EXPECT_FALSE(Messages::GetConfirmation("Closed without an answer?"));
    EXPECT_EQ(dialogs.beeps, 0);
    EXPECT_EQ(dialogs.questions.size(), 3);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

} // namespace
