// Wireless telegrams in both module framings, reaching a device that holds a key: the datagram
// is decoded once to create the device, the key is entered, and it is decoded again.
// Byte 0: bit 0 the module, bit 2 which of the two keys; bit 3 set makes the rest plaintext
// records that are encrypted here with that key (bit 4: mode 7, else mode 5), so mutations reach
// the decoder behind the decryption; otherwise the rest is the datagram, its L field mostly fitted
// to the framing (bit 1 leaves it as it is).
#include "mbus/WirelessTelegram.h"
#include "support/FuzzSupport.h"
#include "support/FuzzWireless.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint8_t control = data[0];
  const TRadioModule module = (control & 1) ? TRadioModule::rmRadioCrafts : TRadioModule::rmTelit;
  const Aes128Key key = FuzzWirelessKey(control & 4);
  const bool encrypted = control & 8;
  std::vector<std::uint8_t> datagram(data + 1, data + size);
  if (encrypted) {
    datagram = FuzzEncryptedDatagram(control & 0x10, module, key, datagram);
  } else if ((control & 2) == 0) {
    // Mostly with an L field that fits the framing, so the telegram gets past the length check.
    const std::size_t trailer = module == TRadioModule::rmTelit ? 3 : 1;
    if (datagram.size() >= trailer && datagram.size() - trailer <= 255)
      datagram[0] = static_cast<std::uint8_t>(datagram.size() - trailer);
  }
  TWirelessSlaveList list;
  const int index = Decode_Wireless_Telegram(datagram, module, list);
  if (index < 0) {
    FuzzCheck(!encrypted, "a telegram built whole always makes a device");
    return 0;
  }
  list.Locked([&](std::vector<TSlave_wMBus>& slaves) {
    TSlave_wMBus& slave = slaves[static_cast<std::size_t>(index)];
    slave.Enable_Key = true;
    slave.Key = key;
  });
  Decode_Wireless_Telegram(datagram, module, list, [](int, const TSlave_wMBus&) {});
  // With its key the built telegram decrypts: the fillers it starts with make it readable.
  if (encrypted)
    FuzzCheck(!list.SnapshotAt(index)->Cripted, "a telegram encrypted with the entered key is decrypted");
  return 0;
}
