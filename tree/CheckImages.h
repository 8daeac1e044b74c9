// Our own pictures of the 25 check images of each built-in kind: 0 empty; radio button unchecked
// 1-4 and checked 5-8; check box unchecked 9-12, checked 13-16, mixed 17-20; push button 21-24.
// Each group of four is normal, hot, pressed, disabled.
#pragma once

#include "platform/ui/Graphics.h"
#include "tree/NodeTypes.h"

class TImageList;

constexpr int CheckImageSize = 16;

// Draws image `index` of the kind with its top-left at (x, y); out-of-range indices draw nothing.
// ckCustom has no pictures of its own: it draws as ckSystemDefault.
void DrawCheckImage(TCanvas& canvas, int x, int y, int index, TCheckImageKind kind = ckSystemDefault);
// The list of the kind's 25 images, made on first use and shared by all trees; nullptr for ckCustom.
TImageList* BuiltInCheckImages(TCheckImageKind kind);
