/*
 * Checks the result values a description-file write reports. Each failure kind carries its own
 * text number and a message built from the loaded texts plus the detail passed in, and a failed
 * result tests false. Show_Description_Result shows an error box only for a failure. Each test
 * reloads the default texts first because the message is taken from the shared text table.
 */
#include "app/DescriptionFile.h"

#include "app/ShellTexts.h"
#include "app/ULanguage.h"
#include "support/MessageResponder.h"

#include <gtest/gtest.h>

TEST(DescriptionFile, RefusalsNameWhatWasRefusedInTheMainWindowsTexts) {
  Load_Default_Texts();
  const TDescriptionResult refused = TDescriptionResult::Refused("table \"BACnet in Read\", row 3");
  // A refusal converts to false, so a caller can test the result directly.
  EXPECT_FALSE(refused);
  EXPECT_EQ(refused.TextNumber, Text_Description_Not_Written);
  EXPECT_EQ(refused.Message, "Error!! The description file is not written: table \"BACnet in Read\", row 3");
  const TDescriptionResult written = TDescriptionResult::Not_Written("/x/a.csv", "no room");
  EXPECT_EQ(written.TextNumber, Text_File_Not_Written);
  EXPECT_EQ(written.Message, "Error!! The file \"/x/a.csv\" cannot be written: no room");
  EXPECT_EQ(TDescriptionResult::Unreadable("line 2").TextNumber, Text_Configuration_Unreadable);
  // A stored text is never a printf pattern: a translated "%s%s%n" comes out unformatted.
  Lang_Texts.Set(Text_Description_Not_Written, "%s%s%n");
  EXPECT_EQ(TDescriptionResult::Refused("x").Message, "%s%s%n");
  Load_Default_Texts();
}

TEST(DescriptionFile, OnlyAFailureShowsAnErrorBox) {
  Load_Default_Texts();
  TMessageResponder responder({mrOk});
  Show_Description_Result(TDescriptionResult::Written());
  EXPECT_TRUE(responder.Shown().empty());
  Show_Description_Result(TDescriptionResult::Refused("row 1"));
  ASSERT_EQ(responder.Shown().size(), 1u);
  EXPECT_EQ(responder.Shown()[0].Type, mtError);
}
