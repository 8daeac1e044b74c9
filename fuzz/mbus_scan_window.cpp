// What the Scan & Decode window shows of a gateway's answers: long frames read slave by slave into
// the wired list and datagrams heard into the wireless list, as the scan engine reads them, then
// the window's wired tree and its wireless grid, and each wireless device's tree, every caption
// drawn. Byte 0, bit 0: the radio module; then each answer is a control byte (bit 0: a frame's
// checks repaired; bit 1: a wireless datagram with its L field fitted), its length and bytes.
#include "mbus/UScanDecode.h"
#include "mbus/WiredReading.h"
#include "mbus/WirelessTelegram.h"
#include "platform/Dialogs.h"
#include "platform/ui/Application.h"
#include "platform/ui/Headless.h"
#include "support/FuzzSupport.h"
#include "tree/StringTree.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

TFScanDecode& Window() {
  static TFScanDecode* window = [] {
    LoadProgramTexts();
    EnsureFuzzGui();
    Application->Initialize();
    Headless::SetFailureReporter([](const std::string&) {});
    SetMessageHandler([](const TMessageRequest&) { return mrOk; });
    auto* form = NewForm<TFScanDecode>(nullptr);
    form->Show();
    Application->ProcessMessages();
    return form;
  }();
  return *window;
}

// Every node of the tree made and its caption read.
void Read_Captions(TNodeStringTree& tree) {
  tree.TotalCount();
  for (PVNode node = tree.GetFirst(); node; node = tree.GetNext(node))
    (void)tree.Text(node, 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TFScanDecode& window = Window();
  List_Slave_MBus().Clear();
  List_Slave_wMBus().Clear();
  FuzzedDataProvider in(data, size);
  const TRadioModule module =
      (in.ConsumeIntegral<std::uint8_t>() & 1) ? TRadioModule::rmRadioCrafts : TRadioModule::rmTelit;
  const std::size_t trailer = module == TRadioModule::rmTelit ? 3 : 1;
  TWiredReading reading;
  window.Cancel_Grid_Wireless();
  while (in.remaining_bytes() > 0) {
    const std::uint8_t control = in.ConsumeIntegral<std::uint8_t>();
    std::vector<std::uint8_t> answer =
        in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange<std::size_t>(0, 300));
    if (control & 2) {
      if (answer.size() >= trailer && answer.size() - trailer <= 255)
        answer[0] = static_cast<std::uint8_t>(answer.size() - trailer);
      Decode_Wireless_Telegram(
          answer, module, List_Slave_wMBus(),
          [&](int index, const TSlave_wMBus& device) { window.Show_Wireless_Slave(index, device); });
      continue;
    }
    if (control & 1) RepairLongFrame(answer);
    const TWiredAnswer verdict = Read_Wired_Answer(answer, reading, 4, List_Slave_MBus());
    if (!verdict.Decoded || verdict.Finished) reading = {};
  }
  window.Show_Slave_in_Tree();
  Read_Captions(*window.VST);
  const int devices = List_Slave_wMBus().Count();
  FuzzCheck(window.Wireless_Row_Count() >= devices + 1, "every device heard has its row");
  for (int i = 0; i < devices; ++i) {
    for (int c = 0; c < 13; ++c)
      (void)window.Wireless_Cell(c, i + 1);
    window.Show_Slave_in_Tree_Wireless(i);
    Read_Captions(*window.VST_Wireless);
  }
  Application->ProcessMessages();
  return 0;
}
