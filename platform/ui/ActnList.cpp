/*
 * Keeps two-way links in step: each action sits in its list's FActions and each link in its
 * action's FLinks. Every setter that really changes a value calls Changed, which runs the change
 * callback of each linked client. The destructors detach every action from its list and clear
 * every link's action.
 */
#include "platform/ui/ActnList.h"

#include <algorithm>

TAction::TAction(TComponent* AOwner) : TComponent(AOwner) {}

TAction::~TAction() {
  // Leaving the list first takes this action out of the list's FActions.
  SetActionList(nullptr);
  // Walks a copy and clears each link's pointer directly rather than through SetAction, so FLinks
  // itself is not changed while it is read.
  for (TActionLink* link : std::vector<TActionLink*>(FLinks))
    link->FAction = nullptr;
}

// Walks a copy and checks that each link is still in FLinks before calling it. A link removed by
// an earlier callback is skipped, and one added during the loop is not told this time.
void TAction::Changed() {
  // A client may unlink itself while told.
  for (TActionLink* link : std::vector<TActionLink*>(FLinks))
    if (std::find(FLinks.begin(), FLinks.end(), link) != FLinks.end() && link->FOnChange) link->FOnChange();
}

// A setter does nothing when the value is unchanged, so clients hear only real changes. Strings
// compare by content.
#define ACTION_SETTER(Name, Type, Field)                                                                     \
  void TAction::Set##Name(Type value) {                                                                      \
    if (Field == value) return;                                                                              \
    Field = value;                                                                                           \
    Changed();                                                                                               \
  }
ACTION_SETTER(Caption, const std::string&, FCaption)
ACTION_SETTER(Hint, const std::string&, FHint)
ACTION_SETTER(Enabled, bool, FEnabled)
ACTION_SETTER(Checked, bool, FChecked)
ACTION_SETTER(Visible, bool, FVisible)
ACTION_SETTER(ImageIndex, int, FImageIndex)
ACTION_SETTER(GroupIndex, int, FGroupIndex)
#undef ACTION_SETTER

void TAction::SetActionList(TActionList* list) {
  if (list == FActionList) return;
  if (FActionList) std::erase(FActionList->FActions, this);
  FActionList = list;
  if (list) list->FActions.push_back(this);
  // Runs even when the action leaves every list, so clients can re-read what depends on the list,
  // such as its images.
  Changed();
}

bool TAction::Execute() {
  // Refuses while the owner is being destroyed, as well as when the action is disabled or has no
  // handler.
  if (!FEnabled || !OnExecute || Destroying()) return false;
  OnExecute(this);
  return true;
}

TActionList::TActionList(TComponent* AOwner) : TComponent(AOwner) {}

TActionList::~TActionList() {
  // Walks a copy because SetActionList erases each action from FActions.
  for (TAction* action : std::vector<TAction*>(FActions))
    action->SetActionList(nullptr);
}

void TActionList::SetImages(TImageList* images) {
  if (images == FImages) return;
  FImages = images;
  // The image index of every action now counts in the new list, so all of their clients are told.
  for (TAction* action : FActions)
    action->Changed();
}

void TActionLink::SetAction(TAction* action) {
  if (action == FAction) return;
  // Only this link's entry leaves the old action. The new action does not run Changed, so the
  // client reads its state itself.
  if (FAction) std::erase(FAction->FLinks, this);
  FAction = action;
  if (action) action->FLinks.push_back(this);
}
