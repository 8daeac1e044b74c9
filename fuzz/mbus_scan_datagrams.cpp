// Datagrams a gateway sends while the wireless scan listens, one after the other into one device
// list, as the scan engine's listener hands them to the decoder. Byte 0, bit 0: the radio module;
// then each datagram is a control byte (bit 0: its L field fitted to the module's framing), its
// length and bytes.
#include "mbus/WirelessTelegram.h"
#include "support/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const TRadioModule module =
      (in.ConsumeIntegral<std::uint8_t>() & 1) ? TRadioModule::rmRadioCrafts : TRadioModule::rmTelit;
  const std::size_t trailer = module == TRadioModule::rmTelit ? 3 : 1;
  TWirelessSlaveList list;
  while (in.remaining_bytes() > 0) {
    const std::uint8_t control = in.ConsumeIntegral<std::uint8_t>();
    std::vector<std::uint8_t> datagram =
        in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange<std::size_t>(0, 300));
    if ((control & 1) && datagram.size() >= trailer && datagram.size() - trailer <= 255)
      datagram[0] = static_cast<std::uint8_t>(datagram.size() - trailer);
    const int before = list.Count();
    int told = -1, calls = 0;
    const int index = Decode_Wireless_Telegram(datagram, module, list, [&](int i, const TSlave_wMBus&) {
      told = i;
      ++calls;
    });
    if (index < 0) {
      FuzzCheck(list.Count() == before && calls == 0, "a dropped datagram changes nothing and tells nothing");
      continue;
    }
    FuzzCheck(index < list.Count() && list.Count() <= before + 1, "a datagram makes at most one device");
    FuzzCheck(calls == 1 && told == index, "the window is told of the device heard");
    // The same telegram again comes from the same device.
    const int after = list.Count();
    FuzzCheck(Decode_Wireless_Telegram(datagram, module, list) == index && list.Count() == after,
              "a device heard again is the device heard before");
  }
  return 0;
}
