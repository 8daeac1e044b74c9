// The entries of a folder that a file pattern matches ("pictures/*.bmp"), files and folders alike.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// True when Name matches Pattern, '*' standing for any run of characters and '?' for one, with
// ASCII letters compared case-blind.
bool MatchesFilePattern(std::string_view Name, std::string_view Pattern);

// The names (without folder) of the entries of the pattern's folder that its last part matches;
// "." and ".." are no entries. In case-blind name order, so a listing never depends on the
// order the file system keeps. An empty list for a folder that cannot be read.
std::vector<std::string> ListFolderMatching(const std::string& PathPattern);
