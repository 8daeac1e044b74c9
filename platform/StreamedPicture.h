// Pictures as the runtime streams them in a component image: a bitmap as its size in four bytes
// followed by its file, a picture as the name of its graphic's class (a short string) followed by
// the graphic's data in the same form.
#pragma once

#include "platform/ui/Graphics.h"

#include <string>
#include <string_view>

// An empty bitmap is no data. A bitmap's file is written in Format ("BMP", or "ICO" for an icon);
// a picture's graphic is always a bitmap.
std::string BitmapData(const TBitmap& Bitmap, const char* Format = "BMP");
std::string PictureData(const TBitmap& Bitmap);

// The picture the data holds (none for a size of 0). Data whose size is not what follows, a
// graphic of a class this system does not read or a file it cannot decode raises EReadError and
// leaves Bitmap as it was.
void ReadBitmapData(std::string_view Data, TBitmap& Bitmap);
void ReadPictureData(std::string_view Data, TBitmap& Bitmap);
