/*
 * Sends one ICMP echo request to a dotted IPv4 address and waits for the matching reply. Echo
 * opens a ping socket, or a raw socket when the ping socket is refused. It builds the request from
 * a process-derived identifier and a sequence number shared by all calls, then sends it. It then
 * polls without blocking and sleeps in short steps on the program clock until Echo_Reply_Size
 * accepts a datagram or the deadline passes. EchoClient hands out the installed test client, else
 * one static system client.
 */
#include "platform/Ping.h"

#include "platform/Clock.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr std::uint8_t Icmp_Echo_Reply = 0;
constexpr std::uint8_t Icmp_Echo_Request = 8;
constexpr std::size_t Icmp_Header_Size = 8;
constexpr int Max_Data_Size = 65000;
// The longest sleep between looks; a 12 ms time-out sleeps 5, 5 and 2 ms before giving up.
constexpr std::int64_t Poll_Step_Ms = 5;

// Shared by every Echo call and atomic, so concurrent calls get distinct numbers; it wraps from
// 65535 to 0.
std::atomic<std::uint16_t> Sequence{0};
// Installed by SetEchoClient and not owned; the caller keeps it alive while it is installed.
TEchoClient* Current = nullptr;

// Closes the descriptor on every return path of Echo.
class TSocket {
public:
  ~TSocket() {
    if (Fd >= 0) ::close(Fd);
  }
  int Fd = -1;
  bool Raw = false; // a raw socket hands over the IP header and every ICMP message of the host
};

std::string ErrorText(int error) {
  return std::strerror(error);
}

// errno of the first attempt is saved because the second socket call overwrites it, so the message
// carries both causes.
bool OpenIcmp(TSocket& s, std::string& error) {
  s.Fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
  if (s.Fd >= 0) return true;
  const int pingError = errno;
  s.Fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
  if (s.Fd >= 0) {
    s.Raw = true;
    return true;
  }
  error = "cannot send echo requests: the system allows no ping socket (" + ErrorText(pingError) +
          ") and no raw socket (" + ErrorText(errno) + ")";
  return false;
}

// One's complement sum of big-endian 16-bit words with the carries folded back in; an odd last
// byte counts as the high byte of a word. Words 0x0800 and 0x0001 sum to 0x0801, giving 0xF7FE.
std::uint16_t Checksum(const std::vector<std::uint8_t>& data) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i + 1 < data.size(); i += 2)
    sum += static_cast<std::uint32_t>(data[i] << 8 | data[i + 1]);
  if (data.size() % 2) sum += static_cast<std::uint32_t>(data.back() << 8);
  while (sum >> 16)
    sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<std::uint16_t>(~sum);
}

std::uint16_t Get16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}

} // namespace

std::size_t Echo_Reply_Size(std::span<const std::uint8_t> datagram, bool raw, std::uint16_t identifier,
                            std::uint16_t sequence) {
  if (raw) {
    if (datagram.size() < 20) return 0;
    // The header length is the low nibble counted in 32-bit words: 0x45 gives 20 bytes, 0x46 (with
    // options) gives 24.
    const std::size_t headerSize = static_cast<std::size_t>(datagram[0] & 0x0F) * 4;
    if (headerSize < 20 || datagram.size() < headerSize) return 0;
    datagram = datagram.subspan(headerSize);
  }
  if (datagram.size() < Icmp_Header_Size || datagram[0] != Icmp_Echo_Reply ||
      Get16(datagram.data() + 6) != sequence)
    return 0;
  if (raw && Get16(datagram.data() + 4) != identifier) return 0;
  return datagram.size();
}

TEchoReply TIcmpEchoClient::Echo(const std::string& address, int dataSize, int timeoutMs) {
  TEchoReply reply;
  in_addr target{};
  // Only dotted numbers: a name is never looked up here.
  if (::inet_pton(AF_INET, address.c_str(), &target) != 1) {
    reply.Status = TEchoStatus::BadAddress;
    reply.Error = "\"" + address + "\" is no IPv4 address";
    return reply;
  }
  TSocket s;
  if (!OpenIcmp(s, reply.Error)) {
    reply.Status = TEchoStatus::NoSocket;
    return reply;
  }

  // Only the low 16 bits of the process id fit; a ping socket replaces it with the kernel's own.
  const std::uint16_t id = static_cast<std::uint16_t>(::getpid());
  const std::uint16_t seq = ++Sequence;
  // The payload is clamped to 0 .. 65000 bytes: a size of 32 makes a 40-byte packet, and a
  // negative size makes just the 8-byte header.
  std::vector<std::uint8_t> packet(Icmp_Header_Size +
                                   static_cast<std::size_t>(std::clamp(dataSize, 0, Max_Data_Size)));
  packet[0] = Icmp_Echo_Request;
  packet[4] = static_cast<std::uint8_t>(id >> 8);
  packet[5] = static_cast<std::uint8_t>(id);
  packet[6] = static_cast<std::uint8_t>(seq >> 8);
  packet[7] = static_cast<std::uint8_t>(seq);
  for (std::size_t i = Icmp_Header_Size; i < packet.size(); ++i)
    packet[i] = static_cast<std::uint8_t>(i);
  // Computed while bytes 2 and 3 are still zero, since the vector starts zeroed, then stored high
  // byte first.
  const std::uint16_t sum = Checksum(packet);
  packet[2] = static_cast<std::uint8_t>(sum >> 8);
  packet[3] = static_cast<std::uint8_t>(sum);

  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr = target;
  if (::sendto(s.Fd, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) <
      0) {
    reply.Status = TEchoStatus::SendFailed;
    reply.Error = "the echo request to " + address + " cannot be sent: " + ErrorText(errno);
    return reply;
  }

  // The wait goes by the program clock: look for a datagram, else sleep one step.
  std::vector<std::uint8_t> buffer(65536);
  // A negative time-out counts as 0: one look, then TimedOut.
  const std::int64_t deadline = Clock().NowMs() + std::max(timeoutMs, 0);
  for (;;) {
    pollfd p{s.Fd, POLLIN, 0};
    // A zero poll time-out never blocks, so all waiting happens in Clock().SleepMs, where a test
    // clock controls it.
    const int ready = ::poll(&p, 1, 0);
    if (ready > 0 && (p.revents & POLLIN)) {
      sockaddr_in from{};
      socklen_t fromSize = sizeof from;
      const ssize_t n =
          ::recvfrom(s.Fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &fromSize);
      if (n > 0 && from.sin_addr.s_addr == target.s_addr) {
        const std::span<const std::uint8_t> datagram(buffer.data(), static_cast<std::size_t>(n));
        if (std::size_t size = Echo_Reply_Size(datagram, s.Raw, id, seq)) {
          reply.Status = TEchoStatus::Answered;
          reply.BytesReceived = static_cast<int>(size);
          return reply;
        }
      }
      continue; // someone else's message: look again at once
    }
    if (ready > 0) { // an error report (an unreachable host ...): clear it and keep waiting
      int pending = 0;
      socklen_t pendingSize = sizeof pending;
      ::getsockopt(s.Fd, SOL_SOCKET, SO_ERROR, &pending, &pendingSize);
    }
    const std::int64_t left = deadline - Clock().NowMs();
    if (left <= 0) break;
    Clock().SleepMs(std::min(left, Poll_Step_Ms));
  }
  reply.Status = TEchoStatus::TimedOut;
  return reply;
}

// Created on first use and lives until the program ends.
TEchoClient& EchoClient() {
  static TIcmpEchoClient System;
  return Current ? *Current : System;
}

void SetEchoClient(TEchoClient* client) {
  Current = client;
}
