// Language files: any bytes leave a complete table of texts.
#include "app/ULanguage.h"
#include "platform/TextCodec.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Called for every input, so each load starts from the same table rather than from what an
  // earlier input left in it.
  LoadProgramTexts();
  FuzzCheck(Load_Lng_File(WriteFuzzFile("Language.lng", AsText(data, size))), "a readable file is applied");
  // However many entries the file holds, the table must keep exactly Lang_Text_Count slots.
  FuzzCheck(Lang_Texts.size() == static_cast<std::size_t>(Lang_Text_Count), "the table keeps its slots");
  // Every slot is checked, including those the file did not set, and a failing text is passed to
  // the report.
  for (int n = 0; n < Lang_Text_Count; ++n)
    FuzzCheck(IsValidUtf8(Lang_Text(n)), "every text is UTF-8", Lang_Text(n));
  return 0;
}
