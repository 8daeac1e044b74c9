/*
 * Gives each test a private folder made by mkdtemp, with file helpers that resolve names against
 * it; the destructor restores owner access to the folder tree before removing it. RunUnprivileged
 * forks. When the tests run as root, it first hands the tree to an unprivileged id, drops the
 * child to that id, runs the body, maps its result to the exit code, and afterwards gives the tree
 * back to root. ProcessAlive probes a process with signal 0.
 */
#include "support/TempDir.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr uid_t NobodyId = 65534;

// Stops at once if the root itself cannot be changed; failures below it are ignored. lchown
// changes links themselves, not their targets.
void ChownTree(const std::string& root, uid_t uid, gid_t gid) {
  std::error_code ec;
  if (::lchown(root.c_str(), uid, gid) != 0) return;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    (void)::lchown(it->path().c_str(), uid, gid);
}

} // namespace

TTempDir::TTempDir() {
  // mkdtemp replaces the trailing XXXXXX in place and creates the folder with owner-only access.
  std::string pattern = (fs::temp_directory_path() / "velmaric-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  Root = pattern;
}

TTempDir::~TTempDir() {
  std::error_code ec;
  // Give write permission back everywhere so that nothing stays behind.
  ::chmod(Root.c_str(), 0700);
  // The root is opened first so the walk can enter it. Directories get 0700 so they can be listed
  // and emptied, and a file needs no write bit to be removed from a writable folder.
  for (auto it = fs::recursive_directory_iterator(Root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_directory(ec)) ::chmod(it->path().c_str(), 0700);
  }
  fs::remove_all(Root, ec);
}

std::string TTempDir::File(std::string_view relative) const {
  // An empty name gives the folder itself.
  if (relative.empty()) return Root;
  return Root + "/" + std::string(relative);
}

std::string TTempDir::Write(std::string_view relative, std::string_view bytes) const {
  std::string path = File(relative);
  // Missing parent folders are created; this throws on failure.
  fs::create_directories(fs::path(path).parent_path());
  // An existing file is replaced, not appended to.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write test file " + path);
  return path;
}

std::string TTempDir::CopyIn(const std::string& from, std::string_view relative) const {
  std::string path = File(relative);
  fs::create_directories(fs::path(path).parent_path());
  fs::copy_file(from, path, fs::copy_options::overwrite_existing);
  return path;
}

std::string TTempDir::Read(std::string_view relative) const {
  std::ifstream in(File(relative), std::ios::binary);
  // A missing or unreadable file gives an empty string.
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool TTempDir::Exists(std::string_view relative) const {
  std::error_code ec;
  return fs::exists(File(relative), ec);
}

std::string TTempDir::MakeDir(std::string_view relative) const {
  std::string path = File(relative);
  fs::create_directories(path);
  return path;
}

std::vector<std::string> TTempDir::Entries(std::string_view relative) const {
  std::vector<std::string> names;
  std::error_code ec;
  // A missing folder sets ec and yields no names instead of throwing.
  for (const auto& entry : fs::directory_iterator(File(relative), ec))
    names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

void TTempDir::SetReadOnly(std::string_view relative, bool readOnly) const {
  std::string path = File(relative);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return;
  mode_t mode = st.st_mode & 07777;
  // Read-only clears the write bits for owner, group and others, while writable sets only the
  // owner's bit; for example, 0664 becomes 0444 and then 0644.
  mode = readOnly ? (mode & ~mode_t(0222)) : (mode | S_IWUSR);
  ::chmod(path.c_str(), mode);
}

int TTempDir::Mode(std::string_view relative) const {
  struct stat st {};
  // -1 marks a path that does not exist.
  if (::stat(File(relative).c_str(), &st) != 0) return -1;
  return static_cast<int>(st.st_mode & 07777);
}

void TTempDir::SetMode(std::string_view relative, int mode) const {
  ::chmod(File(relative).c_str(), static_cast<mode_t>(mode));
}

std::string TTempDir::WriteScript(std::string_view relative, std::string_view body) const {
  // The script gets a shebang line and mode 0755 so it can be executed directly.
  std::string path = Write(relative, "#!/bin/sh\n" + std::string(body) + "\n");
  ::chmod(path.c_str(), 0755);
  return path;
}

bool ProcessAlive(int processId) {
  // Signal 0 only tests that the id exists and may be signalled, so an ended but uncollected child
  // still counts; ids of 0 or less are excluded because kill reads them as process groups.
  return processId > 0 && ::kill(processId, 0) == 0;
}

bool RunUnprivileged(const TTempDir& dir, const std::function<bool()>& body) {
  const bool root = ::geteuid() == 0;
  // The tree is handed over first so the unprivileged child can still write in it.
  if (root) ChownTree(dir.Path(), NobodyId, NobodyId);
  pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    // The group is set before the user, because after setuid the process can no longer change its
    // group; exit code 2 reports that dropping failed.
    if (root && (::setgid(NobodyId) != 0 || ::setuid(NobodyId) != 0)) ::_exit(2);
    bool ok = false;
    try {
      // An exception must not unwind through the forked copy of the test runner; it counts as
      // failure.
      ok = body();
    } catch (...) {
      ok = false;
    }
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  // Waits again when a signal interrupts the wait.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // Gives the tree back to root, files the child created included.
  if (root) ChownTree(dir.Path(), 0, 0);
  // Only a normal exit with code 0 counts as success; a child killed by a signal gives false.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
