/*
 * Wraps POSIX calls for the program folder, existence checks, folder creation, sorted folder
 * listings, path text and whole-file reads. The program folder is an override set by
 * SetProgramFolder or, without one, the executable's folder read once from /proc/self/exe and
 * cached. Both listings go through one template that skips "." and "..", stats each entry, filters
 * it and sorts the names case-blind. Folder creation reports failure as false, with the strerror
 * text through an optional reason pointer.
 */
#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Function-local static, so the override exists before any caller uses it; an empty string means
// no override.
std::string& ProgramFolderOverride() {
  static std::string folder;
  return folder;
}

// readlink adds no terminator and cuts long targets silently, so a result that fills the whole
// buffer is treated as failure. "/usr/bin/app" gives "/usr/bin", "/app" gives "/".
std::string ExecutableFolder() {
  std::string buffer(4096, '\0');
  ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size()) return ".";
  buffer.resize(static_cast<std::size_t>(n));
  std::size_t slash = buffer.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return buffer.substr(0, slash);
}

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsCaseBlind(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// Case-blind order; names that differ only in case keep a fixed order among themselves.
bool LessCaseBlind(const std::string& a, const std::string& b) {
  auto r = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Lower(x) < Lower(y); });
  if (r) return true;
  // Folded-equal names fall back to byte order, so "ABC" sorts before "abc" and the order is total
  // whatever order readdir returns.
  if (EqualsCaseBlind(a, b)) return a < b;
  return false;
}

// keep receives the name and its stat result. An entry whose stat fails is dropped, and stat
// follows symbolic links, so a link to a folder counts as a folder. An unreadable folder gives an
// empty list.
template <typename Keep> std::vector<std::string> ListFolder(const std::string& folder, Keep keep) {
  std::vector<std::string> names;
  // An empty folder means the current one; JoinPath then returns the bare name, so stat looks in
  // the same place.
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return names;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    if (stat(JoinPath(folder, name).c_str(), &st) != 0) continue;
    if (keep(name, st)) names.push_back(std::move(name));
  }
  closedir(dir);
  std::sort(names.begin(), names.end(), LessCaseBlind);
  return names;
}

} // namespace

std::string ProgramFolder() {
  // Checked on every call, so SetProgramFolder takes effect even after the executable folder has
  // been cached.
  if (!ProgramFolderOverride().empty()) return ProgramFolderOverride();
  static const std::string folder = ExecutableFolder();
  return folder;
}

void SetProgramFolder(const std::string& folder) {
  std::string f = folder;
  // Trailing slashes go but a lone "/" stays: "/opt/app//" becomes "/opt/app". An empty string
  // clears the override.
  while (f.size() > 1 && f.back() == '/')
    f.pop_back();
  ProgramFolderOverride() = f;
}

bool DirectoryExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileExists(const std::string& path) {
  struct stat st {};
  // Anything that is not a folder counts as a file, including devices and pipes.
  return !path.empty() && stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

namespace {

// Always false, so callers can write "mkdir(...) == 0 || Folder_Failed(...)".
bool Folder_Failed(std::string* reason, int error) {
  if (reason) *reason = std::strerror(error);
  return false;
}

} // namespace

bool CreateDir(const std::string& path, std::string* reason) {
  if (path.empty()) return Folder_Failed(reason, ENOENT);
  // The mode is further reduced by the process umask.
  return mkdir(path.c_str(), 0777) == 0 || Folder_Failed(reason, errno);
}

bool ForceDirectories(const std::string& path, std::string* reason) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/')
    p.pop_back();
  if (p.empty()) return Folder_Failed(reason, ENOENT);
  if (DirectoryExists(p)) return true;
  std::size_t slash = p.rfind('/');
  // The parent is made first: for "a/b/c" with only "a" present, this creates "a/b", then "a/b/c".
  // The slash > 0 test stops the recursion at the root of an absolute path.
  if (slash != std::string::npos && slash > 0 && !ForceDirectories(p.substr(0, slash), reason)) return false;
  if (mkdir(p.c_str(), 0777) == 0) return true;
  // errno is saved before DirectoryExists can change it. EEXIST is success only when the path is
  // now a folder; an existing file there is reported as the error.
  const int error = errno;
  return (error == EEXIST && DirectoryExists(p)) || Folder_Failed(reason, error);
}

std::vector<std::string> ListSubFolders(const std::string& folder) {
  return ListFolder(folder, [](const std::string&, const struct stat& st) { return S_ISDIR(st.st_mode); });
}

std::vector<std::string> ListFiles(const std::string& folder, std::string_view extension) {
  return ListFolder(folder, [extension](const std::string& name, const struct stat& st) {
    // Only the owner's write bit is tested, not whether the current user may write.
    if (!S_ISREG(st.st_mode) || (st.st_mode & S_IWUSR) == 0) return false;
    // The extension is compared as a suffix of the whole name: ".lng" matches "a.LNG", and an
    // empty extension matches every file.
    return name.size() >= extension.size() &&
           EqualsCaseBlind(std::string_view(name).substr(name.size() - extension.size()), extension);
  });
}

std::string IncludeTrailingPathDelimiter(const std::string& path) {
  if (!path.empty() && path.back() == '/') return path;
  return path + '/';
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  // Leading slashes of name are dropped, so "a" and "/b" give "a/b"; a name of only slashes gives
  // "a/".
  std::size_t start = name.find_first_not_of('/');
  return IncludeTrailingPathDelimiter(folder) +
         (start == std::string::npos ? std::string() : name.substr(start));
}

std::string ExtractFileName(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ExtractFilePath(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ChangeFileExt(const std::string& path, const std::string& extension) {
  std::size_t slash = path.rfind('/');
  std::size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a folder name: "dir.v/file" with ".txt" gives
  // "dir.v/file.txt".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + extension;
  return path.substr(0, dot) + extension;
}

bool IsSafeFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    auto u = static_cast<unsigned char>(c);
    // Bytes of 0x80 and above pass, so UTF-8 names are accepted.
    if (u < 0x20 || u == 0x7F) return false;
    switch (c) {
    case '/':
    case '\\':
    case ':':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|':
      return false;
    default:
      break;
    }
  }
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  return !blank(name.front()) && !blank(name.back()) && name.back() != '.';
}

bool ReadFileBytes(const std::string& path, std::string& bytes) {
  bytes.clear();
  if (!FileExists(path)) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  // Read straight into the text, sized once to the file; a file that grows meanwhile is read on.
  long size = 0;
  // If seeking fails, size stays 0 and the loop below reads the whole file in pieces.
  if (std::fseek(f, 0, SEEK_END) == 0) {
    size = std::max(0L, std::ftell(f));
    std::rewind(f);
  }
  bytes.resize(static_cast<std::size_t>(size));
  // Shrinks to the bytes actually read if the file became shorter.
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
    bytes.append(buffer, n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  if (!ok) bytes.clear();
  return ok;
}

// data is a fresh buffer of room bytes. size counts the bytes filled so far, and the buffer
// doubles whenever a read fills it completely.
bool ReadFileBytes(const std::string& path, std::shared_ptr<char[]>& data, std::size_t& size,
                   const std::function<void(std::string_view, std::size_t)>& arrived) {
  data.reset();
  size = 0;
  if (!FileExists(path)) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  long end = 0;
  if (std::fseek(f, 0, SEEK_END) == 0) {
    end = std::max(0L, std::ftell(f));
    std::rewind(f);
  }
  // One byte more than the file holds: a read that fills it all tells the file grew meanwhile.
  std::size_t room = static_cast<std::size_t>(end) + 1;
  data = std::shared_ptr<char[]>(new char[room]);
  constexpr std::size_t kPiece = std::size_t(1) << 18;
  for (;;) {
    // Without a callback, each read asks for all remaining room at once; with one, it asks for at
    // most 1 << 18 bytes so progress can be reported.
    const std::size_t want = arrived ? std::min(kPiece, room - size) : room - size;
    const std::size_t got = std::fread(data.get() + size, 1, want, f);
    size += got;
    // The second value is room - 1, which is the size the file had when opened only until the
    // buffer first grows.
    if (arrived && got) arrived(std::string_view(data.get(), size), room - 1);
    if (got < want) break;
    // A short read ends the loop at end of file or error. A 10-byte file gives room 11; the read
    // asks for 11, gets 10 and stops.
    if (size < room) continue;
    // A full buffer means the file is longer than measured, so the buffer doubles and the bytes
    // read so far are copied over.
    room *= 2;
    std::shared_ptr<char[]> more(new char[room]);
    std::memcpy(more.get(), data.get(), size);
    data = std::move(more);
  }
  const bool ok = !std::ferror(f);
  std::fclose(f);
  if (!ok) {
    data.reset();
    size = 0;
  }
  return ok;
}
