// Actions: one command shared by several controls (caption, hint, enabled, checked, visible and
// image), and the list that groups actions with an image list. A control links to an action
// through a TActionLink, which tells it of every change and runs the action on a click.
#pragma once

#include "platform/ui/Classes.h"

#include <functional>
#include <string>
#include <vector>

class TActionList;
class TActionLink;
class TImageList;

class TAction : public TComponent {
public:
  explicit TAction(TComponent* AOwner);
  ~TAction() override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& value);
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value);
  bool Checked() const { return FChecked; }
  void SetChecked(bool value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int value);
  // Actions of one group (not 0) are checked one at a time by the buttons linked to them.
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int value);
  // The list the action belongs to (nullptr: none); setting it leaves the old one.
  TActionList* ActionList() const { return FActionList; }
  void SetActionList(TActionList* list);

  TNotifyEvent OnExecute;
  // Runs OnExecute when the action is enabled and has one; true when it ran.
  bool Execute();

private:
  friend class TActionLink;
  friend class TActionList;
  void Changed();

  std::string FCaption, FHint;
  bool FEnabled = true, FChecked = false, FVisible = true;
  int FImageIndex = -1;
  int FGroupIndex = 0;
  TActionList* FActionList = nullptr;
  std::vector<TActionLink*> FLinks;
};

class TActionList : public TComponent {
public:
  explicit TActionList(TComponent* AOwner);
  ~TActionList() override;

  int ActionCount() const { return static_cast<int>(FActions.size()); }
  TAction* Actions(int index) const { return FActions.at(static_cast<std::size_t>(index)); }
  // The images the actions' ImageIndex counts in; a change is passed on to every action's clients.
  TImageList* Images() const { return FImages; }
  void SetImages(TImageList* images);

private:
  friend class TAction;
  std::vector<TAction*> FActions;
  TImageList* FImages = nullptr;
};

// A client's hold on an action: `OnChange` runs after every change of the action (and of its
// list's images); the link lets go when the action is destroyed.
class TActionLink {
public:
  explicit TActionLink(std::function<void()> onChange) : FOnChange(std::move(onChange)) {}
  ~TActionLink() { SetAction(nullptr); }
  TActionLink(const TActionLink&) = delete;
  TActionLink& operator=(const TActionLink&) = delete;

  TAction* Action() const { return FAction; }
  void SetAction(TAction* action);
  // Runs the action; false when there is none or it did not run.
  bool Execute() { return FAction && FAction->Execute(); }

private:
  friend class TAction;
  TAction* FAction = nullptr;
  std::function<void()> FOnChange;
};
