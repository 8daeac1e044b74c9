// Clipboard and drag data through the system's MIME data: a data object of fuzzed formats placed
// on the clipboard, then read by a fresh clipboard connection as another program's data (MIME to
// data object). Texts come back as valid UTF-8, file names as valid names, and a format of our own
// naming byte for byte.
#include "platform/TextCodec.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/DataObject.h"
#include "support/FuzzSupport.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EnsureFuzzGui();
  FuzzedDataProvider in(data, size);
  const std::uint8_t which = in.ConsumeIntegral<std::uint8_t>();
  const TClipFormat html = RegisterClipboardFormat("HTML Format"),
                    rtf = RegisterClipboardFormat("Rich Text Format"), csv = RegisterClipboardFormat("CSV"),
                    url = RegisterClipboardFormat("UniformResourceLocator"),
                    own = RegisterClipboardFormat("Velmaric Fuzz Cells");
  const TClipFormat formats[] = {CF_UNICODETEXT, CF_TEXT, html, rtf, csv, url, CF_HDROP, own};
  auto object = std::make_shared<TDataObject>();
  std::string ownBytes;
  for (std::size_t i = 0; i < std::size(formats); ++i) {
    if (!(which & (1u << i))) continue;
    std::string bytes = in.ConsumeRandomLengthString(4096);
    if (formats[i] == own) ownBytes = bytes;
    object->SetGlobal(formats[i], std::move(bytes));
  }

  // Placed by one connection, read by a fresh one, which does not hold the object placed.
  SetClipboardBackend(nullptr);
  FuzzCheck(OleSetClipboard(object) == S_OK, "the clipboard takes the object");
  SetClipboardBackend(nullptr);
  const IDataObjectPtr read = ClipboardBackend().Content();
  FuzzCheck(read != nullptr && read != object, "the clipboard answers with the MIME data read back");

  for (const TFormatEtc& f : OfferedFormats(*read)) {
    std::string bytes;
    if (!GetDataBytes(*read, f.cfFormat, bytes)) continue;
    if (f.cfFormat == CF_UNICODETEXT)
      FuzzCheck(IsValidUtf8(UnicodeTextFromBlock(bytes)), "the text reads as UTF-8");
    else if (f.cfFormat == CF_HDROP)
      for (const std::string& file : FilesFromDropBlock(bytes))
        FuzzCheck(!file.empty() && IsValidUtf8(file), "dropped file names are UTF-8 and not empty");
    else if (f.cfFormat == html)
      FuzzCheck(HtmlFromClipboardBlock(bytes).size() <= bytes.size(), "the page lies inside its block");
  }
  if (which & 0x80) {
    std::string back;
    FuzzCheck(GetDataBytes(*read, own, back) && back == ownBytes,
              "a format of our own naming comes back whole");
  }
  SetClipboardBackend(nullptr);
  return 0;
}
