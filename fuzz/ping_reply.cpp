// Datagrams read off the echo socket, as the ping decides whether one is the reply to its request:
// byte 0, bit 0, a raw socket's datagram (IP header first), else a ping socket's; bytes 1 to 4 the
// request's identifier and sequence; the rest the datagram. A reply found is the datagram's ICMP
// message: an echo reply carrying the sequence (and, raw, the identifier).
#include "platform/Ping.h"
#include "support/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  const bool raw = data[0] & 1;
  const auto identifier = static_cast<std::uint16_t>(data[1] << 8 | data[2]);
  const auto sequence = static_cast<std::uint16_t>(data[3] << 8 | data[4]);
  const std::span<const std::uint8_t> datagram(data + 5, size - 5);
  const std::size_t reply = Echo_Reply_Size(datagram, raw, identifier, sequence);
  if (reply == 0) return 0;
  FuzzCheck(reply >= 8 && reply <= datagram.size(), "a reply is a whole ICMP message inside the datagram");
  if (raw)
    FuzzCheck(reply == datagram.size() - static_cast<std::size_t>(datagram[0] & 0x0F) * 4,
              "a raw reply is what follows the IP header");
  else
    FuzzCheck(reply == datagram.size(), "a ping socket's reply is the datagram");
  const std::span<const std::uint8_t> message = datagram.last(reply);
  FuzzCheck(message[0] == 0 && (message[6] << 8 | message[7]) == sequence, "a reply answers our request");
  if (raw) FuzzCheck((message[4] << 8 | message[5]) == identifier, "a raw reply carries our identifier");
  return 0;
}
