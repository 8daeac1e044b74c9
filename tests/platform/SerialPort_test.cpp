/*
 * Exercises the serial port classes against a pseudo-terminal: the port opens the slave side by
 * name and the test reads and writes the master side. Events the port raises go to a dispatcher
 * that only queues them in a TQueue; the test waits until they arrive and runs them on its own
 * thread, standing in for a user-interface thread. Message_Of turns a thrown ECommError into its
 * text, so each refusal is checked word for word. Tests with an open port set the dispatcher and
 * device name before Open.
 */
#include "platform/SerialPort.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <deque>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

// A pseudo-terminal pair: the port opens the slave side by name, the test plays the other end.
class TPty {
public:
  // The slave side is made raw so the terminal passes bytes unchanged, and the master side
  // non-blocking so ReadAll returns as soon as nothing is waiting.
  TPty() {
    char name[128] = {};
    if (::openpty(&Master, &Slave, name, nullptr, nullptr) != 0) throw std::runtime_error("openpty");
    Name = name;
    termios t{};
    ::tcgetattr(Slave, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(Slave, TCSANOW, &t);
    ::fcntl(Master, F_SETFL, ::fcntl(Master, F_GETFL) | O_NONBLOCK);
  }
  ~TPty() {
    ::close(Master);
    ::close(Slave);
  }
  // Reads until read gives 0 or fails, which on the non-blocking master means nothing more is
  // waiting now; callers loop with a deadline for bytes still on the way.
  std::string ReadAll() {
    std::string out;
    char buf[256];
    for (ssize_t n; (n = ::read(Master, buf, sizeof buf)) > 0;)
      out.append(buf, static_cast<std::size_t>(n));
    return out;
  }
  int Master = -1, Slave = -1;
  std::string Name;
};

// The user-interface thread's queue, run by the test.
struct TQueue {
  std::mutex Mutex;
  std::deque<std::function<void()>> Calls;
  // The port calls this from its event thread; it only appends under the lock, so nothing runs
  // until the test calls Run.
  TCustomComm::TDispatcher Dispatcher() {
    return [this](std::function<void()> call) {
      std::lock_guard lock(Mutex);
      Calls.push_back(std::move(call));
    };
  }
  // Polls for up to ten seconds until at least n calls are queued; false on timeout, so an
  // assertion fails instead of the test hanging.
  bool Wait(std::size_t n = 1) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
      {
        std::lock_guard lock(Mutex);
        if (Calls.size() >= n) return true;
      }
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::yield();
    }
  }
  // Takes one call at a time and runs it outside the lock, so a call that dispatches again cannot
  // deadlock; it stops once the queue is empty.
  void Run() {
    for (;;) {
      std::function<void()> call;
      {
        std::lock_guard lock(Mutex);
        if (Calls.empty()) return;
        call = std::move(Calls.front());
        Calls.pop_front();
      }
      call();
    }
  }
};

// Only ECommError is caught; any other exception still fails the test.
std::string Message_Of(const std::function<void()>& f) {
  try {
    f();
  } catch (const ECommError& e) {
    return e.what();
  }
  return "no error";
}

TEST(SerialPort, Defaults) {
  TComm c;
  EXPECT_FALSE(c.Enabled());
  EXPECT_EQ(c.DeviceName(), "Com2");
  EXPECT_EQ(c.BaudRate(), br9600);
  EXPECT_EQ(c.Databits(), da8);
  EXPECT_EQ(c.Parity(), paNone);
  EXPECT_EQ(c.Stopbits(), sb10);
  EXPECT_EQ(c.FlowControl(), fcDefault);
  // 511 is 2 to the 9th minus 1, the nine lowest bits set.
  EXPECT_EQ(c.MonitorEvents(), 511u);
  EXPECT_EQ(c.ReadTimeout(), 1000);
  EXPECT_EQ(c.WriteTimeout(), 1000);
  EXPECT_EQ(c.ReadBufSize(), 4096);
  EXPECT_EQ(c.WriteBufSize(), 2048);
  EXPECT_EQ(c.EventChars().XonChar(), 17);
  EXPECT_EQ(c.EventChars().XoffChar(), 19);
  // A closed port reports -1 waiting bytes, and operations that need the device throw with error
  // -1; each message ends in a blank after the error number.
  EXPECT_EQ(c.InQueCount(), -1);
  EXPECT_FALSE(c.CTS());
  EXPECT_EQ(Message_Of([&] { c.SetDTRState(true); }),
            "Port not open, unable to complete operation (Error: -1) ");
  EXPECT_EQ(std::string(ECommError("Write error", 5).what()), "Write error (Error: 5) ");
  c.SetBaudRate(br14400); // closed: stored, no device touched
  EXPECT_EQ(c.BaudRate(), br14400);
}

TEST(SerialPort, OpeningWhatIsNoPort) {
  TTempDir dir;
  TComm c;
  // A regular file opens but is refused as no device with error -1, while a missing path reports
  // the system's error number.
  c.SetDeviceName(dir.Write("disk.bin", "data"));
  EXPECT_EQ(Message_Of([&] { c.Open(); }), "Invalid device handle, access denied (Error: -1) ");
  EXPECT_FALSE(c.Enabled());
  c.SetDeviceName(dir.File("missing"));
  EXPECT_EQ(Message_Of([&] { c.Open(); }), "Error accessing specified device (Error: 2) ");
  EXPECT_FALSE(c.Enabled());
}

TEST(SerialPort, SettersOnAnOpenPort) {
  TPty pty;
  TQueue ui;
  TComm c;
  c.SetDispatcher(ui.Dispatcher());
  c.SetDeviceName(pty.Name);
  c.Open();
  ASSERT_TRUE(c.Enabled());
  // An open port refuses a second Open, another device name and a new buffer size, but accepts its
  // own name again.
  EXPECT_EQ(Message_Of([&] { c.Open(); }), "Port already assigned (open) (Error: -1) ");
  EXPECT_EQ(Message_Of([&] { c.SetDeviceName(pty.Name); }), "no error");
  EXPECT_EQ(Message_Of([&] { c.SetDeviceName("/dev/null"); }), "Port already assigned (open) (Error: -1) ");
  EXPECT_EQ(Message_Of([&] { c.SetReadBufSize(100); }), "Port already assigned (open) (Error: -1) ");

  // On an open port a setting reaches the terminal at once, as tcgetattr on the slave side shows.
  c.SetBaudRate(br2400);
  c.SetStopbits(sb20);
  termios t{};
  ASSERT_EQ(::tcgetattr(pty.Slave, &t), 0);
  EXPECT_EQ(::cfgetospeed(&t), static_cast<speed_t>(B2400));
  EXPECT_TRUE(t.c_cflag & CSTOPB);
  // A setting the device cannot take.
  EXPECT_EQ(Message_Of([&] { c.SetBaudRate(br14400); }),
            "Error updating DataControlBlock: 14400 baud not available on this system (Error: 22) ");
  c.Close();
  EXPECT_FALSE(c.Enabled());
}

TEST(SerialPort, AFailedOpenLeavesThePortClosed) {
  TPty pty;
  TQueue ui;
  TComm c;
  c.SetDispatcher(ui.Dispatcher());
  c.SetDeviceName(pty.Name);
  c.SetStopbits(sb15); // fails in the settings step, after the event thread started
  EXPECT_EQ(Message_Of([&] { c.Open(); }),
            "Error updating DataControlBlock: 1.5 stop bits not available on this system (Error: 22) ");
  // Open succeeds once the setting is one the terminal takes, so the failed Open left nothing
  // behind that blocks it.
  EXPECT_FALSE(c.Enabled());
  c.SetStopbits(sb10);
  c.Open();
  EXPECT_TRUE(c.Enabled());
}

TEST(SerialPort, BytesCrossBothWays) {
  TPty pty;
  TQueue ui;
  TComm c;
  c.SetDispatcher(ui.Dispatcher());
  c.SetMonitorEvents(1u << evRxChar);
  std::vector<int> counts;
  std::thread::id handlerThread;
  c.OnRxChar = [&](TCustomComm&, int count) {
    counts.push_back(count);
    handlerThread = std::this_thread::get_id();
  };
  c.SetDeviceName(pty.Name);
  c.Open();
  char buf[16] = {};
  EXPECT_EQ(c.Read(buf, sizeof buf), 0) << "nothing waiting: at once";

  EXPECT_EQ(c.Write("\x10\x40\xFF\x3F\x16", 5), 5);
  std::string seen;
  // The master is non-blocking, so it is polled until all five bytes arrive or ten seconds pass.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (seen.size() < 5 && std::chrono::steady_clock::now() < end)
    seen += pty.ReadAll();
  EXPECT_EQ(seen, std::string("\x10\x40\xFF\x3F\x16", 5));

  ASSERT_EQ(::write(pty.Master, "abc", 3), 3);
  ASSERT_TRUE(ui.Wait());
  ui.Run();
  EXPECT_EQ(counts, std::vector<int>{3});
  // The handler ran on the thread that called Run, not on the port's event thread.
  EXPECT_EQ(handlerThread, std::this_thread::get_id());
  EXPECT_EQ(c.InQueCount(), 3);
  EXPECT_EQ(c.Read(buf, sizeof buf), 3);
  EXPECT_EQ(std::string(buf, 3), "abc");
  c.Close();
}

TEST(SerialPort, CloseWithAnEventWaiting) {
  TPty pty;
  TQueue ui;
  TComm c;
  c.SetDispatcher(ui.Dispatcher());
  int calls = 0;
  c.OnRxChar = [&](TCustomComm&, int) { ++calls; };
  c.SetDeviceName(pty.Name);
  c.Open();
  ASSERT_EQ(::write(pty.Master, "x", 1), 1);
  ASSERT_TRUE(ui.Wait()); // the event thread now waits for the user-interface thread
  c.Close();              // on that thread: no deadlock, the event thread is joined
  EXPECT_FALSE(c.Enabled());
  ui.Run();
  EXPECT_EQ(calls, 0) << "the event of a closed port is dropped";
}

// Settings a terminal cannot take are refused by name, and the port keeps what it had.
TEST(SerialPort, RefusedSettingsNameThemselves) {
  TPty pty;
  TQueue ui;
  TComm c;
  c.SetDispatcher(ui.Dispatcher());
  c.SetDeviceName(pty.Name);
  c.Open();
  const std::string tail = " not available on this system (Error: 22) ";
  const struct {
    std::function<void()> Set;
    std::string Setting;
  } cases[] = {
      {[&] { c.SetBaudRate(br56000); }, "56000 baud"},
      {[&] { c.SetBaudRate(br128000); }, "128000 baud"},
      {[&] { c.SetBaudRate(br256000); }, "256000 baud"},
      {[&] { c.SetStopbits(sb15); }, "1.5 stop bits"},
      {[&] { c.SetDatabits(da4); }, "4 data bits"},
      {[&] { c.SetFlowControl(fcDTR); }, "DTR flow control"},
      {[&] { c.SetOptions(1u << coDsrSensitivity); }, "DSR sensitivity"},
  };
  // After each refusal every setting is compared with its default, so no part of a refused change
  // stayed.
  for (const auto& k : cases) {
    EXPECT_EQ(Message_Of(k.Set), "Error updating DataControlBlock: " + k.Setting + tail);
    EXPECT_EQ(c.BaudRate(), br9600);
    EXPECT_EQ(c.Stopbits(), sb10);
    EXPECT_EQ(c.Databits(), da8);
    EXPECT_EQ(c.FlowControl(), fcDefault);
    EXPECT_EQ(c.Options(), 0u);
  }
  c.Close();
}

// 8 data bits and 2 stop bits reach the terminal (a pseudo-terminal takes no parity and no other
// size, so those are left to a real port); bytes cross both ways, a 0xFF among
// them too; the event character raises its event after the characters', and stripped nulls and
// the error character do what their options say.
TEST(SerialPort, FramingEventCharacterAndOptions) {
  TPty pty;
  TQueue ui;
  TComm c;
  c.SetDispatcher(ui.Dispatcher());
  std::vector<std::string> log;
  c.OnRxChar = [&](TCustomComm&, int count) { log.push_back("rx " + std::to_string(count)); };
  c.OnRxFlag = [&](TCustomComm&) { log.push_back("flag"); };
  c.OnBreak = [&](TCustomComm&) { log.push_back("break"); };
  c.SetMonitorEvents((1u << evRxChar) | (1u << evRxFlag) | (1u << evBreak));
  c.SetDeviceName(pty.Name);
  c.SetStopbits(sb20);
  // 0x16 becomes the event character, set before Open so the port is opened with it.
  c.EventChars().SetEvtChar(0x16);
  c.Open();
  termios t{};
  ASSERT_EQ(::tcgetattr(pty.Slave, &t), 0);
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_TRUE(t.c_cflag & CSTOPB);
  EXPECT_TRUE(t.c_iflag & PARMRK) << "line conditions are marked in the input";
  ASSERT_EQ(c.Write("\x10\x5B\xFE\x59\x16", 5), 5);
  std::string sent;
  for (int i = 0; i < 1000 && sent.size() < 5; ++i)
    sent += pty.ReadAll();
  EXPECT_EQ(sent, "\x10\x5B\xFE\x59\x16");

  // The trailing 0x16 is the event character, so the flag event follows the character count; the
  // terminal doubles the 0xFF when marking, and Read must still give it once.
  ASSERT_EQ(::write(pty.Master, "\x68\xFF\x16", 3), 3);
  ASSERT_TRUE(ui.Wait());
  ui.Run();
  EXPECT_EQ(log, (std::vector<std::string>{"rx 3", "flag"}));
  char buf[16] = {};
  ASSERT_EQ(c.Read(buf, sizeof buf), 3);
  EXPECT_EQ(std::string(buf, 3), "\x68\xFF\x16") << "a 0xFF arrives once";

  log.clear();
  // With null stripping on, the null is dropped before counting, so two characters are reported
  // and read.
  c.SetOptions(1u << coNullStrip);
  ASSERT_EQ(::write(pty.Master, "a\0b", 3), 3);
  ASSERT_TRUE(ui.Wait());
  ui.Run();
  EXPECT_EQ(log, (std::vector<std::string>{"rx 2"})) << "no event character among them";
  EXPECT_EQ(c.Read(buf, sizeof buf), 2);
  EXPECT_EQ(std::string(buf, 2), "ab");
  c.Close();
}

// Input as a terminal marks it: data, doubled 0xFF, breaks and bytes received in error, split
// anywhere.
TEST(SerialLineMarks, DecodesMarksSplitAnywhere) {
  // 0xFF 0xFF is one data 0xFF, 0xFF 0 0 a break, 0xFF 0 followed by a byte marks that byte as
  // received in error, and 0xFF followed by anything else leaves both bytes as data.
  const struct {
    std::string In, Data;
    unsigned Breaks, Errors;
  } cases[] = {
      {"abc", "abc", 0, 0},
      {std::string("a\xFF\xFF"
                   "b",
                   4),
       "a\xFF"
       "b",
       0, 0},
      {std::string("a\xFF\0\0"
                   "b",
                   5),
       "ab", 1, 0},
      {std::string("\xFF\0x\xFF\0\0", 6), "x", 1, 1},
      {std::string("\xFF"
                   "q",
                   2),
       "\xFF"
       "q",
       0, 0},
  };
  for (const auto& k : cases)
    for (std::size_t piece = 1; piece <= k.In.size(); ++piece) {
      TLineMarkDecoder d;
      std::string data;
      for (std::size_t i = 0; i < k.In.size(); i += piece)
        d.Feed(reinterpret_cast<const std::uint8_t*>(k.In.data()) + i, std::min(piece, k.In.size() - i),
               data);
      EXPECT_EQ(data, k.Data) << piece;
      EXPECT_EQ(d.Breaks(), k.Breaks);
      EXPECT_EQ(d.Errors(), k.Errors);
    }
  TLineMarkDecoder d;
  std::string data;
  const std::uint8_t bad[] = {0xFF, 0x00, 'x'};
  // With the replacement flag set, the byte after 0xFF 0 comes out as the given character.
  d.Feed(bad, 3, data, true, '?');
  EXPECT_EQ(data, "?") << "the error character replaces a byte received in error";
}

} // namespace
