// What the fuzz targets share: a scratch folder for readers that take a path, the offscreen GUI for
// readers that draw, and a check that stops the run with a message when a property fails.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A folder of this process (in memory where the system offers it), created on first use and
// removed when the process exits.
const std::string& FuzzFolder();
// The path of `name` in FuzzFolder() after writing `bytes` to it (plainly: no flush, no rename).
std::string WriteFuzzFile(const std::string& name, std::string_view bytes);
// The Qt application on the offscreen platform, created once.
void EnsureFuzzGui();
// The program's built-in text table, loaded as the program loads it.
void LoadProgramTexts();
// Stops the run (abort, which libFuzzer reports with the input) when a property does not hold.
void FuzzCheck(bool holds, std::string_view what, std::string_view detail = {});

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Keys to type into an editor: every control character but Backspace becomes a character of the
// run `first` .. `first` + `span` - 1, so the keys that end an edit (Enter, Tab, Esc) are the
// target's own closing key.
inline std::string TypedKeys(std::string text, char first = 'a', int span = 26) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32 && c != 8) c = static_cast<char>(first + c % span);
  return text;
}

// Makes a long M-Bus frame of 22 to 261 bytes well-formed (start bytes, length, checksum, stop byte)
// so its contents reach the decoder; other sizes stay as they are.
inline void RepairLongFrame(std::vector<std::uint8_t>& frame) {
  const std::size_t size = frame.size();
  if (size < 22 || size > 261) return;
  frame[0] = frame[3] = 0x68;
  frame[1] = frame[2] = static_cast<std::uint8_t>(size - 6);
  std::uint8_t sum = 0;
  for (std::size_t i = 4; i < size - 2; ++i)
    sum = static_cast<std::uint8_t>(sum + frame[i]);
  frame[size - 2] = sum;
  frame[size - 1] = 0x16;
}
