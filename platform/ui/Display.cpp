/*
 * Decides whether a graphical display can be used. A non-empty QT_QPA_PLATFORM or WAYLAND_DISPLAY
 * is enough. Otherwise DISPLAY must be set, and a local X display must also have a socket that
 * accepts a connection. Displays that are not local are assumed to answer without a check.
 */
#include "platform/ui/Display.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Connects to a Unix socket, abstract when the path starts with '\0'.
bool Answers(std::string_view path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path is cut to the size of sun_path. The address length counts the leading '\0' of an
  // abstract name, which is what makes the kernel treat it as abstract.
  const std::size_t length = std::min(path.size(), sizeof(address.sun_path));
  std::memcpy(address.sun_path, path.data(), length);
  const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address),
                            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + length)) == 0;
  ::close(fd);
  return ok;
}

// ":0", ":0.1" and "unix:0" are local displays, served on the socket of their number.
bool X_Display_Answers(std::string_view display) {
  // Dropping 4 characters of "unix:" leaves the ':' that the next step removes. Any other form,
  // such as "host:0", counts as available without a check.
  if (display.starts_with("unix:"))
    display.remove_prefix(4);
  else if (!display.starts_with(":"))
    return true;
  display.remove_prefix(1);
  std::size_t digits = 0;
  while (digits < display.size() && std::isdigit(static_cast<unsigned char>(display[digits])))
    ++digits;
  // A ':' with no display number after it is refused.
  if (digits == 0) return false;
  const std::string path = "/tmp/.X11-unix/X" + std::string(display.substr(0, digits));
  // For ":0.1" the number is 0, so the abstract name "\0/tmp/.X11-unix/X0" is tried first, then
  // the file socket at the same path.
  return Answers(std::string(1, '\0') + path) || Answers(path);
}

} // namespace

bool Display_Available() {
  if (Set("QT_QPA_PLATFORM") || Set("WAYLAND_DISPLAY")) return true;
  return Set("DISPLAY") && X_Display_Answers(std::getenv("DISPLAY"));
}
