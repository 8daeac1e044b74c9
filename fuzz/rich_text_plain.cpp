// The rich-edit stand-in's reader of RTF text, alone and inside a document; what it reads is
// written again and must read back the same.
#include "platform/ui/RichEditText.h"
#include "support/FuzzSupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  RichTextToPlain(text);
  const TRichPlainText read = RichTextRead("{\\rtf1 " + text + "}");
  const TRichPlainText again = RichTextRead(RichTextWrite(read.Text, read.Offsets));
  if (again.Text != read.Text || again.Offsets != read.Offsets) std::abort();
  // With the formats: the same text, offsets and formats, fonts compared by name.
  const TRichPlainText formatted = RichTextRead(RichTextWrite(read));
  if (formatted.Text != read.Text || formatted.Offsets != read.Offsets ||
      formatted.Formats.size() != read.Formats.size())
    std::abort();
  for (std::size_t i = 0; i < read.Formats.size(); ++i) {
    TRichCharFormat a = read.Formats[i], b = formatted.Formats[i];
    const std::string fa = a.Font >= 0 ? read.Fonts.at(static_cast<std::size_t>(a.Font)) : std::string();
    const std::string fb = b.Font >= 0 ? formatted.Fonts.at(static_cast<std::size_t>(b.Font)) : std::string();
    a.Font = b.Font = 0;
    if (!(a == b) || fa != fb) std::abort();
  }
  return 0;
}
