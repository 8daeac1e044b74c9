/*
 * Drives a serial port through a terminal device. Open opens it non-blocking, makes it raw,
 * creates a wake pipe, starts the event thread and applies the settings through UpdateDCB; each
 * later setting change reapplies them at once. Input flows from the device through Pull and the
 * mark decoder into FInput, from which Read copies; Pull also records breaks, bad bytes, the event
 * character and overflow for the event thread. The event thread gathers a mask of events, runs
 * HandleCommEvent through the dispatcher and waits for it. Close stops that thread through a flag
 * and the pipe before the device is closed.
 */
#include "platform/SerialPort.h"

#include "platform/Clock.h"
#include "platform/Format.h"
#include "platform/ui/MainThreadQueue.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Indexed by TBaudrate ordinal, so its order must follow the enum: br9600 is ordinal 6, which
// gives 9600.
constexpr int Baud_Values[] = {110,   300,   600,   1200,   2400,   4800,   9600,    14400,  19200,
                               38400, 56000, 57600, 115200, 128000, 256000, 1500000, 3000000};

// The terminal speed of a rate; 0 for one the terminal layer cannot express.
speed_t Speed_Of(TBaudrate r) {
  // Rates missing from this switch get 0, and UpdateDCB refuses them.
  switch (r) {
  case br110:
    return B110;
  case br300:
    return B300;
  case br600:
    return B600;
  case br1200:
    return B1200;
  case br2400:
    return B2400;
  case br4800:
    return B4800;
  case br9600:
    return B9600;
  case br19200:
    return B19200;
  case br38400:
    return B38400;
  case br57600:
    return B57600;
  case br115200:
    return B115200;
  case br1500000:
    return B1500000;
  case br3000000:
    return B3000000;
  default:
    return 0;
  }
}

[[noreturn]] void Raise(const std::string& msg, int code) {
  throw ECommError(msg, code);
}

} // namespace

// rate must be a TBaudrate value; it indexes Baud_Values directly.
int Baud_Of(TBaudrate rate) {
  return Baud_Values[rate];
}

// "Write error" with code 5 reads "Write error (Error: 5) ".
ECommError::ECommError(const std::string& msg, int code)
    : std::runtime_error(msg + Format(" (Error: %d) ", {static_cast<std::int64_t>(code)})), ErrorCode(code) {}

// ---- special characters

void TCommEventChars::Changed() {
  // Each character setter pushes to the open port at once; on a closed port UpdateDCB returns at
  // once, and its exceptions reach the caller.
  if (FOwner) FOwner->UpdateDCB();
}
void TCommEventChars::SetXonChar(std::uint8_t c) {
  FXonChar = c, Changed();
}
void TCommEventChars::SetXoffChar(std::uint8_t c) {
  FXoffChar = c, Changed();
}
void TCommEventChars::SetErrorChar(std::uint8_t c) {
  FErrorChar = c, Changed();
}
void TCommEventChars::SetEofChar(std::uint8_t c) {
  FEofChar = c, Changed();
}
void TCommEventChars::SetEvtChar(std::uint8_t c) {
  FEvtChar = c, Changed();
}
// All five characters are copied first, so the port is updated once.
void TCommEventChars::Assign(const TCommEventChars& s) {
  FXonChar = s.FXonChar, FXoffChar = s.FXoffChar, FErrorChar = s.FErrorChar, FEofChar = s.FEofChar,
  FEvtChar = s.FEvtChar;
  Changed();
}

// ---- the port

// Shared by the event thread and the calls it queued: a queued call that runs after Close finds
// the port gone and does nothing.
struct TCustomComm::TEventState {
  std::mutex Mutex;
  std::condition_variable Condition;
  bool Stopped = false;
  // False from dispatch until the queued call has run or seen Stopped; the event thread waits on
  // it.
  bool CallDone = true;
  // Counted under Mutex so StopEventThread can wait for a handler to finish before the device
  // closes.
  int Running = 0; // queued calls running now
  // Lets StopEventThread recognise a Close made from inside a handler and not wait on itself.
  std::thread::id RunningOn;
};

TCustomComm::TCustomComm() : FDispatcher(QueueOnMainThread) {}

TCustomComm::~TCustomComm() {
  Close();
}

// Name, buffer sizes and monitored events change only while closed; a setter given the value it
// already holds returns before this check, even on an open port.
void TCustomComm::CheckOpen() {
  if (Enabled()) Raise("Port already assigned (open)", -1);
}

void TCustomComm::SetDeviceName(const std::string& name) {
  if (name == FDeviceName) return;
  CheckOpen();
  FDeviceName = name;
}
void TCustomComm::SetReadBufSize(int size) {
  if (size == FReadBufSize) return;
  CheckOpen();
  FReadBufSize = size;
}
void TCustomComm::SetWriteBufSize(int size) {
  if (size == FWriteBufSize) return;
  CheckOpen();
  FWriteBufSize = size;
}
void TCustomComm::SetMonitorEvents(TCommEventTypes events) {
  if (events == FMonitorEvents) return;
  CheckOpen();
  FMonitorEvents = events;
}
// A refused setting leaves the port as it was.
template <class T> void TCustomComm::Change(T& field, T value) {
  // An unchanged value returns before any device call.
  if (value == field) return;
  const T old = field;
  field = value;
  try {
    UpdateDCB();
  } catch (...) {
    // UpdateDCB threw, so the stored setting goes back to match what the device still has.
    field = old;
    throw;
  }
}

void TCustomComm::SetBaudRate(TBaudrate v) {
  Change(FBaudRate, v);
}
void TCustomComm::SetParity(TParity v) {
  Change(FParity, v);
}
void TCustomComm::SetStopbits(TStopbits v) {
  Change(FStopbits, v);
}
void TCustomComm::SetDatabits(TDatabits v) {
  Change(FDatabits, v);
}
void TCustomComm::SetOptions(TCommOptions v) {
  Change(FOptions, v);
}
void TCustomComm::SetFlowControl(TFlowControl v) {
  Change(FFlowControl, v);
}

void TCustomComm::CreateHandle() {
  // O_NONBLOCK keeps reads and writes from blocking; O_NOCTTY keeps the device from becoming the
  // program's controlling terminal.
  FHandle = ::open(FDeviceName.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (FHandle < 0) Raise("Error accessing specified device", errno);
  // A file that opens but is no terminal is closed again and refused with code -1.
  if (!::isatty(FHandle)) {
    ::close(FHandle);
    FHandle = -1;
    Raise("Invalid device handle, access denied", -1);
  }
}

void TCustomComm::Open() {
  // Opening an open port throws before anything is touched.
  CheckOpen();
  CreateHandle();
  try {
    termios t{};
    // When the attributes cannot be read, they are left as the device had them; otherwise raw mode
    // turns off line editing and translation, CLOCAL ignores modem control lines and CREAD turns
    // the receiver on.
    if (::tcgetattr(FHandle, &t) == 0) {
      ::cfmakeraw(&t);
      t.c_cflag |= CLOCAL | CREAD;
      ::tcsetattr(FHandle, TCSANOW, &t);
    }
    // The event thread polls the pipe's read end; StopEventThread writes to the other end to wake
    // it.
    if (::pipe2(FWake, O_CLOEXEC) != 0) Raise("Error accessing specified device", errno);
    FEventState = std::make_shared<TEventState>();
    // The thread holds its own copy of the state, so it outlives FEventState.reset().
    FEventThread = std::thread([this, state = FEventState] { EventThread(state); });
    // Reads return at once with what is waiting (O_NONBLOCK); the driver's queues need no set-up.
    UpdateDCB();
  } catch (...) {
    Close(); // a failure after the event thread started leaves nothing open
    throw;
  }
}

void TCustomComm::StopEventThread() {
  // Order matters: Stopped is set, the condition wakes an event thread waiting for its queued
  // call, the pipe wakes one in poll, and only then is the thread joined.
  if (FEventState) {
    std::lock_guard lock(FEventState->Mutex);
    FEventState->Stopped = true;
  }
  if (FEventState) FEventState->Condition.notify_all();
  if (FWake[1] >= 0) {
    const char stop = 1;
    // Retried only when a signal interrupted the write.
    while (::write(FWake[1], &stop, 1) < 0 && errno == EINTR) {
    }
  }
  if (FEventThread.joinable()) FEventThread.join();
  if (FEventState) {
    // A handler running on another thread finishes before the device goes; one running on this
    // thread (Close from inside a handler) is left to finish by itself.
    std::unique_lock lock(FEventState->Mutex);
    // Waits for a handler running on another thread; the RunningOn test lets a Close from inside a
    // handler go on.
    FEventState->Condition.wait(lock, [&] {
      return FEventState->Running == 0 || FEventState->RunningOn == std::this_thread::get_id();
    });
  }
  // A queued call that runs later still holds its own copy, sees Stopped and returns.
  FEventState.reset();
  for (int& fd : FWake) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

void TCustomComm::Close() {
  // Closing a closed port does nothing.
  if (!Enabled()) return;
  StopEventThread();
  // Both locks are taken in the same order Read uses, so a Read or Pull in progress finishes
  // before the handle goes.
  std::lock_guard lock(FCriticalSection);
  std::lock_guard input(FInputMutex);
  ::close(FHandle);
  FHandle = -1;
  FInput.clear();
  // A new decoder, so half of a mark seen before Close is not carried into the next Open.
  FMarks = {};
  FPendingEvents = FErrorFlags = 0;
  FReceived = 0;
}

void TCustomComm::UpdateDCB() {
  // On a closed port the stored settings wait for Open, which calls this.
  if (!Enabled()) return;
  termios t{};
  if (::tcgetattr(FHandle, &t) != 0) Raise("Error updating DataControlBlock", errno);
  const speed_t speed = Speed_Of(FBaudRate);
  // What a terminal cannot do is refused by name rather than set to something else.
  const std::string refused = speed == 0              ? std::to_string(Baud_Of(FBaudRate)) + " baud"
                              : FStopbits == sb15     ? "1.5 stop bits"
                              : FDatabits == da4      ? "4 data bits"
                              : FFlowControl == fcDTR ? "DTR flow control"
                              : (FOptions & (1u << coDsrSensitivity)) ? "DSR sensitivity"
                                                                      : "";
  if (!refused.empty())
    Raise("Error updating DataControlBlock: " + refused + " not available on this system", EINVAL);
  ::cfsetispeed(&t, speed);
  ::cfsetospeed(&t, speed);
  // Parity, stop-bit and size bits are cleared first, so each setting replaces the previous one.
  t.c_cflag &= ~static_cast<tcflag_t>(PARENB | PARODD | CMSPAR | CSTOPB | CSIZE);
  switch (FParity) {
  case paNone:
    break;
  case paOdd:
    t.c_cflag |= PARENB | PARODD;
    break;
  case paEven:
    t.c_cflag |= PARENB;
    break;
  case paMark:
    t.c_cflag |= PARENB | PARODD | CMSPAR;
    break;
  case paSpace:
    t.c_cflag |= PARENB | CMSPAR;
    break;
  }
  if (FStopbits == sb20) t.c_cflag |= CSTOPB;
  // Indexed by TDatabits ordinal; da4 maps to CS5 but is refused above.
  constexpr tcflag_t sizes[] = {CS5, CS5, CS6, CS7, CS8};
  t.c_cflag |= sizes[FDatabits];
  t.c_cc[VSTART] = FEventChars.XonChar();
  t.c_cc[VSTOP] = FEventChars.XoffChar();
  // fcDTR is refused above; fcDefault leaves the flow bits as the device had them.
  switch (FFlowControl) {
  case fcNone:
    t.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS), t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | INPCK);
    break;
  case fcCTS:
    t.c_cflag |= CRTSCTS;
    break;
  case fcSoftware:
    t.c_iflag |= IXON | IXOFF;
    break;
  default:
    break;
  }
  // Breaks and bytes received in error are marked in the input, where Pull finds them.
  t.c_iflag |= PARMRK;
  // Breaks and bad bytes must be marked rather than ignored or turned into signals, and ISTRIP
  // would cut 0xFF to 0x7F, which would break the mark decoding.
  t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | IGNPAR | ISTRIP);
  if (FOptions & (1u << coParityCheck))
    t.c_iflag |= INPCK;
  else
    t.c_iflag &= ~static_cast<tcflag_t>(INPCK);
  if (::tcsetattr(FHandle, TCSANOW, &t) != 0) Raise("Error updating DataControlBlock", errno);
}

int TCustomComm::Write(const void* buf, int count) {
  // Serialised with Read and Close by FCriticalSection.
  std::lock_guard lock(FCriticalSection);
  if (!Enabled()) Raise("Write error", EBADF);
  const auto* bytes = static_cast<const std::uint8_t*>(buf);
  int done = 0;
  const std::int64_t deadline = Clock().NowMs() + FWriteTimeout;
  while (done < count) {
    const ssize_t n = ::write(FHandle, bytes + done, static_cast<std::size_t>(count - done));
    if (n > 0) {
      done += static_cast<int>(n);
      // Tells the event thread to report evTxEmpty once the output queue drains.
      FTxPending = true;
      continue;
    }
    // EAGAIN, EINTR and a zero-byte write fall through to waiting.
    if (n < 0 && errno != EAGAIN && errno != EINTR) Raise("Write error", errno);
    const std::int64_t left = deadline - Clock().NowMs();
    if (left <= 0) {
      // Nothing stays pending after the call has given up: what was queued goes.
      ::tcflush(FHandle, TCOFLUSH);
      return -1;
    }
    // Waits at most 10 ms before the deadline is checked again; a 25 ms time-out waits about 10,
    // 10 and 5 ms.
    pollfd p{FHandle, POLLOUT, 0};
    ::poll(&p, 1, static_cast<int>(std::min<std::int64_t>(left, 10)));
  }
  return done;
}

int TCustomComm::Read(void* buf, int count) {
  std::lock_guard lock(FCriticalSection);
  if (!Enabled()) Raise("Read error", EBADF);
  // Pull first, so bytes that have just arrived are returned too; Read never waits.
  Pull();
  std::lock_guard input(FInputMutex);
  // A negative count reads nothing and returns 0.
  const std::size_t n = std::min(FInput.size(), static_cast<std::size_t>(std::max(count, 0)));
  std::copy_n(FInput.data(), n, static_cast<char*>(buf));
  FInput.erase(0, n);
  return static_cast<int>(n);
}

int TCustomComm::Pull() {
  std::lock_guard lock(FInputMutex);
  if (FHandle < 0) return -1;
  std::uint8_t chunk[4096];
  for (;;) {
    // Loops until the device has nothing left, so one call drains it.
    const ssize_t n = ::read(FHandle, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break; // nothing waiting (EAGAIN), or the other end is gone
    const std::size_t before = FInput.size();
    FMarks.Feed(chunk, static_cast<std::size_t>(n), FInput, (FOptions & (1u << coErrorChar)) != 0,
                FEventChars.ErrorChar());
    unsigned breaks = 0, errors = 0;
    // The decoder's counts are cleared here, so each chunk reports only its own breaks and errors.
    FMarks.TakeCounts(breaks, errors);
    if (breaks) FPendingEvents |= 1u << evBreak, FErrorFlags |= CE_BREAK;
    if (errors)
      FPendingEvents |= 1u << evError,
          FErrorFlags |= (FOptions & (1u << coParityCheck)) ? CE_RXPARITY : CE_FRAME;
    // Only the bytes decoded from this chunk are stripped of NUL.
    if (FOptions & (1u << coNullStrip))
      FInput.erase(std::remove(FInput.begin() + static_cast<std::ptrdiff_t>(before), FInput.end(), '\0'),
                   FInput.end());
    // Counts the bytes kept after NUL stripping, before any cut for overflow; the event thread
    // compares it to detect arrivals.
    FReceived += FInput.size() - before;
    // The search starts at the new bytes, so an event character seen earlier is not reported
    // again.
    if (FInput.find(static_cast<char>(FEventChars.EvtChar()), before) != std::string::npos)
      FPendingEvents |= 1u << evRxFlag;
    // The input queue holds ReadBufSize bytes; what comes beyond is lost and reported.
    const std::size_t limit = static_cast<std::size_t>(std::max(FReadBufSize, 1));
    if (FInput.size() > limit) {
      FInput.resize(limit);
      FPendingEvents |= 1u << evError, FErrorFlags |= CE_RXOVER;
    }
  }
  return static_cast<int>(FInput.size());
}

void TCustomComm::DropInput() {
  // Only the decoded copy; the driver's own queue is left as it is.
  std::lock_guard lock(FInputMutex);
  FInput.clear();
}

int TCustomComm::InQueCount() {
  // Pulls first, so the count includes what the device held a moment ago.
  return Enabled() ? Pull() : -1;
}

int TCustomComm::OutQueCount() {
  int n = 0;
  // TIOCOUTQ gives the bytes the driver has not yet sent; -1 when closed or when the query fails.
  if (!Enabled() || ::ioctl(FHandle, TIOCOUTQ, &n) != 0) return -1;
  return n;
}

void TCustomComm::PurgeIn() {
  if (!Enabled()) return;
  ::tcflush(FHandle, TCIFLUSH);
  DropInput();
}
void TCustomComm::PurgeOut() {
  if (Enabled()) ::tcflush(FHandle, TCOFLUSH);
}

void TCustomComm::EscapeComm(int request, int bits) {
  if (!Enabled()) Raise("Port not open, unable to complete operation", -1);
  // TIOCMBIS sets and TIOCMBIC clears the modem lines given in the bit mask.
  if (::ioctl(FHandle, static_cast<unsigned long>(request), &bits) != 0)
    Raise("EscapeCommFunction failure", errno);
}

void TCustomComm::SetDTRState(bool state) {
  EscapeComm(state ? TIOCMBIS : TIOCMBIC, TIOCM_DTR);
}
void TCustomComm::SetRTSState(bool state) {
  EscapeComm(state ? TIOCMBIS : TIOCMBIC, TIOCM_RTS);
}
void TCustomComm::SetXONState(bool state) {
  if (!Enabled()) Raise("Port not open, unable to complete operation", -1);
  // TCION sends the start character and TCIOFF the stop character.
  if (::tcflow(FHandle, state ? TCION : TCIOFF) != 0) Raise("EscapeCommFunction failure", errno);
}
void TCustomComm::SetBREAKState(bool state) {
  if (!Enabled()) Raise("Port not open, unable to complete operation", -1);
  if (::ioctl(FHandle, state ? TIOCSBRK : TIOCCBRK) != 0) Raise("EscapeCommFunction failure", errno);
  ::tcflush(FHandle, TCIOFLUSH);
  DropInput();
}

namespace {
bool Modem_Bit(int fd, int bit) {
  int status = 0;
  // False both when the line is low and when the port is closed or the query fails.
  return fd >= 0 && ::ioctl(fd, TIOCMGET, &status) == 0 && (status & bit) != 0;
}
} // namespace

bool TCustomComm::CTS() {
  return Modem_Bit(FHandle, TIOCM_CTS);
}
bool TCustomComm::DSR() {
  return Modem_Bit(FHandle, TIOCM_DSR);
}
bool TCustomComm::RING() {
  return Modem_Bit(FHandle, TIOCM_RNG);
}
bool TCustomComm::RLSD() {
  return Modem_Bit(FHandle, TIOCM_CAR);
}
// The terminal layer keeps no transmission hold flags.
bool TCustomComm::CtsHold() {
  return false;
}
bool TCustomComm::DsrHold() {
  return false;
}
bool TCustomComm::RlsdHold() {
  return false;
}
bool TCustomComm::XoffHold() {
  return false;
}
bool TCustomComm::XOffSent() {
  return false;
}

void TCustomComm::HandleCommEvent(unsigned mask) {
  auto has = [&](TCommEventType e) { return (mask & (1u << e)) != 0; };
  unsigned errors = 0;
  {
    std::lock_guard lock(FInputMutex);
    errors = FErrorFlags;
    FErrorFlags = 0;
  }
  if (has(evBreak) && OnBreak) OnBreak(*this);
  if (has(evCts) && OnCts) OnCts(*this);
  if (has(evDsr) && OnDsr) OnDsr(*this);
  if (has(evError) && OnError) OnError(*this, errors);
  if (has(evRing) && OnRing) OnRing(*this);
  if (has(evRlsd) && OnRlsd) OnRlsd(*this);
  if (has(evRxChar) && OnRxChar) {
    // Input may have been read since the event was seen; OnRxChar runs only when bytes still wait.
    const int count = InQueCount();
    if (count > 0) OnRxChar(*this, count);
  }
  if (has(evRxFlag) && OnRxFlag) OnRxFlag(*this);
  if (has(evTxEmpty) && OnTxEmpty) OnTxEmpty(*this);
}

// Watches the device and hands each batch of events to the user-interface thread, waiting until
// it ran there (or the port is closing) before looking again.
void TCustomComm::EventThread(std::shared_ptr<TEventState> state) {
  // The handle, pipe and monitored events are copied once; the monitored events can only change
  // while closed.
  const int fd = FHandle, wake = FWake[0];
  const TCommEventTypes monitor = FMonitorEvents;
  std::uint64_t lastReceived = 0;
  // -1 until the first reading, which sets the baseline without raising line events.
  int lastModem = -1;
  for (;;) {
    {
      std::lock_guard lock(state->Mutex);
      if (state->Stopped) return;
    }
    unsigned mask = 0;
    // Pull returns -1 once the port is closed; that counts as nothing waiting.
    const int queued = std::max(Pull(), 0);
    {
      // Every arrival counts, also while earlier input still waits to be read.
      std::lock_guard lock(FInputMutex);
      if (FReceived != lastReceived) mask |= 1u << evRxChar;
      lastReceived = FReceived;
      mask |= FPendingEvents;
      FPendingEvents = 0;
    }
    int out = 0;
    // evTxEmpty comes once per burst of writes, when the driver's output queue is found empty.
    if (FTxPending && ::ioctl(fd, TIOCOUTQ, &out) == 0 && out == 0) {
      FTxPending = false;
      mask |= 1u << evTxEmpty;
    }
    int modem = 0;
    if (::ioctl(fd, TIOCMGET, &modem) == 0) {
      if (lastModem >= 0) {
        const int changed = modem ^ lastModem;
        if (changed & TIOCM_CTS) mask |= 1u << evCts;
        if (changed & TIOCM_DSR) mask |= 1u << evDsr;
        if (changed & TIOCM_RNG) mask |= 1u << evRing;
        if (changed & TIOCM_CAR) mask |= 1u << evRlsd;
      }
      lastModem = modem;
    }
    // Unmonitored events are dropped; FPendingEvents was already cleared, so they are not reported
    // later.
    mask &= monitor;
    if (mask) {
      {
        std::lock_guard lock(state->Mutex);
        // Set before dispatch so the wait below cannot see a stale true from the previous call.
        state->CallDone = false;
      }
      FDispatcher([this, state, mask] {
        {
          std::lock_guard lock(state->Mutex);
          // The port is closing: the call only marks itself done so nothing waits on it.
          if (state->Stopped) {
            state->CallDone = true;
            state->Condition.notify_all();
            return;
          }
          ++state->Running;
          state->RunningOn = std::this_thread::get_id();
        }
        HandleCommEvent(mask);
        std::lock_guard lock(state->Mutex);
        --state->Running;
        state->CallDone = true;
        state->Condition.notify_all();
      });
      std::unique_lock lock(state->Mutex);
      // Only one batch is out at a time: the next look waits until this handler ran or the port
      // stops.
      state->Condition.wait(lock, [&] { return state->CallDone || state->Stopped; });
      if (state->Stopped) return;
      // What the handler read is no longer waiting.
      continue;
    }
    // New input wakes the poll; while unread input sits there, look again now and then.
    pollfd p[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
    ::poll(p, 2, queued > 0 || FTxPending ? 10 : 50);
    // A byte on the wake pipe means StopEventThread wants the thread to end.
    if (p[1].revents) return;
    if (p[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      // The other end is gone: nothing to watch until it comes back.
      pollfd w{wake, POLLIN, 0};
      // Waits 50 ms on the pipe alone, so a hung-up device is not polled in a tight loop.
      if (::poll(&w, 1, 50) > 0) return;
    }
  }
}
