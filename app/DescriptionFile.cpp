/*
 * Builds a description writer's failure answer by filling a language text with its arguments, and
 * shows that filled message in an error box only when the result failed.
 */
#include "app/DescriptionFile.h"

#include "app/ShellTexts.h"
#include "app/ULanguage.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"

namespace {

TDescriptionResult Failure(int text, std::initializer_list<TFormatArg> args) {
  return {false, text, Format(Lang_Text(text), args)};
}

} // namespace

TDescriptionResult TDescriptionResult::Refused(std::string_view what) {
  return Failure(Text_Description_Not_Written, {std::string(what)});
}

TDescriptionResult TDescriptionResult::Unreadable(std::string_view reason) {
  return Failure(Text_Configuration_Unreadable, {std::string(reason)});
}

TDescriptionResult TDescriptionResult::Not_Written(std::string_view path, std::string_view reason) {
  // The path is quoted before the reason, so the first %s of text 89 reads as a quoted file name.
  return Failure(Text_File_Not_Written, {"\"" + std::string(path) + "\"", std::string(reason)});
}

void Show_Description_Result(const TDescriptionResult& result) {
  if (!result) MessageDlg(result.Message, mtError, mbOK);
}
