// The platform's scroll bars of the tree: shown while the content needs them, or shown disabled
// with AlwaysVisible, and hidden otherwise; their requests scroll the tree.
#include "platform/ui/StdCtrls.h"
#include "tree/NodeTrees.h"

#include <algorithm>

namespace {
// Thickness in pixels of both bars; while a bar is shown this much is taken from the client area.
constexpr int ScrollBarSize = 17;
}

int TBaseNodeTree::ClientWidth() const {
  return std::max(0, WindowClientWidth() - (FVertBar.Shown ? ScrollBarSize : 0));
}

int TBaseNodeTree::ClientHeight() const {
  // The header's shown height and a shown horizontal bar are both taken off; the result is never
  // below 0.
  return std::max(0, WindowClientHeight() - HeaderHeightShown() - (FHorzBar.Shown ? ScrollBarSize : 0));
}

TScrollBar* TBaseNodeTree::VertScrollBarControl() const {
  // Null while the bar is hidden, even when its control already exists.
  return FVertBar.Shown ? FVertScrollBar : nullptr;
}

TScrollBar* TBaseNodeTree::HorzScrollBarControl() const {
  return FHorzBar.Shown ? FHorzScrollBar : nullptr;
}

void TBaseNodeTree::PlaceScrollBarControls() {
  // The flag blocks re-entry, and makes the bars' OnScroll ignore events that the setters below
  // raise.
  if (FPlacingScrollBars || Destroying()) return;
  FPlacingScrollBars = true;
  auto place = [this](TScrollBar*& control, const TVTScrollBarState& state, bool vertical) {
    if (!state.Shown) {
      if (control && control->Visible()) control->SetVisible(false);
      return;
    }
    // The control is created on first showing and is only hidden afterwards, never freed here.
    if (!control) {
      control = new TScrollBar(this);
      control->SetKind(vertical ? sbVertical : sbHorizontal);
      control->SetTabStop(false);
      control->SetParent(this);
      // The bar's codes are the SB_ codes; the tree moves and then tells the bar where it is.
      control->OnScroll = [this, vertical](TObject*, TScrollCode code, int& pos) {
        if (FPlacingScrollBars) return;
        if (vertical) {
          HandleVScroll(static_cast<unsigned>(code), pos);
          // After the tree moves, the bar is handed the tree's real position, so a clamped move
          // shows where the tree actually stopped.
          pos = -FOffsetY;
        } else {
          HandleHScroll(static_cast<unsigned>(code), pos);
          pos = FHorzBar.Position;
        }
      };
    }
    // The vertical bar stands at the right below the header and leaves room for the horizontal
    // bar; the horizontal bar leaves room for the vertical one.
    if (vertical)
      control->SetBounds(WindowClientWidth() - ScrollBarSize, HeaderHeightShown(), ScrollBarSize,
                         WindowClientHeight() - HeaderHeightShown() - (FHorzBar.Shown ? ScrollBarSize : 0));
    else
      control->SetBounds(0, WindowClientHeight() - ScrollBarSize,
                         WindowClientWidth() - (FVertBar.Shown ? ScrollBarSize : 0), ScrollBarSize);
    // The page is cleared before the range is set and restored after, so the old page never has to
    // fit a new, smaller range.
    control->SetPageSize(0);
    control->SetParams(state.Position, 0, state.Max);
    control->SetPageSize(state.Page);
    control->SetSmallChange(vertical ? FScrollBarOptions.VerticalIncrement()
                                     : FScrollBarOptions.HorizontalIncrement());
    control->SetLargeChange(std::max(state.Page, 1));
    if (control->Enabled() != state.Enabled) control->SetEnabled(state.Enabled);
    if (!control->Visible()) control->SetVisible(true);
  };
  place(FVertScrollBar, FVertBar, true);
  place(FHorzScrollBar, FHorzBar, false);
  FPlacingScrollBars = false;
}
