/*
 * Holds the process-wide state of the UI: the application and screen singletons, a registry of
 * live controls by id with a queue of messages any thread may post to them, the timers on the
 * program clock, the forms in creation order and in z-order, and the mouse capture.
 * ProcessMessages is the central pump: it lets Qt handle its events, drains posted messages until
 * no round delivers any, fires due timers and, under the headless driver, checks modal forms for
 * closing. Outside the driver a single-shot QTimer is re-armed for the earliest due timer after
 * each firing and each change of the timers.
 */
#include "platform/ui/Application.h"

#include "platform/Clock.h"
#include "platform/ui/CrossThread.h"
#include "platform/ui/Driven.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/QtBridge.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMetaObject>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <limits>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

void InstallQtMessageBox(); // MessageBoxQt.cpp

namespace {

TApplication TheApplication;
TScreen TheScreen;

// ---- live controls and posted messages (any thread may post)

struct TPosted {
  std::uint64_t Id;
  unsigned Msg;
  WPARAM WParam;
  LPARAM LParam;
};

// The registries are never destroyed: the application object frees its forms at exit, after
// ordinary function statics may already be gone.
std::mutex& QueueMutex() {
  // One mutex guards both the live controls and the posted queue, so a post checks that its
  // control is live and enqueues in one step.
  static auto* m = new std::mutex;
  return *m;
}
// The live controls by id. Ids only grow, so a control registers at the end and the controls of a
// window go (last made first) near the end: a sorted vector needs no allocation per control.
class TLiveControls {
public:
  void Add(std::uint64_t id, TControl* control) {
    // Fast path: an id larger than every stored one is appended.
    if (FItems.empty() || FItems.back().first < id) {
      FItems.emplace_back(id, control);
      return;
    }
    // Otherwise finds the first entry with a larger id. An equal id just before it is replaced, so
    // registering an id twice keeps one entry that points at the newer control.
    auto it = std::upper_bound(FItems.begin(), FItems.end(), id,
                               [](std::uint64_t v, const Item& e) { return v < e.first; });
    if (it != FItems.begin() && std::prev(it)->first == id)
      std::prev(it)->second = control;
    else
      FItems.insert(it, {id, control});
  }
  void Remove(std::uint64_t id) {
    if (auto it = Find(id); it != FItems.end()) FItems.erase(it);
  }
  TControl* Get(std::uint64_t id) const {
    auto it = Find(id);
    return it == FItems.end() ? nullptr : it->second;
  }
  bool Has(std::uint64_t id) const { return Find(id) != FItems.end(); }

private:
  using Item = std::pair<std::uint64_t, TControl*>;
  std::vector<Item>::const_iterator Find(std::uint64_t id) const {
    auto it = std::lower_bound(FItems.begin(), FItems.end(), id,
                               [](const Item& e, std::uint64_t v) { return e.first < v; });
    // A miss gives end(), which Get turns into nullptr.
    return it != FItems.end() && it->first == id ? it : FItems.end();
  }
  std::vector<Item> FItems;
};

TLiveControls& LiveControls() {
  static auto* live = new TLiveControls;
  return *live;
}
std::deque<TPosted>& PostedQueue() {
  static auto* queue = new std::deque<TPosted>;
  return *queue;
}

// Delivers the queued messages, including those posted by the handlers themselves; a handler that
// keeps posting to itself cannot hold the loop forever.
bool DrainPosted() {
  // Messages sent from other threads go first. `any` tells ProcessMessages whether anything was
  // handled, so it can keep looping.
  bool any = DeliverSentMessages();
  // At most 100000 messages per call; the rest stay queued for the next drain.
  for (int handled = 0; handled < 100000; ++handled) {
    // Messages other threads wait for go before the posted ones.
    if (DeliverSentMessages()) any = true;
    TPosted p;
    TControl* target = nullptr;
    {
      std::lock_guard lock(QueueMutex());
      if (PostedQueue().empty()) break;
      p = PostedQueue().front();
      PostedQueue().pop_front();
      // The target is looked up under the lock but performed outside it, since a handler may post,
      // and PostMessage takes the same mutex. A message whose control is gone is dropped but still
      // counts as handled.
      target = LiveControls().Get(p.Id);
    }
    any = true;
    if (target) target->Perform(p.Msg, p.WParam, p.LParam);
  }
  return any;
}

void WakeForPosted() {
  if (!QCoreApplication::instance()) return;
  // Queued to the thread of the application object, so a post from any thread is drained on that
  // thread at its next turn of the event loop.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [] { DrainPosted(); }, Qt::QueuedConnection);
}

// ---- timers on the program clock

struct TTimerEntry {
  TTimer* Timer;
  // Entries are matched by sequence rather than by pointer, so a timer removed during firing and a
  // new one at the same address are not confused.
  std::uint64_t Sequence;
};
std::vector<TTimerEntry>& Timers() {
  static auto* timers = new std::vector<TTimerEntry>;
  return *timers;
}
std::uint64_t TimerSequence = 0;
QTimer* TimerPump = nullptr;

void ArmTimerPump() {
  // There is no pump before Initialize, and none under the headless driver, where ProcessMessages
  // fires timers itself.
  if (!TimerPump || Headless::Driven()) return;
  std::int64_t now = Clock().NowMs();
  std::int64_t next = std::numeric_limits<std::int64_t>::max();
  for (const auto& e : Timers())
    if (e.Timer->Running()) next = std::min(next, e.Timer->DueMs());
  if (next == std::numeric_limits<std::int64_t>::max()) {
    TimerPump->stop();
    return;
  }
  // Re-checked at least once a second in case the clock was replaced.
  auto wait = std::clamp<std::int64_t>(next - now, 0, 1000);
  // Example: a timer due in 2500 ms gives a wait of 1000. That timeout finds nothing due and
  // re-arms for 1500. An overdue timer gives 0.
  TimerPump->start(static_cast<int>(wait));
}

// ---- forms in creation order and in z-order

std::vector<TForm*>& AllForms() {
  static auto* forms = new std::vector<TForm*>;
  return *forms;
}
std::vector<TForm*>& ShownForms() {
  static auto* forms = new std::vector<TForm*>;
  return *forms;
}

} // namespace

// The back of the list is the top of the z-order, because FormRaised appends there.
const std::vector<TForm*>& ShownFormsInOrder() {
  return ShownForms();
}

namespace {

TControl* Capture = nullptr;
bool Grabbed = false;

bool NoDisplayPlatform() {
  QString name = QGuiApplication::platformName();
  // The Qt platforms that have no real display.
  return name == "offscreen" || name == "minimal";
}

} // namespace

TApplication* const Application = &TheApplication;
TScreen* const Screen = &TheScreen;

// ---------------------------------------------------------------------------------------------

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() {
  // Run destroys the forms when the main form closes. Forms still here belong to a process that
  // ends without Run (tests): Qt's own globals may be gone by now, so they are left to the exit.
  AbandonComponents();
}

void TApplication::DestroyForms() {
  // Frees the last owned component each round and reads the count again, so it ends only once no
  // component is left.
  while (ComponentCount() > 0)
    Components(ComponentCount() - 1)->Free();
}

void TApplication::Initialize() {
  // Safe to call again and again, as most entry points do. A QApplication made elsewhere is used
  // as it is, without the timer pump, the event bridge or the message box.
  if (QCoreApplication::instance()) return;
  // Without any display, run on the off-screen platform rather than fail.
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Static because QApplication keeps referring to argc and argv as long as it lives.
  static int argc = 1;
  static char arg0[] = "velmaric";
  static char* argv[] = {arg0, nullptr};
  auto* app = new QApplication(argc, argv);
  // Closing the last window does not quit, so Run ends only through Terminate.
  app->setQuitOnLastWindowClosed(false);
  InstallEventBridge();
  TimerPump = new QTimer(app);
  TimerPump->setSingleShot(true);
  // Each timeout fires the due timers, then arms the pump for the next one.
  QObject::connect(TimerPump, &QTimer::timeout, [] {
    Application->ProcessTimers();
    ArmTimerPump();
  });
  if (!Headless::Driven()) InstallQtMessageBox();
}

bool TApplication::Headless() const {
  // An explicit setting wins. Otherwise the program counts as headless when there is no
  // QApplication or it runs on a platform with no display.
  if (FHeadlessSet) return FHeadless;
  return !QCoreApplication::instance() || NoDisplayPlatform();
}

void TApplication::FormCreated(TForm* form) {
  // The first form created becomes the main form.
  if (!FMainForm) FMainForm = form;
}

void TApplication::Run() {
  Initialize();
  if (!FMainForm) return;
  FMainForm->Show();
  // The driver enters no loop: Run pumps once and returns, leaving the forms alive.
  if (Headless::Driven()) {
    ProcessMessages();
    return;
  }
  QEventLoop loop;
  FMainLoop = &loop;
  ArmTimerPump();
  // Enters the loop again until FTerminated is set, so a quit that did not come from Terminate
  // does not end Run.
  while (!FTerminated)
    loop.exec();
  FMainLoop = nullptr;
  DestroyForms();
}

void TApplication::Terminate() {
  FTerminated = true;
  // Quits the main loop and every form's modal loop so nested execs unwind. FTerminated keeps Run
  // from entering its loop again.
  if (FMainLoop) static_cast<QEventLoop*>(FMainLoop)->quit();
  for (TForm* f : AllForms())
    if (f->FModalLoop) static_cast<QEventLoop*>(f->FModalLoop)->quit();
}

void TApplication::ProcessMessages() {
  Initialize();
  // Up to 100 rounds of Qt events and then posted messages. It stops at the first round that
  // delivered no posted or sent message.
  for (int round = 0; round < 100; ++round) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (!DrainPosted()) break;
  }
  ProcessTimers();
  if (Headless::Driven()) {
    // Walks a copy, newest form first, since checking a modal form can close it and change
    // AllForms.
    std::vector<TForm*> forms = AllForms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
      if ((*it)->FModal) (*it)->CheckModalClose();
  }
}

void TApplication::HandleMessage() {
  Initialize();
  // Waits for the next event (a message another thread posts or sends wakes it), then handles
  // what is pending.
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  ProcessMessages();
}

void TApplication::ProcessTimers() {
  std::int64_t now = Clock().NowMs();
  // Due entries are collected first, so timers that handlers start or re-arm now wait for the next
  // call. The stable sort fires the earliest due first, and ties keep their registration order.
  std::vector<TTimerEntry> due;
  for (const auto& e : Timers())
    if (e.Timer->Running() && e.Timer->DueMs() <= now) due.push_back(e);
  std::stable_sort(due.begin(), due.end(), [](const TTimerEntry& a, const TTimerEntry& b) {
    return a.Timer->DueMs() < b.Timer->DueMs();
  });
  for (const auto& e : due) {
    // A handler may have stopped or destroyed a timer that was due.
    auto& all = Timers();
    auto it =
        std::find_if(all.begin(), all.end(), [&](const TTimerEntry& x) { return x.Sequence == e.Sequence; });
    if (it == all.end() || !it->Timer->Running() || it->Timer->DueMs() > now) continue;
    it->Timer->Fire(now);
  }
}

void TApplication::SetShowHint(bool show) {
  FShowHint = show;
}

// ---------------------------------------------------------------------------------------------
// Hooks

void RegisterLiveControl(std::uint64_t id, TControl* control) {
  std::lock_guard lock(QueueMutex());
  LiveControls().Add(id, control);
}

void UnregisterLiveControl(std::uint64_t id) {
  {
    std::lock_guard lock(QueueMutex());
    LiveControls().Remove(id);
    // Messages still queued for the control are erased under the lock; DropSentMessages is then
    // given the id outside it.
    if (!PostedQueue().empty()) std::erase_if(PostedQueue(), [id](const TPosted& p) { return p.Id == id; });
  }
  DropSentMessages(id);
}

TControl* LiveControl(std::uint64_t id) {
  std::lock_guard lock(QueueMutex());
  return LiveControls().Get(id);
}

bool IsLiveControl(std::uint64_t id) {
  std::lock_guard lock(QueueMutex());
  return LiveControls().Has(id);
}

bool PostMessage(TControl* control, unsigned msg, WPARAM wParam, LPARAM lParam) {
  return control && PostMessage(HandleOf(control), msg, wParam, lParam);
}

bool PostMessage(HWND handle, unsigned msg, WPARAM wParam, LPARAM lParam) {
  const auto id = static_cast<std::uint64_t>(handle);
  {
    std::lock_guard lock(QueueMutex());
    // Posting to an id that is not live fails at once instead of queuing.
    if (!LiveControls().Has(id)) return false;
    PostedQueue().push_back({id, msg, wParam, lParam});
  }
  WakeForPosted();
  return true;
}

unsigned RegisterWindowMessage(const std::string& name) {
  static auto* names = new std::unordered_map<std::string, unsigned>;
  if (name.empty()) return 0;
  std::lock_guard lock(QueueMutex());
  // Ids count up from 0xC000 in the order names are first seen: the first name gets 0xC000, the
  // second 0xC001. The same name always returns the same id, and an empty name gets 0.
  auto [it, added] = names->try_emplace(name, 0xC000u + static_cast<unsigned>(names->size()));
  return it->second;
}

int WheelScrollLines() {
  Application->Initialize();
  return QApplication::wheelScrollLines();
}

LRESULT SendMessage(TControl* control, unsigned msg, WPARAM wParam, LPARAM lParam) {
  if (!control) return 0;
  // Off the UI thread the message goes by id to SendFromOtherThread instead of being performed
  // here.
  if (!OnUiThread()) return SendFromOtherThread(control->ControlId(), msg, wParam, lParam);
  return control->Perform(msg, wParam, lParam);
}

LRESULT SendMessage(HWND handle, unsigned msg, WPARAM wParam, LPARAM lParam) {
  const auto id = static_cast<std::uint64_t>(handle);
  if (!OnUiThread()) return SendFromOtherThread(id, msg, wParam, lParam);
  TControl* control = LiveControl(id);
  // A handle of no live control gives 0.
  return control ? control->Perform(msg, wParam, lParam) : 0;
}

bool ProcessSentMessages() {
  return OnUiThread() && DeliverSentMessages();
}

void RegisterForm(TForm* form) {
  AllForms().push_back(form);
}

void UnregisterForm(TForm* form) {
  std::erase(AllForms(), form);
  std::erase(ShownForms(), form);
}

void FormRaised(TForm* form) {
  auto& shown = ShownForms();
  std::erase(shown, form);
  // Moves the form to the back, the top of the z-order, which is where ActiveForm starts.
  shown.push_back(form);
}

void FormHidden(TForm* form) {
  std::erase(ShownForms(), form);
}

void RegisterTimer(TTimer* timer) {
  // Sequence numbers start at 1 and only grow. Registering does not arm the pump.
  Timers().push_back({timer, ++TimerSequence});
}

void UnregisterTimer(TTimer* timer) {
  std::erase_if(Timers(), [timer](const TTimerEntry& e) { return e.Timer == timer; });
  ArmTimerPump();
}

void TimersChanged() {
  ArmTimerPump();
}

TControl* CaptureControl() {
  return Capture;
}

void SetCaptureControl(TControl* control, bool grab) {
  if (control == Capture) return;
  // Releases a Qt grab only when this module made one.
  if (Grabbed && Capture && Capture->Widget()) Capture->Widget()->releaseMouse();
  Grabbed = false;
  Capture = control;
  // Qt grabs only for a visible widget. Otherwise the capture is recorded without a grab.
  if (grab && Capture && Capture->Widget() && Capture->Widget()->isVisible()) {
    Capture->Widget()->grabMouse();
    Grabbed = true;
  }
}

// ---------------------------------------------------------------------------------------------
// Screen

int TScreen::Width() const {
  Application->Initialize();
  QScreen* s = QGuiApplication::primaryScreen();
  // Without a screen the width is 1024, and the height below is 768.
  return s ? s->geometry().width() : 1024;
}

int TScreen::Height() const {
  Application->Initialize();
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().height() : 768;
}

void TScreen::SetCursor(TCursor cursor) {
  if (cursor == FCursor) return;
  Application->Initialize();
  // Qt stacks override cursors. Only one is ever pushed here, so the old one is popped before the
  // new one is pushed, and crDefault pushes none.
  if (FCursor != crDefault) QApplication::restoreOverrideCursor();
  FCursor = cursor;
  if (cursor != crDefault) {
    QApplication::setOverrideCursor(QtCursorOf(cursor));
  }
}

TPoint TScreen::CursorPos() const {
  // A cursor position the driver set wins over the real pointer.
  if (FCursorDriven) return FDrivenCursor;
  const QPoint p = QCursor::pos();
  return {p.x(), p.y()};
}

TForm* TScreen::ActiveForm() const {
  const auto& shown = ShownForms();
  // Starts from the topmost form and skips any that are listed but not showing.
  for (auto it = shown.rbegin(); it != shown.rend(); ++it)
    if ((*it)->Showing()) return *it;
  return nullptr;
}

TWinControl* TScreen::ActiveControl() const {
  TForm* f = ActiveForm();
  return f ? f->ActiveControl() : nullptr;
}

int TScreen::FormCount() const {
  return static_cast<int>(AllForms().size());
}

TForm* TScreen::Forms(int index) const {
  // An index out of range gives nullptr.
  if (index < 0 || index >= FormCount()) return nullptr;
  return AllForms()[static_cast<std::size_t>(index)];
}
