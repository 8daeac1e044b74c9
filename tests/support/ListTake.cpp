/*
 * Drives a combo box with key events through its form, the way a user takes the next item from the
 * open list, and counts change notifications by wrapping the box's handlers for the duration; also
 * gathers combo boxes by walking a component tree.
 */
#include "support/ListTake.h"

#include "platform/ui/Application.h"
#include "platform/ui/Headless.h"

namespace {

void Key(TForm& form, std::uint16_t vk, TShiftState shift = 0) {
  Headless::KeyDown(form, vk, shift);
  Headless::KeyUp(form, vk, shift);
}

} // namespace

TListTake Take_Next_Item(TForm& form, TComboBox& box, std::uint16_t key, TShiftState shift) {
  TListTake take;
  const int from = box.ItemIndex();
  // The item below, or the one above when the current item is last; for example, 5 items at index
  // 4 give To 3.
  take.To = from + 1 < box.Items().Count() ? from + 1 : from - 1;
  const TNotifyEvent change = box.OnChange, select = box.OnSelect;
  take.Told = change || select;
  for (TNotifyEvent* event : {&box.OnChange, &box.OnSelect})
    if (*event)
      *event = [&take, inner = *event](TObject* sender) {
        ++take.Changes;
        inner(sender);
      };
  box.SetFocus();
  Key(form, VK_F4);
  take.Opened = box.DroppedDown();
  if (take.Opened) {
    Key(form, take.To > from ? VK_DOWN : VK_UP);
    Key(form, key, shift);
  }
  Application->ProcessMessages();
  // Restored only after the message loop has run, so changes posted by the keys are still counted.
  box.OnChange = change;
  box.OnSelect = select;
  return take;
}

std::vector<TComboBox*> Combo_Boxes(const TComponent& root) {
  std::vector<TComboBox*> boxes;
  const auto walk = [&boxes](const auto& self, const TComponent& owner) -> void {
    for (int i = 0; i < owner.ComponentCount(); ++i) {
      TComponent* part = owner.Components(i);
      if (auto* box = dynamic_cast<TComboBox*>(part)) boxes.push_back(box);
      // Recurses into every component, not only combo boxes, so boxes owned by nested components
      // are found depth-first.
      self(self, *part);
    }
  };
  walk(walk, root);
  return boxes;
}
