/*
 * Draws the three corner-button pictures from rows of characters. FromRows turns a row array and
 * its ink list into packed 32-bit pixels at compile time, and ToBitmap copies those pixels into a
 * bitmap row by row. Each picture function keeps its pixels in a static constexpr array, so a call
 * only builds a new bitmap from them. A key's colour belongs to its own picture: 'r' is blue in
 * the info picture and red in the close one.
 */
#include "app/UVelmariceFirmWarePictures.h"

#include "platform/ui/Resources.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

// Side of every picture in pixels; each row string must hold at least S characters and each
// picture at least S rows. The rows below have 40 characters.
constexpr int S = Corner_Picture_Size;

// One colour for one character key; keys are matched on their low 7 bits.
struct TInk {
  char Key;
  TColor Color;
};

using TPixels = std::array<std::uint32_t, std::size_t(S) * S>;

// The pixels of a picture from its rows of characters: '.' is the see-through colour, the others
// come from `inks`. Worked out by the compiler: making a picture only copies its rows.
template <std::size_t N> constexpr TPixels FromRows(const char* const (&rows)[S], const TInk (&inks)[N]) {
  // Packs a colour as alpha, red, green, blue with full alpha: RGB(40, 110, 200) becomes
  // 0xFF286EC8.
  constexpr auto pixel = [](TColor c) {
    return 0xFF000000u | (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) |
           GetBValue(c);
  };
  // Lookup by character code masked to 7 bits; a character named neither by '.' nor by an ink
  // keeps the value 0.
  std::array<std::uint32_t, 128> table{};
  table[static_cast<unsigned char>('.')] = pixel(ResourceKeyColor);
  // Inks are written after '.', so an ink keyed '.' would replace the see-through colour.
  for (const TInk& ink : inks)
    table[static_cast<unsigned char>(ink.Key) & 127] = pixel(ink.Color);
  TPixels out{};
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x)
      out[std::size_t(y) * S + std::size_t(x)] = table[static_cast<unsigned char>(rows[y][x]) & 127];
  return out;
}

// Copies one row per ScanLine call, since the bitmap gives each row its own pointer; each copy is
// S pixels of 4 bytes.
TBitmap ToBitmap(const TPixels& pixels) {
  TBitmap b(S, S);
  for (int y = 0; y < S; ++y)
    std::memcpy(b.ScanLine(y), pixels.data() + std::size_t(y) * S, std::size_t(S) * sizeof(std::uint32_t));
  return b;
}

// clang-format off

// A blue disc with a darker rim and a white "i".
constexpr const char* Info_Rows[S] = {
    "........................................",
    "...............rrrrrrrrr................",
    "............rrrrrrrrrrrrrrr.............",
    "..........rrrrrrbbbbbbbrrrrrr...........",
    ".........rrrrbbbbbbbbbbbbbrrrr..........",
    "........rrrbbbbbbbbbbbbbbbbbrrr.........",
    "......rrrbbbbbbbbbbbbbbbbbbbbbrrr.......",
    "......rrbbbbbbbbbbbbbbbbbbbbbbbrr.......",
    ".....rrbbbbbbbbbbbbbbbbbbbbbbbbbrr......",
    "....rrbbbbbbbbbbbbbbbbbbbbbbbbbbbrr.....",
    "...rrrbbbbbbbbbbbbwwwwwbbbbbbbbbbrrr....",
    "...rrbbbbbbbbbbbbbwwwwwbbbbbbbbbbbrr....",
    "..rrrbbbbbbbbbbbbbwwwwwbbbbbbbbbbbrrr...",
    "..rrbbbbbbbbbbbbbbwwwwwbbbbbbbbbbbbrr...",
    "..rrbbbbbbbbbbbbbbwwwwwbbbbbbbbbbbbrr...",
    ".rrrbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbrrr..",
    ".rrbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbrr..",
    ".rrbbbbbbbbbbbbwwwwwwwwbbbbbbbbbbbbbrr..",
    ".rrbbbbbbbbbbbbwwwwwwwwbbbbbbbbbbbbbrr..",
    ".rrbbbbbbbbbbbbbbbwwwwwbbbbbbbbbbbbbrr..",
    ".rrbbbbbbbbbbbbbbbwwwwwbbbbbbbbbbbbbrr..",
    ".rrbbbbbbbbbbbbbbbwwwwwbbbbbbbbbbbbbrr..",
    ".rrbbbbbbbbbbbbbbbwwwwwbbbbbbbbbbbbbrr..",
    ".rrrbbbbbbbbbbbbbbwwwwwbbbbbbbbbbbbrrr..",
    "..rrbbbbbbbbbbbbbbwwwwwbbbbbbbbbbbbrr...",
    "..rrbbbbbbbbbbbbbbwwwwwbbbbbbbbbbbbrr...",
    "..rrrbbbbbbbbbbbbbwwwwwbbbbbbbbbbbrrr...",
    "...rrbbbbbbbbbbbbbwwwwwbbbbbbbbbbbrr....",
    "...rrrbbbbbbbbbwwwwwwwwwwwbbbbbbbrrr....",
    "....rrbbbbbbbbbwwwwwwwwwwwbbbbbbbrr.....",
    ".....rrbbbbbbbbbbbbbbbbbbbbbbbbbrr......",
    "......rrbbbbbbbbbbbbbbbbbbbbbbbrr.......",
    "......rrrbbbbbbbbbbbbbbbbbbbbbrrr.......",
    "........rrrbbbbbbbbbbbbbbbbbrrr.........",
    ".........rrrrbbbbbbbbbbbbbrrrr..........",
    "..........rrrrrrbbbbbbbrrrrrr...........",
    "............rrrrrrrrrrrrrrr.............",
    "...............rrrrrrrrr................",
    "........................................",
    "........................................",
};

// A steel wheel of eight teeth round a hole with a darker edge.
constexpr const char* Options_Rows[S] = {
    "........................................",
    "...................ssss.................",
    "................sssssss.................",
    "................sssssss.................",
    "................sssssss.................",
    ".........s......ssssssss.....ss.........",
    "........sss....sssssssss....ssss........",
    ".......sssss...sssssssss...ssssss.......",
    "......ssssssssssssssssssssssssssss......",
    ".....ssssssssssssssssssssssssssssss.....",
    "......ssssssssssssssssssssssssssss......",
    ".......ssssssssssssssssssssssssss.......",
    ".......sssssssssssssssssssssssss........",
    "........ssssssssssssssssssssssss........",
    "........sssssssssddddddsssssssss........",
    "........ssssssssd......dssssssss........",
    ".....ssssssssssd........dsssssssss......",
    ".sssssssssssssd..........dsssssssssssss.",
    ".sssssssssssssd..........dsssssssssssss.",
    ".sssssssssssssd..........dsssssssssssss.",
    ".sssssssssssssd..........dsssssssssssss.",
    "..ssssssssssssd..........dsssssssssssss.",
    "..ssssssssssssd..........dsssssssssssss.",
    "..sssssssssssssd........dsssssssss.ssss.",
    ".......sssssssssd......dsssssssssss.....",
    "........sssssssssddddddsssssssss........",
    "........ssssssssssssssssssssssss........",
    ".......ssssssssssssssssssssssssss.......",
    "......sssssssssssssssssssssssssss.......",
    ".....sssssssssssssssssssssssssssss......",
    ".....ssssssssssssssssssssssssssssss.....",
    "......ssssss.sssssssssssssssssssss......",
    ".......ssssss...sssssssss...sssss.......",
    "........sss.....ssssssss.....sss........",
    ".........s......ssssssss......s.........",
    ".................sssssss................",
    ".................sssssss................",
    ".................sss.sss................",
    ".................ssss...................",
    "........................................",
};

// A red disc with a darker rim and a white cross.
constexpr const char* Close_Rows[S] = {
    "........................................",
    "...............rrrrrrrrr................",
    "............rrrrrrrrrrrrrrr.............",
    "..........rrrrrrfffffffrrrrrr...........",
    ".........rrrrfffffffffffffrrrr..........",
    "........rrrfffffffffffffffffrrr.........",
    "......rrrfffffffffffffffffffffrrr.......",
    "......rrfffffffffffffffffffffffrr.......",
    ".....rrfffffffffffffffffffffffffrr......",
    "....rrfffffffffffffffffffffffffffrr.....",
    "...rrrfffffffffffffffffffffffffffrrr....",
    "...rrfffffffwwffffffffffffwwffffffrr....",
    "..rrrffffffwwwwffffffffffwwwwfffffrrr...",
    "..rrfffffffwwwwwffffffffwwwwwffffffrr...",
    "..rrffffffffwwwwwffffffwwwwwfffffffrr...",
    ".rrrfffffffffwwwwwffffwwwwwffffffffrrr..",
    ".rrfffffffffffwwwwwffwwwwwffffffffffrr..",
    ".rrffffffffffffwwwwwwwwwwfffffffffffrr..",
    ".rrfffffffffffffwwwwwwwwffffffffffffrr..",
    ".rrffffffffffffffwwwwwwfffffffffffffrr..",
    ".rrffffffffffffffwwwwwwfffffffffffffrr..",
    ".rrfffffffffffffwwwwwwwwffffffffffffrr..",
    ".rrffffffffffffwwwwwwwwwwfffffffffffrr..",
    ".rrrffffffffffwwwwwffwwwwwfffffffffrrr..",
    "..rrfffffffffwwwwwffffwwwwwffffffffrr...",
    "..rrffffffffwwwwwffffffwwwwwfffffffrr...",
    "..rrrffffffwwwwwffffffffwwwwwfffffrrr...",
    "...rrffffffwwwwffffffffffwwwwfffffrr....",
    "...rrrffffffwwffffffffffffwwfffffrrr....",
    "....rrfffffffffffffffffffffffffffrr.....",
    ".....rrfffffffffffffffffffffffffrr......",
    "......rrfffffffffffffffffffffffrr.......",
    "......rrrfffffffffffffffffffffrrr.......",
    "........rrrfffffffffffffffffrrr.........",
    ".........rrrrfffffffffffffrrrr..........",
    "..........rrrrrrfffffffrrrrrr...........",
    "............rrrrrrrrrrrrrrr.............",
    "...............rrrrrrrrr................",
    "........................................",
    "........................................",
};

// clang-format on

} // namespace

TBitmap Info_Picture() {
  static constexpr TInk inks[] = {{'r', RGB(20, 60, 130)}, {'b', RGB(40, 110, 200)}, {'w', clWhite}};
  // static constexpr makes FromRows run at compile time and keeps the result for every call; each
  // call still returns a new bitmap.
  static constexpr TPixels pixels = FromRows(Info_Rows, inks);
  return ToBitmap(pixels);
}

TBitmap Options_Picture() {
  // 's' for the wheel, the darker 'd' for the edge of the hole.
  static constexpr TInk inks[] = {{'s', RGB(110, 110, 120)}, {'d', RGB(70, 70, 80)}};
  static constexpr TPixels pixels = FromRows(Options_Rows, inks);
  return ToBitmap(pixels);
}

TBitmap Close_Picture() {
  // Same keys as the info picture in red shades, with 'f' as the fill.
  static constexpr TInk inks[] = {{'r', RGB(130, 20, 15)}, {'f', RGB(210, 40, 30)}, {'w', clWhite}};
  static constexpr TPixels pixels = FromRows(Close_Rows, inks);
  return ToBitmap(pixels);
}
