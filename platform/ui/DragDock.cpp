// Dragging controls with the mouse and docking them into dock sites: the drag in progress, the
// frame shown where a dock drag would put its control, and the dock and float operations.
#include "platform/ui/DragDock.h"

#include "platform/ui/Forms.h"
#include "platform/ui/QtBridge.h"

#include <QCoreApplication>
#include <QRubberBand>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The dock sites of the program, in the order they became one.
std::vector<TWinControl*> DockSites;

// Where the mouse went last: the control and the client point.
TControl* MouseControl = nullptr;
// Kept beside the pointer so Live can tell whether the control still exists before Begin uses
// MousePoint.
std::uint64_t MouseControlId = 0;
TPoint MousePoint;

// One drag at a time. Every control pointer here is paired with its id and checked through Live
// before use, since handlers may free controls while the drag runs.
struct TSession {
  TControl* Control = nullptr;
  std::uint64_t ControlId = 0;
  TDragObject* Object = nullptr;
  // Holds the object only when the start handler supplied none; one from the handler is not owned.
  // Object points at either.
  std::unique_ptr<TDragObject> Owned;
  bool Dock = false;
  TPoint Start;
  int Threshold = DragThreshold;
  // False until the mouse moves Threshold away from Start, or from the start in an immediate drag;
  // a release before that ends the drag as a click.
  bool Started = false;
  TControl* Target = nullptr;
  std::uint64_t TargetId = 0;
  // The last answer of the target in DragTo; End drops only on a target that accepted.
  bool Accepted = false;
  // The control whose window shows the drag cursor.
  TControl* CursorControl = nullptr;
  std::uint64_t CursorControlId = 0;
};
std::unique_ptr<TSession> Session;

std::unique_ptr<QRubberBand> FrameWidget;
// The rectangle last shown, empty once hidden; ShownDockFrame reports it.
TRect FrameShown;

// A zero id means none was recorded, so such a pointer counts as gone even if set.
bool Live(const TControl* control, std::uint64_t id) {
  return control && id && IsLiveControl(id);
}

TRect ScreenRectOf(const TControl* control) {
  const TPoint origin = control->ClientOrigin();
  return Bounds(origin.X, origin.Y, control->ClientWidth(), control->ClientHeight());
}

// Grows r by the amount on each side: Rect(10,10,50,50) by 10 gives Rect(0,0,60,60).
TRect Inflated(const TRect& r, int by) {
  return Rect(r.Left - by, r.Top - by, r.Right + by, r.Bottom + by);
}

// The frame has no parent, so it is a window of its own placed in screen coordinates; it lets the
// mouse through to what lies under it.
void ShowFrame(const TRect& r) {
  FrameShown = r;
  if (!FrameWidget) {
    FrameWidget = std::make_unique<QRubberBand>(QRubberBand::Rectangle);
    FrameWidget->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A frame still up when the application goes must not be freed after it.
    QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] { (void)FrameWidget.release(); });
  }
  FrameWidget->setGeometry(r.Left, r.Top, r.Width(), r.Height());
  FrameWidget->show();
}

void HideFrame() {
  FrameShown = {};
  // Freed with the drag: a widget living on in static storage would outlast the application.
  FrameWidget.reset();
}

// The deepest visible control under a screen point, in the topmost shown form that holds it.
TControl* ControlAtScreen(TPoint p) {
  // Walked from the back, so later forms in the list are tried first.
  const auto& forms = ShownFormsInOrder();
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
    TForm* form = *it;
    if (!form->Showing() || !ScreenRectOf(form).Contains(p)) continue;
    TControl* at = form;
    // Each pass looks at the children of the current windowed control from last to first and steps
    // into the first visible one whose bounds hold the point; it stops at a control without a
    // window or with no such child.
    for (bool deeper = true; deeper;) {
      deeper = false;
      auto* win = TControlAccess::AsWinControl(at);
      if (!win) break;
      const TPoint local = win->ScreenToClient(p);
      for (int i = win->ControlCount() - 1; i >= 0; --i) {
        TControl* c = win->Controls(i);
        if (c->Visible() && c->BoundsRect().Contains(local)) {
          at = c;
          deeper = true;
          break;
        }
      }
    }
    // A form that holds the point is returned itself when none of its controls does.
    return at;
  }
  return nullptr;
}

// The dock site that takes the control at a screen point, or nullptr.
TWinControl* DockSiteAt(TControl* control, TPoint p) {
  // A site inside the dragged control is skipped, so a control never docks into itself or its own
  // children.
  auto* windowed = TControlAccess::AsWinControl(control);
  // Walks a copy: a handler calling SetDockSite changes DockSites while the loop runs.
  for (TWinControl* site : std::vector(DockSites)) {
    if (!site->Showing() || site == control || (windowed && windowed->ContainsControl(site))) continue;
    // The site's client area grown by 10 on each side: a site at (100,100) of 200 by 150 gives
    // (90,90,310,260). OnGetSiteInfo may change it or refuse.
    TRect influence = Inflated(ScreenRectOf(site), 10);
    bool canDock = true;
    site->GetSiteInfo(control, influence, p, canDock);
    // The first site in DockSites order that takes the point wins.
    if (canDock && influence.Contains(p)) return site;
  }
  return nullptr;
}

void ShowDragCursor(TSession& s, TCursor cursor) {
  // The cursor goes on the control holding the capture, or on the dragged control; a control shown
  // the cursor before gets its own Cursor back.
  TControl* at = CaptureControl() ? CaptureControl() : s.Control;
  if (s.CursorControl && s.CursorControl != at && Live(s.CursorControl, s.CursorControlId))
    s.CursorControl->ShowWindowCursor(s.CursorControl->Cursor());
  s.CursorControl = at;
  s.CursorControlId = at->ControlId();
  at->ShowWindowCursor(cursor);
}

// The window of its own that a floating control other than a form sits in.
class TFloatingDockForm : public TForm {
public:
  explicit TFloatingDockForm(TComponent* AOwner) : TForm(AOwner) { SetBorderStyle(bsSizeToolWin); }
};

} // namespace

TCursor TDragObject::GetDragCursor(bool Accepted, int, int) const {
  return Accepted ? FControl->DragCursor() : crNoDrop;
}

TRect ShownDockFrame() {
  return FrameShown;
}

// ---------------------------------------------------------------------------------------------
// The drag

void TDragManager::NoteMouse(TControl* control, int x, int y) {
  MouseControl = control;
  MouseControlId = control->ControlId();
  MousePoint = {x, y};
}

bool TDragManager::IsDragging(const TControl* control) {
  return Session && Session->Control == control;
}

// Ignored while a drag runs. Start is the last mouse point in screen coordinates, or the control's
// client origin when that control is gone.
void TDragManager::Begin(TControl* control, bool immediate, int threshold) {
  if (Session) return;
  auto s = std::make_unique<TSession>();
  s->Control = control;
  s->ControlId = control->ControlId();
  s->Dock = control->DragKind() == dkDock;
  s->Threshold = threshold < 0 ? DragThreshold : threshold;
  s->Start = Live(MouseControl, MouseControlId) ? MouseControl->ClientToScreen(MousePoint)
                                                : control->ClientToScreen({0, 0});
  if (s->Dock) {
    TDragDockObject* object = nullptr;
    control->DoStartDock(object);
    if (!object) {
      s->Owned = std::make_unique<TDragDockObject>(control);
      object = static_cast<TDragDockObject*>(s->Owned.get());
    }
    object->GrabPoint = control->ScreenToClient(s->Start);
    if (control->IsForm()) {
      // The grab point counts from the window's outer corner, where a floating form is placed.
      const TSize frame = static_cast<TForm*>(control)->FrameSize();
      // With FrameSize (8,30) the grab point moves by (4,26).
      object->GrabPoint.X += frame.cx / 2;
      object->GrabPoint.Y += frame.cy - frame.cx / 2;
    }
    s->Object = object;
  } else {
    TDragObject* object = nullptr;
    control->DoStartDrag(object);
    if (!object) {
      s->Owned = std::make_unique<TDragObject>(control);
      object = s->Owned.get();
    }
    s->Object = object;
  }
  s->Object->FDragPos = s->Start;
  // The capture is taken for the control only when no control holds it.
  if (!CaptureControl()) SetCaptureControl(control, true);
  Session = std::move(s);
  Running = true;
  // An immediate drag skips the threshold and goes to its start point at once.
  if (immediate) {
    Session->Started = true;
    DragTo(Session->Start);
  }
}

bool TDragManager::Intercept(TControl* receiver, TMessage& M) {
  if (!Session) return false;
  TSession& s = *Session;
  // A drag whose control is gone ends without a drop, and the message passes on.
  if (!Live(s.Control, s.ControlId)) {
    End(false);
    return false;
  }
  if (M.Msg == CN_KEYDOWN) {
    // Other keys pass on while the drag goes on.
    if (static_cast<std::uint16_t>(M.WParam) != VK_ESCAPE) return false;
    End(false);
    if (CaptureControl()) SetCaptureControl(nullptr);
    M.Result = 1;
    return true;
  }
  const bool move = M.Msg == WM_MOUSEMOVE;
  const bool up = M.Msg == WM_LBUTTONUP;
  if (!move && !up && M.Msg != WM_LBUTTONDOWN && M.Msg != WM_RBUTTONDOWN && M.Msg != WM_RBUTTONUP &&
      M.Msg != WM_MBUTTONDOWN && M.Msg != WM_MBUTTONUP)
    return false;
  // The message's point is in the receiver's client coordinates; the drag works in screen
  // coordinates.
  const TPoint p = receiver->ClientToScreen({LParamX(M.LParam), LParamY(M.LParam)});
  if (!s.Started) {
    if (up) {
      // Released before it moved far enough: no drag, the press was a click.
      End(false);
      return false;
    }
    // Both distances must stay under the threshold to keep waiting: with 5 and Start (100,100),
    // (104,96) waits and (105,100) starts.
    if (!move || (std::abs(p.X - s.Start.X) < s.Threshold && std::abs(p.Y - s.Start.Y) < s.Threshold))
      return false;
    s.Started = true;
  }
  // Other buttons are swallowed once the drag runs, without moving it.
  if (!move && !up) return true;
  DragTo(p);
  // The release point is tracked first, so End drops on the target found there.
  if (up) {
    End(true);
    if (CaptureControl()) SetCaptureControl(nullptr);
  }
  return true;
}

void TDragManager::DragTo(TPoint p) {
  TSession& s = *Session;
  TDragObject* object = s.Object;
  object->FDragPos = p;
  TControl* target = nullptr;
  if (s.Dock)
    target = DockSiteAt(s.Control, p);
  else
    target = ControlAtScreen(p);
  TControl* previous = Live(s.Target, s.TargetId) ? s.Target : nullptr;
  auto* dock = s.Dock ? static_cast<TDragDockObject*>(object) : nullptr;
  if (previous && previous != target) {
    bool ignored = true;
    const TPoint at = previous->ScreenToClient(p);
    if (dock)
      static_cast<TWinControl*>(previous)->DockOver(dock, at.X, at.Y, dsDragLeave, ignored);
    else
      previous->DragOver(object, at.X, at.Y, dsDragLeave, ignored);
  }
  bool accept = false;
  if (target) {
    const TPoint at = target->ScreenToClient(p);
    // The same target as on the last move hears a move; a new one hears an enter.
    const TDragState state = target == previous ? dsDragMove : dsDragEnter;
    object->FDragTarget = target;
    if (dock) {
      // A dock site accepts unless OnDockOver refuses, while DragOver refuses unless OnDragOver
      // accepts.
      accept = true;
      static_cast<TWinControl*>(target)->DockOver(dock, at.X, at.Y, state, accept);
    } else {
      target->DragOver(object, at.X, at.Y, state, accept);
    }
  }
  s.Target = target;
  s.TargetId = target ? target->ControlId() : 0;
  s.Accepted = accept;
  // No target counts unless it accepted, so TDragDockObject::Floating is true then.
  object->FDragTarget = accept ? target : nullptr;
  if (dock) {
    if (!accept)
      dock->DockRect = Bounds(p.X - dock->GrabPoint.X, p.Y - dock->GrabPoint.Y, s.Control->UndockWidth(),
                              s.Control->UndockHeight());
    ShowFrame(dock->DockRect);
  } else {
    ShowDragCursor(s, object->GetDragCursor(accept, p.X, p.Y));
  }
}

void TDragManager::End(bool drop) {
  if (!Session) return;
  // Taken out first: handlers called below find no drag, and a nested End returns at once.
  std::unique_ptr<TSession> s = std::move(Session);
  Running = false;
  HideFrame();
  if (s->CursorControl && Live(s->CursorControl, s->CursorControlId))
    s->CursorControl->ShowWindowCursor(s->CursorControl->Cursor());
  TControl* control = s->Control;
  // Nothing is told when the dragged control is gone.
  if (!Live(control, s->ControlId)) return;
  TDragObject* object = s->Object;
  // Only a started drag drops, and only on a live target that accepted.
  const bool dropped = drop && s->Started;
  TControl* target = dropped && s->Accepted && Live(s->Target, s->TargetId) ? s->Target : nullptr;
  const TPoint p = object->DragPos();
  // A point in the target's client coordinates, or the screen point when there is no target.
  const TPoint at = target ? target->ScreenToClient(p) : p;
  object->FDropped = dropped;
  if (!s->Dock) {
    if (target) target->DragDrop(object, at.X, at.Y);
    control->DoEndDrag(target, at.X, at.Y);
    return;
  }
  auto* dock = static_cast<TDragDockObject*>(object);
  try {
    if (target) {
      auto* site = static_cast<TWinControl*>(target);
      TWinControl* host = control->HostDockSite();
      // The host must allow the undock unless it is the site itself; a refusal leaves the control
      // in place, yet DoEndDock still names the site.
      if (host == site || !host || host->DoUnDock(site, control)) site->DockDrop(dock, at.X, at.Y);
    } else if (dropped) {
      if (control->Floating()) {
        // A floating window moves to where it was dropped.
        TControl* window = control->IsForm() ? control : control->Parent();
        if (window) window->SetBoundsRect(dock->DockRect);
      } else {
        control->ManualFloat(dock->DockRect);
      }
    }
  } catch (...) {
    if (Live(control, s->ControlId)) control->DoEndDock(nullptr, p.X, p.Y);
    throw;
  }
  if (Live(control, s->ControlId)) control->DoEndDock(target, at.X, at.Y);
}

void TDragManager::SiteChanged(TWinControl* site, bool dockSite) {
  // Erased first, so DockSites holds each site at most once, and a site set again moves to the
  // end.
  std::erase(DockSites, site);
  if (dockSite) DockSites.push_back(site);
}

void TDragManager::ControlGone(TControl* control) {
  if (MouseControl == control) {
    MouseControl = nullptr;
    MouseControlId = 0;
  }
  // A drag whose control goes is dropped without calling any handler.
  if (Session && Session->Control == control) {
    // The drag ends with its control, quietly.
    Session.reset();
    Running = false;
    HideFrame();
  }
}

void TDragManager::Float(TControl* control, const TRect& r) {
  control->SetAlign(alNone);
  if (control->IsForm()) {
    control->SetParent(nullptr);
    control->SetBoundsRect(r);
    return;
  }
  // Any other control floats in a window of its own, made once and kept with it.
  TFloatingDockForm* window = nullptr;
  // The window is found among the components the control owns, or made owned by it.
  for (int i = 0; i < control->ComponentCount() && !window; ++i)
    window = dynamic_cast<TFloatingDockForm*>(control->Components(i));
  if (!window) window = new TFloatingDockForm(control);
  const TSize frame = window->FrameSize();
  // Grown by the frame so the client area is r's size: r of 200 by 100 and frame (16,39) give 216
  // by 139.
  window->SetBounds(r.Left, r.Top, r.Width() + frame.cx, r.Height() + frame.cy);
  control->SetParent(window);
  control->SetBounds(0, 0, r.Width(), r.Height());
  control->SetAlign(alClient);
  // A hidden control leaves its window hidden.
  if (control->Visible()) window->Show();
}

// ---------------------------------------------------------------------------------------------
// TControl

bool TControl::Floating() const {
  // A docked control never floats; a form floats without a parent, any other control only inside
  // its float window.
  if (FHostDockSite) return false;
  if (IsForm()) return !FParent;
  return FParent && dynamic_cast<const TFloatingDockForm*>(FParent);
}

void TControl::BeginDrag(bool Immediate, int Threshold) {
  TDragManager::Begin(this, Immediate, Threshold);
}

bool TControl::Dragging() const {
  return TDragManager::IsDragging(this);
}

// Only the control being dragged can end the drag; the capture is released after it.
void TControl::EndDrag(bool Drop) {
  if (!Dragging()) return;
  TDragManager::End(Drop);
  if (CaptureControl()) SetCaptureControl(nullptr);
}

bool TControl::ManualDock(TWinControl* NewDockSite, TControl* DropControl, TAlign ControlSide) {
  // No site: floats at its present screen place with its undock size.
  if (!NewDockSite) {
    const TPoint at = ClientToScreen({0, 0});
    return ManualFloat(Bounds(at.X, at.Y, UndockWidth(), UndockHeight()));
  }
  if (FHostDockSite && FHostDockSite != NewDockSite && !FHostDockSite->DoUnDock(NewDockSite, this))
    return false;
  TDragDockObject object(this);
  const TPoint origin = NewDockSite->ClientOrigin();
  // With the grab point at (0,0), PositionDockRect puts the rectangle at the site's client origin
  // with the undock size.
  object.FDragPos = origin;
  object.FDragTarget = NewDockSite;
  object.DropAlign = ControlSide;
  object.DropOnControl = DropControl;
  NewDockSite->PositionDockRect(&object);
  NewDockSite->DockDrop(&object, 0, 0);
  return true;
}

bool TControl::ManualFloat(const TRect& ScreenPos) {
  // A host that refuses the undock leaves the control docked and gives false.
  if (FHostDockSite && !FHostDockSite->DoUnDock(nullptr, this)) return false;
  Dock(nullptr, ScreenPos);
  return true;
}

void TControl::Dock(TWinControl* NewDockSite, const TRect& ARect) {
  TWinControl* previous = FHostDockSite;
  // The window of its own that a floating control leaves is not left behind empty.
  TWinControl* floatWindow = !IsForm() && Floating() ? FParent : nullptr;
  if (previous) std::erase(previous->FDockClients, this);
  FHostDockSite = nullptr;
  if (NewDockSite) {
    // The size is kept only when the control comes from no site, so moving between sites keeps the
    // first one.
    if (!previous) {
      // Kept for floating again.
      FUndockWidth = Width();
      FUndockHeight = Height();
    }
    FHostDockSite = NewDockSite;
    NewDockSite->FDockClients.push_back(this);
    NewDockSite->DoAddDockClient(this, ARect);
  } else {
    TDragManager::Float(this, ARect);
  }
  // Hidden only once the control left it; floating again reuses the same window.
  if (floatWindow && FParent != floatWindow) floatWindow->Hide();
  // The old site hears after the control has moved.
  if (previous && previous != NewDockSite) previous->DoRemoveDockClient(this);
}

void TControl::DoStartDrag(TDragObject*& DragObject) {
  if (OnStartDrag && CanFire()) OnStartDrag(this, DragObject);
}

void TControl::DoStartDock(TDragDockObject*& DragObject) {
  if (OnStartDock && CanFire()) OnStartDock(this, DragObject);
}

void TControl::DoEndDrag(TObject* Target, int X, int Y) {
  if (OnEndDrag && CanFire()) OnEndDrag(this, Target, X, Y);
}

void TControl::DoEndDock(TObject* Target, int X, int Y) {
  if (OnEndDock && CanFire()) OnEndDock(this, Target, X, Y);
}

void TControl::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
  // With no handler the control refuses; with one, it starts accepting.
  Accept = false;
  if (!OnDragOver || !CanFire()) return;
  Accept = true;
  OnDragOver(this, Source, X, Y, State, Accept);
}

void TControl::DragDrop(TObject* Source, int X, int Y) {
  if (OnDragDrop && CanFire()) OnDragDrop(this, Source, X, Y);
}

void TControl::SendDockNotification(TMessage& Change) {
  // A host being destroyed is not told.
  if (!FHostDockSite || FHostDockSite->Destroying()) return;
  FHostDockSite->Perform(CM_DOCKNOTIFICATION, reinterpret_cast<WPARAM>(this),
                         reinterpret_cast<LPARAM>(&Change));
}

// ---------------------------------------------------------------------------------------------
// TWinControl

void TWinControl::SetDockSite(bool dockSite) {
  // Setting the same value leaves DockSites alone.
  if (dockSite == FDockSite) return;
  FDockSite = dockSite;
  TDragManager::SiteChanged(this, dockSite);
}

TControl* TWinControl::DockClients(int index) const {
  // An index out of range gives nullptr.
  return index >= 0 && index < DockClientCount() ? FDockClients[static_cast<std::size_t>(index)] : nullptr;
}

void TWinControl::GetSiteInfo(TControl* Client, TRect& InfluenceRect, TPoint MousePos, bool& CanDock) {
  if (OnGetSiteInfo && CanFire()) OnGetSiteInfo(this, Client, InfluenceRect, MousePos, CanDock);
}

void TWinControl::PositionDockRect(TDragDockObject* Source) {
  const TPoint p = Source->DragPos();
  Source->DockRect = Bounds(p.X - Source->GrabPoint.X, p.Y - Source->GrabPoint.Y,
                            Source->Control()->UndockWidth(), Source->Control()->UndockHeight());
}

void TWinControl::DockOver(TDragDockObject* Source, int X, int Y, TDragState State, bool& Accept) {
  // The rectangle is reset before the handler, which may change it.
  PositionDockRect(Source);
  if (OnDockOver && CanFire()) OnDockOver(this, Source, X, Y, State, Accept);
}

void TWinControl::DockDrop(TDragDockObject* Source, int X, int Y) {
  // Docked before the handler, which sees the control already on the site.
  Source->Control()->Dock(this, Source->DockRect);
  if (OnDockDrop && CanFire()) OnDockDrop(this, Source, X, Y);
}

void TWinControl::DoAddDockClient(TControl* Client, const TRect& ARect) {
  Client->SetParent(this);
  // The screen rectangle becomes a place in the site's client area.
  const TPoint at = ScreenToClient({ARect.Left, ARect.Top});
  Client->SetBounds(at.X, at.Y, ARect.Width(), ARect.Height());
}

bool TWinControl::DoUnDock(TWinControl* NewTarget, TControl* Client) {
  bool allow = true;
  if (OnUnDock && CanFire()) OnUnDock(this, Client, NewTarget, allow);
  // CM_UNDOCKCLIENT is sent only when the handler allows the undock.
  if (allow) Perform(CM_UNDOCKCLIENT, reinterpret_cast<WPARAM>(NewTarget), reinterpret_cast<LPARAM>(Client));
  return allow;
}
