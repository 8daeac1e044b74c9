// Regions of curved shapes, made of one rectangle per pixel row as the system builds them: the
// ellipse inscribed in a rectangle, and a rectangle with elliptic corners of the given size.
// The right and bottom edges are outside, as for every rectangle here.
#pragma once

#include "platform/ui/Graphics.h"

TRegion CreateEllipticRgn(int left, int top, int right, int bottom);
TRegion CreateRoundRectRgn(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
