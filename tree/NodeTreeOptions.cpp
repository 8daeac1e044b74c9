/*
 * Sets a tree's five option sets and turns the option names kept by old forms into them. Each
 * setter stores its set, then brings the owning tree in line as the change needs: it stops the
 * position-cache worker, recounts filtered nodes, rebuilds the position cache, clears the
 * selection or reinitializes nodes. ReadLegacyOptions and Assign both go through the setters, so
 * their options reach the tree with the same effects as options set one by one.
 */
#include "tree/NodeTreeOptions.h"
#include "tree/NodeTrees.h"

#include <array>
#include <string_view>

namespace {

// The 32 options of old forms, each with the set it went to and its place there.
enum class TOldSet { Paint, Animation, Auto, Selection, Misc };
struct TOldVTOption {
  std::string_view Name;
  TOldSet Set;
  int Option;
};
// Lookup is by exact name, and a name not in the table is ignored. Option holds the enum value as
// an int and is cast back to its set's enum when applied.
constexpr std::array<TOldVTOption, 32> OldOptions{{
    {"voAcceptOLEDrop", TOldSet::Misc, toAcceptOLEDrop},
    {"voAnimatedToggle", TOldSet::Animation, toAnimatedToggle},
    {"voAutoDropExpand", TOldSet::Auto, toAutoDropExpand},
    {"voAutoExpand", TOldSet::Auto, toAutoExpand},
    {"voAutoScroll", TOldSet::Auto, toAutoScroll},
    {"voAutoSort", TOldSet::Auto, toAutoSort},
    {"voAutoSpanColumns", TOldSet::Auto, toAutoSpanColumns},
    {"voAutoTristateTracking", TOldSet::Auto, toAutoTristateTracking},
    {"voCheckSupport", TOldSet::Misc, toCheckSupport},
    {"voDisableDrawSelection", TOldSet::Selection, toDisableDrawSelection},
    {"voEditable", TOldSet::Misc, toEditable},
    {"voExtendedFocus", TOldSet::Selection, toExtendedFocus},
    {"voFullRowSelect", TOldSet::Selection, toFullRowSelect},
    {"voGridExtensions", TOldSet::Misc, toGridExtensions},
    {"voHideFocusRect", TOldSet::Paint, toHideFocusRect},
    {"voHideSelection", TOldSet::Paint, toHideSelection},
    {"voHotTrack", TOldSet::Paint, toHotTrack},
    {"voInitOnSave", TOldSet::Misc, toInitOnSave},
    {"voLevelSelectConstraint", TOldSet::Selection, toLevelSelectConstraint},
    {"voMiddleClickSelect", TOldSet::Selection, toMiddleClickSelect},
    {"voMultiSelect", TOldSet::Selection, toMultiSelect},
    {"voPopupMode", TOldSet::Paint, toPopupMode},
    {"voRightClickSelect", TOldSet::Selection, toRightClickSelect},
    {"voShowBackground", TOldSet::Paint, toShowBackground},
    {"voShowButtons", TOldSet::Paint, toShowButtons},
    {"voShowDropmark", TOldSet::Paint, toShowDropmark},
    {"voShowHorzGridLines", TOldSet::Paint, toShowHorzGridLines},
    {"voShowRoot", TOldSet::Paint, toShowRoot},
    {"voShowTreeLines", TOldSet::Paint, toShowTreeLines},
    {"voShowVertGridLines", TOldSet::Paint, toShowVertGridLines},
    {"voSiblingSelectConstraint", TOldSet::Selection, toSiblingSelectConstraint},
    {"voToggleOnDblClick", TOldSet::Misc, toToggleOnDblClick},
}};

} // namespace

void TCustomNodeTreeOptions::ReadLegacyOptions(const std::vector<std::string>* Names) {
  // A null list leaves every set as it was. A list, even an empty one, first clears all five sets.
  if (!Names) return;
  SetPaintOptions({});
  SetAnimationOptions({});
  SetAutoOptions({});
  SetSelectionOptions({});
  SetMiscOptions({});
  // Each matching name goes through its setter. Example: {"voShowRoot", "voMultiSelect"} ends with
  // Paint {toShowRoot} and Selection {toMultiSelect}; a repeated name adds nothing.
  for (const std::string& name : *Names)
    for (const TOldVTOption& old : OldOptions) {
      if (old.Name != name) continue;
      switch (old.Set) {
      case TOldSet::Paint:
        SetPaintOptions(FPaintOptions + TVTPaintOptions{static_cast<TVTPaintOption>(old.Option)});
        break;
      case TOldSet::Animation:
        SetAnimationOptions(FAnimationOptions +
                            TVTAnimationOptions{static_cast<TVTAnimationOption>(old.Option)});
        break;
      case TOldSet::Auto:
        SetAutoOptions(FAutoOptions + TVTAutoOptions{static_cast<TVTAutoOption>(old.Option)});
        break;
      case TOldSet::Selection:
        SetSelectionOptions(FSelectionOptions +
                            TVTSelectionOptions{static_cast<TVTSelectionOption>(old.Option)});
        break;
      case TOldSet::Misc:
        SetMiscOptions(FMiscOptions + TVTMiscOptions{static_cast<TVTMiscOption>(old.Option)});
        break;
      }
    }
}

void TCustomNodeTreeOptions::SetPaintOptions(TVTPaintOptions value) {
  if (value == FPaintOptions) return;
  TBaseNodeTree* tree = FOwner;
  // The position-cache worker reads these; it must not be on the tree while they change.
  if (tree->FRoot) tree->StopCacheValidation();
  // toBeSet holds only the options this call turns on.
  TVTPaintOptions toBeSet = value - FPaintOptions;
  const TVTPaintOptions old = FPaintOptions;
  FPaintOptions = value;
  // Turning on toFixedIndent also turns on toShowRoot even when value lacks it: going from {} to
  // {toFixedIndent} stores {toFixedIndent, toShowRoot}.
  if (toBeSet.Has(toFixedIndent)) {
    FPaintOptions.Include(toShowRoot);
    toBeSet.Include(toShowRoot);
  }
  // Only a change to toShowFilteredNodes needs the walk. Filtered nodes then join or leave the
  // visible count and the total height.
  if (old.Has(toShowFilteredNodes) != value.Has(toShowFilteredNodes)) {
    const bool shown = value.Has(toShowFilteredNodes);
    tree->BeginUpdate();
    try {
      for (PVNode node = tree->GetFirstNoInit(); node; node = tree->GetNextNoInit(node)) {
        if (!node->States.Has(vsFiltered)) continue;
        if (tree->FullyVisible(node)) tree->FVisibleCount += shown ? 1 : -1;
        // The cast comes before the minus, so the height subtracted is a signed 64-bit value.
        tree->AddToTotalHeight(node, shown ? node->NodeHeight : -static_cast<std::int64_t>(node->NodeHeight),
                               true);
      }
      // Filtered children count as shown or hidden now; the parents' marks follow.
      tree->DoStateChange({tsUpdateHiddenChildrenNeeded});
    } catch (...) {
      // EndUpdate runs on the throwing path as well, so the update count is never left raised.
      tree->EndUpdate();
      throw;
    }
    tree->EndUpdate();
  }
  if (old.Has(toChildrenAbove) != value.Has(toChildrenAbove)) {
    tree->InvalidatePositionCache();
    // The cache is rebuilt at once only outside an update; inside one, it stays invalid here.
    if (tree->UpdateCount() == 0) tree->ValidatePositionCache();
  }
  tree->InvalidateTree();
}

void TCustomNodeTreeOptions::SetAutoOptions(TVTAutoOptions value) {
  // This setter has no early return for an unchanged set. Only a change to toAutoSpanColumns
  // repaints.
  const bool spanChanged = value.Has(toAutoSpanColumns) != FAutoOptions.Has(toAutoSpanColumns);
  FAutoOptions = value;
  if (spanChanged) FOwner->InvalidateTree();
}

void TCustomNodeTreeOptions::SetSelectionOptions(TVTSelectionOptions value) {
  if (value == FSelectionOptions) return;
  const TVTSelectionOptions toBeSet = value - FSelectionOptions;
  const bool multiChanged = value.Has(toMultiSelect) != FSelectionOptions.Has(toMultiSelect);
  FSelectionOptions = value;
  // Switching multi-select either way, or newly turning on a level or sibling constraint, drops
  // the selection. Turning a constraint off keeps it.
  if (multiChanged || toBeSet.Has(toLevelSelectConstraint) || toBeSet.Has(toSiblingSelectConstraint))
    FOwner->ClearSelection();
  // Without toExtendedFocus, every change sends the focused column back to the main column.
  if (!value.Has(toExtendedFocus)) FOwner->FFocusedColumn = FOwner->MainColumn();
}

void TCustomNodeTreeOptions::SetMiscOptions(TVTMiscOptions value) {
  if (value == FMiscOptions) return;
  const TVTMiscOptions toBeSet = value - FMiscOptions;
  const bool checkChanged = value.Has(toCheckSupport) != FMiscOptions.Has(toCheckSupport);
  // The position-cache worker reads these; it must not be on the tree while they change.
  if (FOwner->FRoot) FOwner->StopCacheValidation();
  FMiscOptions = value;
  // With no root yet, or while the tree is being destroyed, the set is stored but the tree is left
  // alone.
  if (!FOwner->FRoot || FOwner->Destroying()) return;
  FOwner->UpdateDropTargetRegistration();
  if (checkChanged) FOwner->InvalidateTree();
  // Only newly turning on toVariableNodeHeight reinitializes children, inside an update that is
  // always ended.
  if (toBeSet.Has(toVariableNodeHeight)) {
    FOwner->BeginUpdate();
    try {
      FOwner->ReinitChildren(nullptr, true);
    } catch (...) {
      FOwner->EndUpdate();
      throw;
    }
    FOwner->EndUpdate();
  }
}

void TCustomNodeTreeOptions::Assign(const TCustomNodeTreeOptions& source) {
  // Each set goes through its setter, so it brings its own tree updates; sets equal to the current
  // ones return early, except the auto set.
  SetPaintOptions(source.FPaintOptions);
  SetAnimationOptions(source.FAnimationOptions);
  SetAutoOptions(source.FAutoOptions);
  SetSelectionOptions(source.FSelectionOptions);
  SetMiscOptions(source.FMiscOptions);
}
