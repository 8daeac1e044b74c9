/*
 * Matches names against '*' and '?' wildcard patterns and lists the entries of one folder whose
 * names match. The listing uses std::filesystem with error codes, so an unreadable folder or a
 * failing step ends it quietly instead of throwing. The names are sorted by their lower-cased
 * form, with byte order breaking ties.
 */
#include "platform/FolderListing.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

char Fold(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool MatchesFilePattern(std::string_view Name, std::string_view Pattern) {
  // Iterative matching with one back-tracking point for the last '*'.
  std::size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
  while (n < Name.size()) {
    if (p < Pattern.size() && (Pattern[p] == '?' || Fold(Pattern[p]) == Fold(Name[n]))) {
      ++n;
      ++p;
    } else if (p < Pattern.size() && Pattern[p] == '*') {
      // Remembers the star and the name position it began covering. On a later mismatch the star
      // takes one more character: for "*.bmp" against "a.bmp", '.' fails against 'a', so the match
      // is retried from name position 1.
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < Pattern.size() && Pattern[p] == '*')
    ++p;
  return p == Pattern.size();
}

std::vector<std::string> ListFolderMatching(const std::string& PathPattern) {
  const std::size_t slash = PathPattern.find_last_of('/');
  // "/x*" keeps "/" as the folder; a pattern without a slash lists the current folder.
  const std::string folder = slash == std::string::npos ? "." : PathPattern.substr(0, slash == 0 ? 1 : slash);
  const std::string pattern = slash == std::string::npos ? PathPattern : PathPattern.substr(slash + 1);
  std::vector<std::string> names;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) return names;
  for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
    // An error while advancing stops the listing, and the names found so far are kept.
    if (ec) break;
    const std::string name = it->path().filename().string();
    if (name == "." || name == ".." || !MatchesFilePattern(name, pattern)) continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const auto ka = [](const std::string& s) {
      std::string k(s);
      std::transform(k.begin(), k.end(), k.begin(), Fold);
      return k;
    };
    const std::string x = ka(a), y = ka(b);
    return x != y ? x < y : a < b;
  });
  return names;
}
