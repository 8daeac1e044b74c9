// ICMP echo ("ping") to an IPv4 address, behind an interface so tests can answer in its place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

enum class TEchoStatus {
  Answered,   // a reply came back within the time-out
  TimedOut,   // no reply within the time-out
  BadAddress, // the text is no dotted IPv4 address (names are never looked up)
  NoSocket,   // this computer lets the program open neither a ping socket nor a raw socket
  SendFailed, // the request could not be sent (no route to the address, ...)
};

struct TEchoReply {
  TEchoStatus Status = TEchoStatus::TimedOut;
  int BytesReceived = 0; // size of the reply's ICMP message; 0 unless answered
  std::string Error;     // why, for BadAddress, NoSocket and SendFailed
};

class TEchoClient {
public:
  virtual ~TEchoClient() = default;
  // Sends one echo request carrying `dataSize` bytes to `address` and waits at most `timeoutMs`
  // on the program clock for its reply.
  virtual TEchoReply Echo(const std::string& address, int dataSize, int timeoutMs) = 0;
};

// The system's ICMP: an unprivileged ping socket where the system allows one, else a raw socket.
class TIcmpEchoClient : public TEchoClient {
public:
  TEchoReply Echo(const std::string& address, int dataSize, int timeoutMs) override;
};

// The ICMP message of a received datagram when it is the echo reply to request `sequence`: its
// size, else 0. A raw socket's datagram starts with the IP header and may be any ICMP message of the
// host, so only one carrying `identifier` counts; a ping socket's identifier is the kernel's, which
// also sorts the replies to it.
std::size_t Echo_Reply_Size(std::span<const std::uint8_t> datagram, bool raw, std::uint16_t identifier,
                            std::uint16_t sequence);

// The echo client in use: the system's unless a test replaced it.
TEchoClient& EchoClient();
// Replaces the echo client; nullptr restores the system's.
void SetEchoClient(TEchoClient* client);

// Installs an echo client for the lifetime of a scope.
class TScopedEchoClient {
public:
  explicit TScopedEchoClient(TEchoClient& client) { SetEchoClient(&client); }
  ~TScopedEchoClient() { SetEchoClient(nullptr); }
  TScopedEchoClient(const TScopedEchoClient&) = delete;
  TScopedEchoClient& operator=(const TScopedEchoClient&) = delete;
};
