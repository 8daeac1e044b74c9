// Check boxes: accepting, applying and propagating check states; radio buttons; checked walks.
#include "tree/CheckImages.h"
#include "tree/NodeTrees.h"

#include "platform/ui/Application.h"
#include "platform/ui/ImageList.h"

namespace {

bool IsCheckBoxType(TCheckType t) {
  return t == ctTriStateCheckBox || t == ctCheckBox;
}

// This relies on the disabled states coming last in TCheckState.
bool IsDisabledState(TCheckState s) {
  return s >= csUncheckedDisabled;
}

bool IsCheckedState(TCheckState s) {
  return s == csCheckedNormal || s == csCheckedPressed || s == csCheckedDisabled;
}

// This table is indexed by a TCheckState value and gives the state a click moves to, so its
// entries must stay in the enum's order; the last three, for the disabled states, stay disabled.
constexpr TCheckState ToggledForm[] = {csCheckedNormal,     csCheckedPressed,  csUncheckedNormal,
                                       csUncheckedPressed,  csCheckedNormal,   csCheckedPressed,
                                       csUncheckedDisabled, csCheckedDisabled, csMixedDisabled};
// This table gives the enabled form of each state; CheckImageIndex uses it so that its Table row
// stays among the six enabled states.
constexpr TCheckState EnabledForm[] = {csUncheckedNormal, csUncheckedPressed, csCheckedNormal,
                                       csCheckedPressed,  csMixedNormal,      csMixedPressed,
                                       csUncheckedNormal, csCheckedNormal,    csMixedNormal};

} // namespace

// Nothing happens when the state is unchanged or the node is disabled; DoChecking may veto the
// change.
void TBaseNodeTree::SetCheckState(PVNode Node, TCheckState Value) {
  Assert(Node != nullptr, "Node must not be nil.");
  if (Node->CheckState == Value || Node->States.Has(vsDisabled)) return;
  if (DoChecking(Node, Value)) ApplyCheckState(Node, Value);
}

// DoChecked fires only when ChangeCheckState reports that the state was applied.
void TBaseNodeTree::ApplyCheckState(PVNode Node, TCheckState Value) {
  if (ChangeCheckState(Node, Value)) DoChecked(Node);
}

// vsChecking stops re-entry when propagation to children or to the parent calls back into
// SetCheckState. FCheckPropagationCount lets the outermost call set tsCheckPropagation and the
// last one to finish clear it, and finish runs on every exit path, including exceptions.
bool TBaseNodeTree::ChangeCheckState(PVNode Node, TCheckState Value) {
  if (Node->States.Has(vsChecking)) return false;
  Node->States.Include(vsChecking);
  bool counted = false;
  auto finish = [&] {
    Node->States.Exclude(vsChecking);
    if (counted && --FCheckPropagationCount == 0) DoStateChange({}, {tsCheckPropagation});
  };
  bool result;
  try {
    // For an uninitialized node, the unchanged-state test is skipped, and the change goes ahead
    // after InitNode.
    if (!Node->States.Has(vsInitialized))
      InitNode(Node);
    else if (Node->CheckState == Value) {
      finish();
      return false;
    }
    if (FCheckPropagationCount == 0) DoStateChange({tsCheckPropagation});
    ++FCheckPropagationCount;
    counted = true;

    // The plain state is pushed down to the enabled check-box children, then the node's own value
    // is recomputed from them. When unchecking, the children unchecked, unchecked and
    // csCheckedDisabled give 2 unchecked and 1 checked, so the node becomes mixed.
    if (Node->CheckType == ctTriStateCheckBox && Has(toAutoTristateTracking) && Node->ChildCount > 0 &&
        (Value == csUncheckedNormal || Value == csCheckedNormal)) {
      for (PVNode child = Node->FirstChild; child; child = child->NextSibling)
        if (IsCheckBoxType(child->CheckType) && !IsDisabledState(child->CheckState))
          SetCheckState(child, Value);
      int unchecked = 0, checked = 0, mixed = 0;
      const bool unchecking = Value == csUncheckedNormal;
      for (PVNode child = Node->FirstChild; child; child = child->NextSibling) {
        if (!IsCheckBoxType(child->CheckType)) continue;
        const TCheckState s = child->CheckState;
        if (s == csUncheckedNormal || (unchecking && s == csUncheckedDisabled)) ++unchecked;
        if (s == csCheckedNormal || (unchecking && s == csCheckedDisabled)) ++checked;
        if (s == csMixedNormal) ++mixed;
      }
      if (mixed > 0)
        Value = csMixedNormal;
      else if (checked > 0)
        Value = unchecked > 0 ? csMixedNormal : csCheckedNormal;
    }

    // Every radio sibling, Node included, is unchecked directly, without events; the whole tree is
    // repainted because several rows change.
    if (Node->CheckType == ctRadioButton && Value == csCheckedNormal) {
      for (PVNode sibling = Node->Parent->FirstChild; sibling; sibling = sibling->NextSibling)
        if (sibling->CheckType == ctRadioButton) sibling->CheckState = csUncheckedNormal;
      InvalidateTree();
    }

    Node->CheckState = Value;

    PVNode parent = Node->Parent;
    // The parent is initialized before its CheckType is read below.
    if (parent != FRoot && !parent->States.Has(vsInitialized)) InitNode(parent);
    // The parent is recomputed only if it is not mid-change itself, as it would be when it pushed
    // this change down; the result is whether the parent accepted its new state.
    if (Has(toAutoTristateTracking) && parent != FRoot && !parent->States.Has(vsChecking) &&
        !parent->States.Has(vsDisabled) && IsCheckBoxType(Node->CheckType) &&
        parent->CheckType == ctTriStateCheckBox)
      result = UpdateParentCheckState(Node, Value);
    else
      result = true;
    InvalidateNode(Node);
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return result;
}

// NewCheckState stands in for Node's state; since Node is a check box, total is at least 1. With 4
// boxes of which 2 are checked, the parent becomes mixed, and pressed or disabled checked states
// count as checked.
bool TBaseNodeTree::UpdateParentCheckState(PVNode Node, TCheckState NewCheckState) {
  PVNode parent = Node->Parent;
  int total = 0, checked = 0;
  bool mixed = false;
  for (PVNode child = parent->FirstChild; child; child = child->NextSibling) {
    if (!IsCheckBoxType(child->CheckType)) continue;
    const TCheckState s = child == Node ? NewCheckState : child->CheckState;
    ++total;
    if (IsCheckedState(s)) ++checked;
    if (s == csMixedNormal) mixed = true;
  }
  TCheckState newState;
  if (checked == 0 && !mixed)
    newState = csUncheckedNormal;
  else if (checked < total)
    newState = csMixedNormal;
  else
    newState = csCheckedNormal;
  // DoChecking's answer becomes ChangeCheckState's result.
  const bool allowed = DoChecking(parent, newState);
  if (allowed) ApplyCheckState(parent, newState);
  return allowed;
}

// Mixed states are dropped for types that are not tri-state. A new box under a tri-state parent
// takes the parent's checked or unchecked state, and a mixed parent leaves it as it is.
void TBaseNodeTree::SetCheckType(PVNode Node, TCheckType Value) {
  if (Node->CheckType == Value || Has(toReadOnly)) return;
  Node->CheckType = Value;
  if (Value != ctTriStateCheckBox &&
      (Node->CheckState == csMixedNormal || Node->CheckState == csMixedPressed))
    Node->CheckState = csUncheckedNormal;
  if (Has(toAutoTristateTracking) && IsCheckBoxType(Value) && Node->Parent != FRoot) {
    PVNode parent = Node->Parent;
    if (!parent->States.Has(vsInitialized)) InitNode(parent);
    if (parent->CheckType == ctTriStateCheckBox) {
      if (parent->CheckState == csUncheckedNormal || parent->CheckState == csUncheckedDisabled)
        SetCheckState(Node, csUncheckedNormal);
      else if (parent->CheckState == csCheckedNormal || parent->CheckState == csCheckedDisabled)
        SetCheckState(Node, csCheckedNormal);
    }
  }
  InvalidateNode(Node);
}

// Radio buttons always go to checked, buttons return to unchecked, and ctNone falls through to
// mixed.
TCheckState TBaseNodeTree::NextCheckState(TCheckType Type, TCheckState State) {
  switch (Type) {
  case ctTriStateCheckBox:
  case ctCheckBox:
    return ToggledForm[State];
  case ctRadioButton:
    return csCheckedNormal;
  case ctButton:
    return csUncheckedNormal;
  case ctNone:
    break;
  }
  return csMixedNormal;
}

// BeginUpdate batches the repaints, and finish restores the cursor and ends the update on both the
// normal and the exception path.
void TBaseNodeTree::SetCheckStateForAll(TCheckState aCheckState, bool pSelectedOnly, bool pExcludeDisabled) {
  Screen->SetCursor(crHourGlass);
  BeginUpdate();
  auto finish = [this] {
    Screen->SetCursor(crDefault);
    EndUpdate();
  };
  try {
    PVNode node = pSelectedOnly ? GetFirstSelected() : GetFirst();
    while (node) {
      if (!(pExcludeDisabled && IsDisabledState(node->CheckState))) SetCheckState(node, aCheckState);
      node = pSelectedOnly ? GetNextSelected(node) : GetNext(node);
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

void TBaseNodeTree::ClearChecked() {
  // GetNextNoInit visits uninitialized nodes too; disabled nodes are left alone by SetCheckState.
  for (PVNode node = FRoot->FirstChild; node; node = GetNextNoInit(node))
    if (node->CheckState != csUncheckedNormal) SetCheckState(node, csUncheckedNormal);
}

// Only csCheckedNormal is counted; pressed and disabled checked states are not.
std::uint32_t TBaseNodeTree::CheckedCount() {
  std::uint32_t count = 0;
  for (PVNode node = GetFirstChecked(csCheckedNormal); node; node = GetNextChecked(node, csCheckedNormal))
    ++count;
  return count;
}

PVNode TBaseNodeTree::GetFirstChecked(TCheckState State, bool ConsiderChildrenAbove) {
  return GetNextChecked(nullptr, State, ConsiderChildrenAbove);
}

// A null node or the root starts from the first node. The search itself does not initialize nodes;
// only the node returned is initialized.
PVNode TBaseNodeTree::GetNextChecked(PVNode Node, TCheckState State, bool ConsiderChildrenAbove) {
  PVNode run = (!Node || Node == FRoot) ? GetFirstNoInit(ConsiderChildrenAbove)
                                        : GetNextNoInit(Node, ConsiderChildrenAbove);
  while (run && run->CheckState != State)
    run = GetNextNoInit(run, ConsiderChildrenAbove);
  if (run && !run->States.Has(vsInitialized)) InitNode(run);
  return run;
}

PVNode TBaseNodeTree::GetNextChecked(PVNode Node, bool ConsiderChildrenAbove) {
  return GetNextChecked(Node, csCheckedNormal, ConsiderChildrenAbove);
}

// A null node or the root starts from the last node and walks backwards.
PVNode TBaseNodeTree::GetPreviousChecked(PVNode Node, TCheckState State, bool ConsiderChildrenAbove) {
  PVNode run = (!Node || Node == FRoot) ? GetLastNoInit(nullptr, ConsiderChildrenAbove)
                                        : GetPreviousNoInit(Node, ConsiderChildrenAbove);
  while (run && run->CheckState != State)
    run = GetPreviousNoInit(run, ConsiderChildrenAbove);
  if (run && !run->States.Has(vsInitialized)) InitNode(run);
  return run;
}

void TBaseNodeTree::SetCheckImageKind(TCheckImageKind kind) {
  if (FCheckImageKind == kind) return;
  FCheckImageKind = kind;
  // While an update is in progress, the repaint is left to the end of the update.
  if (FUpdateCount == 0) InvalidateTree();
}

int TBaseNodeTree::CheckImageWidth() const {
  const TImageList* list = CheckImages();
  // A zero width means band selection leaves no room for a check box.
  return list ? list->Width() : 0;
}

TImageList* TBaseNodeTree::CheckImagesForKind(TCheckImageKind Kind) const {
  return BuiltInCheckImages(Kind);
}

TImageList* TBaseNodeTree::CheckImages() const {
  // ckCustom, or a kind without a list of its own, takes the custom list.
  TImageList* list = FCheckImageKind == ckCustom ? nullptr : CheckImagesForKind(FCheckImageKind);
  return list ? list : FCustomCheckImages;
}

void TBaseNodeTree::DrawCheckImageAt(TCanvas& Canvas, int X, int Y, int Index) const {
  if (const TImageList* list = CheckImages()) list->Draw(Canvas, X, Y, Index);
}

// When a node is given, its own type, state and enabled flag override the arguments, and it is hot
// when it is FCurrentHotNode.
int TBaseNodeTree::CheckImageIndex(PVNode Node, TCheckType Type, TCheckState State, bool Enabled) const {
  bool hot = false;
  if (Node) {
    Type = Node->CheckType;
    State = Node->CheckState;
    Enabled = !Node->States.Has(vsDisabled) && this->Enabled();
    hot = Node == FCurrentHotNode;
  }
  if (IsDisabledState(State)) {
    State = EnabledForm[State];
    Enabled = false;
  }
  // Tri-state boxes use the check-box images; ctNone has no image and gives -1.
  if (Type == ctTriStateCheckBox) Type = ctCheckBox;
  if (Type == ctNone) return -1;
  // Per state: disabled, enabled, enabled and hot; for check box, radio button and button.
  static constexpr int Table[6][3][3] = {
      {{12, 9, 10}, {4, 1, 2}, {24, 21, 22}},     {{12, 11, 11}, {4, 3, 3}, {24, 23, 23}},
      {{16, 13, 14}, {8, 5, 6}, {24, 21, 22}},    {{16, 15, 15}, {8, 7, 7}, {24, 23, 23}},
      {{20, 17, 18}, {20, 17, 18}, {20, 17, 18}}, {{20, 19, 19}, {20, 19, 19}, {20, 19, 19}},
  };
  const int column = Type == ctCheckBox ? 0 : Type == ctRadioButton ? 1 : 2;
  // The last index is 0 when disabled, 2 when hot and 1 otherwise, so disabled wins over hot; a
  // hot, enabled radio button reads Table[State][1][2].
  return Table[State][column][!Enabled ? 0 : hot ? 2 : 1];
}
