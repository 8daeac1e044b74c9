// ICMP echo: a real request to the loopback address, addresses refused before anything is sent,
// a clear answer where the system lets the program open no ICMP socket, and the replaceable client.
#include "platform/Ping.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(Ping, TheLoopbackAddressAnswersARealEchoRequest) {
  TIcmpEchoClient client;
  const TEchoReply reply = client.Echo("127.0.0.1", 1024, 2000);
  if (reply.Status == TEchoStatus::NoSocket)
    GTEST_SKIP() << "this system allows no ICMP socket: " << reply.Error;
  ASSERT_EQ(reply.Status, TEchoStatus::Answered) << reply.Error;
  EXPECT_EQ(reply.BytesReceived, 8 + 1024) << "the reply carries the request's data back";
  EXPECT_TRUE(reply.Error.empty());
}

TEST(Ping, OnlyDottedIPv4AddressesAreUsedAndNoNameIsLookedUp) {
  TIcmpEchoClient client;
  for (const char* address :
       {"", "abc", "localhost", "256.1.1.1", "10.0.0", "10.0.0.1 ", "::1", "1.2.3.4.5"}) {
    SCOPED_TRACE(address);
    const TEchoReply reply = client.Echo(address, 1024, 400);
    EXPECT_EQ(reply.Status, TEchoStatus::BadAddress);
    EXPECT_EQ(reply.BytesReceived, 0);
    EXPECT_NE(reply.Error.find("is no IPv4 address"), std::string::npos) << reply.Error;
  }
}

TEST(Ping, WithoutAnICMPSocketTheAnswerSaysSoAndNeverThatNoDeviceAnswered) {
  // Without super-user rights the system may refuse both kinds of socket (it depends on its ping
  // group setting); either the echo works or the answer names the reason.
  TTempDir dir;
  const bool clear = RunUnprivileged(dir, [] {
    const TEchoReply reply = TIcmpEchoClient().Echo("127.0.0.1", 64, 2000);
    if (reply.Status == TEchoStatus::Answered) return true;
    return reply.Status == TEchoStatus::NoSocket && reply.Error.rfind("cannot send echo requests", 0) == 0;
  });
  EXPECT_TRUE(clear);
}

class TOneAnswer : public TEchoClient {
public:
  TEchoReply Echo(const std::string& address, int dataSize, int) override {
    Asked = address;
    return {TEchoStatus::Answered, dataSize, {}};
  }
  std::string Asked;
};

// A received datagram counts as the reply only when it is an echo reply to this request; a raw
// socket's starts with an IP header of 20 to 60 bytes and brings every ICMP message of the host.
TEST(Ping, OnlyTheEchoReplyToTheRequestCountsAsTheReply) {
  const std::vector<std::uint8_t> reply{0, 0, 0xAB, 0xCD, 0x04, 0xD2, 0x00, 0x07}; // id 1234, seq 7
  auto ip = [](std::size_t words) {
    std::vector<std::uint8_t> header(words * 4, 0);
    header[0] = static_cast<std::uint8_t>(0x40 | words);
    return header;
  };
  auto join = [](std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  auto cut = [](std::vector<std::uint8_t> bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
  };
  auto with = [&](std::size_t at, std::uint8_t value) {
    std::vector<std::uint8_t> m = reply;
    m[at] = value;
    return m;
  };
  struct TCase {
    const char* What;
    std::vector<std::uint8_t> Datagram;
    bool Raw;
    std::size_t Expected;
  } cases[] = {
      {"ping socket: the reply", reply, false, 8},
      {"ping socket: the reply with data", join(reply, {1, 2, 3}), false, 11},
      {"ping socket: seven bytes are no message", cut(reply, 7), false, 0},
      {"ping socket: another sequence", with(7, 8), false, 0},
      {"ping socket: the identifier is the kernel's", with(5, 0), false, 8},
      {"ping socket: an echo request", with(0, 8), false, 0},
      {"raw: the shortest IP header", join(ip(5), reply), true, 8},
      {"raw: the longest IP header", join(ip(15), reply), true, 8},
      {"raw: a header shorter than 20 bytes", join(ip(4), reply), true, 0},
      {"raw: a header longer than the datagram", cut(ip(15), 40), true, 0},
      {"raw: a message of seven bytes", join(ip(5), cut(reply, 7)), true, 0},
      {"raw: another identifier", join(ip(5), with(5, 0)), true, 0},
      {"raw: an unreachable report", join(ip(5), with(0, 3)), true, 0},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(Echo_Reply_Size(c.Datagram, c.Raw, 1234, 7), c.Expected) << c.What;
}

TEST(Ping, TheEchoClientInUseCanBeReplacedForAScope) {
  TEchoClient* system = &EchoClient();
  EXPECT_NE(dynamic_cast<TIcmpEchoClient*>(system), nullptr);
  TOneAnswer fake;
  {
    TScopedEchoClient scoped(fake);
    EXPECT_EQ(&EchoClient(), &fake);
    EXPECT_EQ(EchoClient().Echo("10.1.2.3", 32, 400).BytesReceived, 32);
    EXPECT_EQ(fake.Asked, "10.1.2.3");
  }
  EXPECT_EQ(&EchoClient(), system);
}

} // namespace
