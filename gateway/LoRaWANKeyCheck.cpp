/*
 * Picks the key fields of the activation method stored in the image's second bank. It lists the
 * caption number of each field whose bytes, read at its fixed offset and size, are all zero.
 */
#include "gateway/LoRaWANKeyCheck.h"

#include <algorithm>
#include <span>

namespace {

struct TKeyField {
  std::size_t Offset;
  std::size_t Size;
  int Caption; // text number of the field's caption in the communication window
};

constexpr TKeyField ABP_Keys[] = {
    {Bank2_Dev_Addr_Offset, 4, 413},
    {Bank2_Nwk_SKey_Offset, 16, 417},
    {Bank2_App_SKey_Offset, 16, 419},
};
constexpr TKeyField OTAA_Keys[] = {
    {Bank2_Join_EUI_Offset, 8, 415},
    {Bank2_App_Key_Offset, 16, 421},
};

} // namespace

std::vector<int> Zero_LoRaWAN_Keys(const TDeviceImages& images) {
  const auto bank = std::span(images.Bank2);
  // Activation byte 0 selects the ABP fields; any other value selects OTAA.
  const std::span<const TKeyField> keys =
      bank[Bank2_Activation_Offset] == 0 ? std::span<const TKeyField>(ABP_Keys) : OTAA_Keys;
  std::vector<int> zero;
  for (const TKeyField& key : keys) {
    const auto bytes = bank.subspan(key.Offset, key.Size);
    if (std::ranges::all_of(bytes, [](std::uint8_t b) { return b == 0; })) zero.push_back(key.Caption);
  }
  return zero;
}
