/*
 * Plays a UDP gateway on the loopback interface for tests. The constructor binds a main socket and
 * two more sockets that only send: one on another port of the same address, one on another
 * loopback address. The main socket's read handler records each datagram and its sender under the
 * mutex, asks the script for replies, and then sends them after the lock is released, each from
 * the socket its source names. Push sends unasked datagrams, by default to the last sender.
 * Received and Sent are atomics read without the lock. GatewayPortFor finds a port free on two
 * addresses by trial.
 */
#include "support/FakeGateway.h"

#include <stdexcept>

TGatewayBytes Bytes_Of(std::string_view text) {
  return TGatewayBytes(text.begin(), text.end());
}

// Lets the system pick a free port on the gateway address, then tries to bind that same port on
// the local address; the sockets are local to each attempt, and after 100 failed attempts it
// throws.
std::uint16_t GatewayPortFor(const std::string& gatewayAddress, const std::string& localAddress) {
  // Port 0 leaves the choice to the system.
  if (localAddress.empty() || localAddress == gatewayAddress) return 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    TUdpSocket gateway, local;
    gateway.Bindings() = {{gatewayAddress, 0}};
    // A failed bind on the gateway address simply starts another attempt.
    if (!gateway.Activate()) continue;
    const std::uint16_t port = gateway.LocalEndpoint().Port;
    local.Bindings() = {{localAddress, port}};
    if (local.Activate()) return port;
  }
  throw std::runtime_error("fake gateway: no port free on both " + gatewayAddress + " and " + localAddress);
}

TFakeGateway::TFakeGateway(const std::string& address, std::uint16_t port) : FAddress(address) {
  FSocket.Bindings() = {{address, port}};
  FSocket.SetOnRead([this](const TUdpDatagram& d) {
    const TGatewayBytes request(d.Data.begin(), d.Data.end());
    std::vector<TGatewayReply> replies;
    {
      std::lock_guard lock(FMutex);
      FRequests.push_back(request);
      // FPeer is the destination Push uses when given a port-0 target.
      FPeer = d.From;
      // The script runs while the mutex is held, so it must not call SetScript, Requests or a
      // port-0 Push, which lock the same mutex.
      if (FScript) replies = FScript(request);
      // Counted before they leave, so a waiter never sees the request without its answers.
      FSent += replies.size();
      ++FReceived;
    }
    // Sending happens after the lock is released, so Requests and SetScript are not held up by it.
    for (const TGatewayReply& r : replies)
      Send(r, d.From);
  });
  std::string error;
  if (!FSocket.Activate(&error)) throw std::runtime_error("fake gateway: " + error);
  // With port 0 the real port is only known from the bound endpoint.
  FPort = FSocket.LocalEndpoint().Port;
  // The extra sockets are never read from; they exist so replies can come from an unexpected port
  // or address.
  FOtherPort.Bindings() = {{address, 0}};
  FOtherAddress.Bindings() = {{"127.0.0.3", 0}};
  if (!FOtherPort.Activate(&error) || !FOtherAddress.Activate(&error))
    throw std::runtime_error("fake gateway: " + error);
}

TFakeGateway::~TFakeGateway() {
  // FSocket goes first, as its read handler uses this object's fields.
  FSocket.Deactivate();
  FOtherPort.Deactivate();
  FOtherAddress.Deactivate();
}

void TFakeGateway::SetScript(TScript script) {
  std::lock_guard lock(FMutex);
  FScript = std::move(script);
}

void TFakeGateway::Push(const TGatewayBytes& bytes, TReplySource source, const TUdpEndpoint& to) {
  TUdpEndpoint peer = to;
  // A target with port 0 means the peer of the last request.
  if (peer.Port == 0) {
    std::lock_guard lock(FMutex);
    peer = FPeer;
  }
  // Counted before sending, as answers are, so a waiter on Sent never misses it.
  ++FSent;
  Send({bytes, source}, peer);
}

std::vector<TGatewayBytes> TFakeGateway::Requests() const {
  std::lock_guard lock(FMutex);
  return FRequests;
}

void TFakeGateway::Send(const TGatewayReply& r, const TUdpEndpoint& to) {
  // Any source other than Gateway or Other_Port sends from FOtherAddress.
  TUdpSocket& from = r.Source == TReplySource::Gateway      ? FSocket
                     : r.Source == TReplySource::Other_Port ? FOtherPort
                                                            : FOtherAddress;
  from.SendTo(to.Address, to.Port, r.Bytes);
}
