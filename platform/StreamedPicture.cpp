/*
 * Packs a bitmap as a four-byte size, least significant byte first, followed by its file, and a
 * picture as a one-byte class-name length, the name, and then that bitmap data. The readers check
 * each length exactly before anything is decoded.
 */
#include "platform/StreamedPicture.h"

#include "platform/StreamProperties.h"
#include "platform/Streams.h"
#include "platform/ui/PictureDecode.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// The graphics whose data is sized as a bitmap's and whose files the decoder reads.
constexpr std::array<std::string_view, 4> kGraphicClasses{"TBitmap", "TIcon", "TJPEGImage", "TGIFImage"};

} // namespace

std::string BitmapData(const TBitmap& Bitmap, const char* Format) {
  if (Bitmap.Empty()) return {};
  const std::string file = Bitmap.SaveToBytes(Format);
  std::string out;
  const auto n = static_cast<std::uint32_t>(file.size());
  // For example, a 300-byte file gives the bytes 2C 01 00 00.
  for (int i = 0; i < 4; ++i)
    out += static_cast<char>((n >> (8 * i)) & 0xFF);
  return out + file;
}

std::string PictureData(const TBitmap& Bitmap) {
  if (Bitmap.Empty()) return {};
  return std::string(1, static_cast<char>(kGraphicClasses[0].size())) + std::string(kGraphicClasses[0]) +
         BitmapData(Bitmap);
}

void ReadBitmapData(std::string_view Data, TBitmap& Bitmap) {
  if (Data.size() < 4) InvalidStream();
  std::uint32_t n = 0;
  // Built from the last byte back, which is the reverse of the writer's order.
  for (int i = 3; i >= 0; --i)
    n = (n << 8) | static_cast<unsigned char>(Data[static_cast<std::size_t>(i)]);
  // The size must cover exactly the rest, so trailing bytes are rejected.
  if (n != Data.size() - 4) InvalidStream();
  TBitmap read;
  std::string error;
  if (n > 0 && !DecodePicture(std::string(Data.substr(4)), read, &error)) throw EReadError(error);
  // Assigned only after a successful decode. A size of 0 assigns an empty bitmap.
  Bitmap.Assign(read);
}

void ReadPictureData(std::string_view Data, TBitmap& Bitmap) {
  // The name needs as many bytes after the first as that byte gives.
  if (Data.empty() || static_cast<unsigned char>(Data[0]) + 1u > Data.size()) InvalidStream();
  const std::size_t n = static_cast<unsigned char>(Data[0]);
  const std::string_view graphic = Data.substr(1, n);
  if (std::find(kGraphicClasses.begin(), kGraphicClasses.end(), graphic) == kGraphicClasses.end())
    InvalidStream();
  ReadBitmapData(Data.substr(1 + n), Bitmap);
}
