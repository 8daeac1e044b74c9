// Whether a window can be opened, from the environment the program starts in: each variable that
// names a display, and a local X display that answers on its socket or does not.
#include "platform/ui/Display.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>

namespace {

const char* const Variables[] = {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"};

// The variables as a case sets them (unset otherwise), restored afterwards.
class TEnvironment {
public:
  explicit TEnvironment(const std::map<std::string, std::string>& set) {
    for (const char* name : Variables) {
      const char* value = std::getenv(name);
      if (value) Saved[name] = value;
      const auto it = set.find(name);
      if (it == set.end())
        ::unsetenv(name);
      else
        ::setenv(name, it->second.c_str(), 1);
    }
  }
  ~TEnvironment() {
    for (const char* name : Variables) {
      const auto it = Saved.find(name);
      if (it == Saved.end())
        ::unsetenv(name);
      else
        ::setenv(name, it->second.c_str(), 1);
    }
  }

private:
  std::map<std::string, std::string> Saved;
};

// A local X display of a number no server uses: an abstract socket that listens under its name.
class TFakeXServer {
public:
  TFakeXServer() {
    for (int number = 4000 + ::getpid() % 1000; number < 6000 && Fd < 0; ++number) {
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      const std::string path = std::string(1, '\0') + "/tmp/.X11-unix/X" + std::to_string(number);
      std::memcpy(address.sun_path, path.data(), path.size());
      if (::bind(fd, reinterpret_cast<sockaddr*>(&address),
                 static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size())) == 0 &&
          ::listen(fd, 4) == 0) {
        Fd = fd;
        Number = number;
      } else {
        ::close(fd);
      }
    }
  }
  ~TFakeXServer() {
    if (Fd >= 0) ::close(Fd);
  }
  int Fd = -1;
  int Number = 0;
};

TEST(Display, AvailableOnlyWhereAWindowCanOpen) {
  TFakeXServer server;
  ASSERT_GE(server.Fd, 0);
  const std::string live = ":" + std::to_string(server.Number);
  struct TCase {
    const char* Name;
    std::map<std::string, std::string> Set;
    bool Available;
  };
  const TCase cases[] = {
      {"nothing", {}, false},
      {"empty DISPLAY", {{"DISPLAY", ""}}, false},
      {"platform chosen", {{"QT_QPA_PLATFORM", "offscreen"}}, true},
      {"Wayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, true},
      {"local display that answers", {{"DISPLAY", live}}, true},
      {"its screen 0", {{"DISPLAY", live + ".0"}}, true},
      {"unix: form", {{"DISPLAY", "unix" + live}}, true},
      {"local display without a server", {{"DISPLAY", ":" + std::to_string(server.Number + 1)}}, false},
      {"no number", {{"DISPLAY", ":x"}}, false},
      {"remote display", {{"DISPLAY", "plant-host:0"}}, true},
  };
  for (const TCase& t : cases) {
    TEnvironment environment(t.Set);
    EXPECT_EQ(Display_Available(), t.Available) << t.Name;
  }
}

} // namespace
