// The grid's part in its mini-HTML texts: image list, named pictures, the cache of pictures the
// texts load and the blink phase, the same for painting, measuring, hit tests, hints and print.
#include "controls/AsgHTMLE.h"
#include "controls/PictureContainer.h"
#include "grid/ProGrid.h"

THTMLDrawParams TProStringGrid::CellHTMLParams() const {
  if (!FPictureCache) FPictureCache = std::make_shared<THTMLPictureCache>();
  THTMLDrawParams p;
  p.Window = this;
  p.Images = GetGridImages();
  p.PictureContainer = FPictureContainer;
  p.PictureCache = FPictureCache.get();
  p.BlinkPhase = FGridBlink;
  return p;
}
