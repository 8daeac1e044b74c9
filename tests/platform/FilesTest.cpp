/*
 * Checks the path and folder helpers against fixed expectations: which file names may be used, how
 * paths are joined and split, the program folder override, folder creation, sorted listings and
 * whole-file reads. Tests that touch the disk each work in their own TTempDir. The program folder
 * is process-wide state, so the test that sets it clears it again before it ends.
 */
#include "platform/Files.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

TEST(SafeFileName, AcceptsOrdinaryNamesAndRejectsThoseThatLeaveTheFolder) {
  struct TCase {
    const char* Name;
    bool Safe;
  };
  // Accepted are ordinary, non-ASCII and dot-leading names. Refused are empty or dot-only names,
  // either slash, a drive colon, wildcard, quote and redirect characters, tabs, newlines, DEL, and
  // a blank at either end or a dot at the end.
  const TCase cases[] = {
      {"Plant 1", true}, {"Käse-Übersicht", true},
      {"a.b", true},     {".hidden", true},
      {"", false},       {".", false},
      {"..", false},     {"../x", false},
      {"a/b", false},    {"a\\b", false},
      {"C:x", false},    {"a*", false},
      {"a?", false},     {"a\"b", false},
      {"<a", false},     {"a>", false},
      {"a|b", false},    {"a\tb", false},
      {"a\nb", false},   {" a", false},
      {"a ", false},     {"a.", false},
      {"\x7f", false},   {"...", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsSafeFileName(c.Name), c.Safe) << '"' << c.Name << '"';
}

TEST(PathHelpers, SplitJoinAndChangeExtension) {
  EXPECT_EQ(JoinPath("/a/b", "c.xml"), "/a/b/c.xml");
  EXPECT_EQ(JoinPath("/a/b/", "c.xml"), "/a/b/c.xml");
  // A delimiter at the end of the first part and another at the start of the second give one
  // separator, not two.
  EXPECT_EQ(JoinPath("/a/b/", "/c.xml"), "/a/b/c.xml");
  EXPECT_EQ(JoinPath("", "c.xml"), "c.xml");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/a"), "/a/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/a/"), "/a/");
  EXPECT_EQ(ExtractFileName("/a/b/c.xml"), "c.xml");
  EXPECT_EQ(ExtractFileName("c.xml"), "c.xml");
  EXPECT_EQ(ExtractFilePath("/a/b/c.xml"), "/a/b/");
  EXPECT_EQ(ExtractFilePath("c.xml"), "");
  EXPECT_EQ(ChangeFileExt("/a/b/c.xml", ".bmp"), "/a/b/c.bmp");
  // The dot in the folder name b.d is no extension, so .bmp is appended to c.
  EXPECT_EQ(ChangeFileExt("/a/b.d/c", ".bmp"), "/a/b.d/c.bmp");
  // Only the last extension goes: c.tar.gz with an empty extension becomes c.tar.
  EXPECT_EQ(ChangeFileExt("/a/b/c.tar.gz", ""), "/a/b/c.tar");
}

TEST(ProgramFolder, DefaultsToTheExecutablesFolderAndCanBeSet) {
  std::string real = ProgramFolder();
  EXPECT_TRUE(DirectoryExists(real));
  EXPECT_TRUE(FileExists(JoinPath(real, "tests_platform")));
  SetProgramFolder("/tmp/somewhere/");
  EXPECT_EQ(ProgramFolder(), "/tmp/somewhere");
  // An empty folder returns to the executable's folder; without this, later tests would look in
  // /tmp/somewhere.
  SetProgramFolder("");
  EXPECT_EQ(ProgramFolder(), real);
}

TEST(Folders, CreateOneLevelOrAllAndTellFilesFromFolders) {
  TTempDir dir;
  // CreateDir makes one level only and fails on an existing folder, while ForceDirectories makes
  // every missing level and accepts one that exists.
  EXPECT_FALSE(CreateDir(dir.File("a/b"))); // parent missing
  EXPECT_TRUE(CreateDir(dir.File("a")));
  EXPECT_FALSE(CreateDir(dir.File("a"))); // already there
  EXPECT_TRUE(ForceDirectories(dir.File("x/y/z")));
  EXPECT_TRUE(ForceDirectories(dir.File("x/y/z/"))); // existing is fine
  EXPECT_TRUE(DirectoryExists(dir.File("x/y/z")));
  dir.Write("file", "1");
  EXPECT_FALSE(ForceDirectories(dir.File("file/sub"))); // a file in the way
  EXPECT_TRUE(FileExists(dir.File("file")));
  EXPECT_FALSE(FileExists(dir.File("x")));
  EXPECT_FALSE(DirectoryExists(dir.File("file")));
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(DirectoryExists(""));
}

// A file where a folder should be, at the end of the path or on the way to it, is an error with
// the system's reason, whichever of the two makes the folder; the file stays.
TEST(Folders, AFileInTheWayIsAnError) {
  const struct {
    const char* Path;
    bool Force;
  } cases[] = {
      {"file", false},     {"file", true},     {"file/", true},
      {"file/sub", false}, {"file/sub", true}, {"file/sub/deeper", true},
  };
  // Each case gets its own folder, so a folder one case created cannot make a later case pass.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Force ? "ForceDirectories " : "CreateDir ") + c.Path);
    TTempDir dir;
    dir.Write("file", "1");
    std::string reason;
    EXPECT_FALSE(c.Force ? ForceDirectories(dir.File(c.Path), &reason)
                         : CreateDir(dir.File(c.Path), &reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(DirectoryExists(dir.File(c.Path)));
    EXPECT_EQ(dir.Read("file"), "1");
  }
}

TEST(Folders, ListingsAreSortedCaseBlindAndLeaveOutReadOnlyFiles) {
  TTempDir dir;
  dir.MakeDir("beta");
  dir.MakeDir("Alpha");
  dir.MakeDir("gamma");
  dir.Write("German.lng", "");
  dir.Write("english.LNG", "");
  dir.Write("Italiano.lng", "");
  dir.Write("Locked.lng", "");
  dir.SetReadOnly("Locked.lng", true);
  dir.Write("notes.txt", "");
  dir.Write("lng", "");
  dir.MakeDir("Folder.lng");
  // Sorted without regard to case, so Alpha precedes beta; Folder.lng is a folder and is listed
  // here, not among the files.
  EXPECT_EQ(ListSubFolders(dir.Path()), (std::vector<std::string>{"Alpha", "beta", "Folder.lng", "gamma"}));
  // The extension matches case-blind (english.LNG), the read-only Locked.lng is left out, and
  // neither the folder Folder.lng nor the dotless file lng counts.
  EXPECT_EQ(ListFiles(dir.Path(), ".lng"),
            (std::vector<std::string>{"english.LNG", "German.lng", "Italiano.lng"}));
  EXPECT_TRUE(ListFiles(dir.File("missing"), ".lng").empty());
  EXPECT_TRUE(ListSubFolders(dir.File("missing")).empty());
}

TEST(ReadFileBytes, ReadsWholeBinaryFilesAndFailsOnMissingOnes) {
  TTempDir dir;
  // Six bytes with a null, CR LF and 0xFF; the length is given because the literal's null would
  // otherwise end the string.
  std::string content("a\0b\r\n\xff", 6);
  dir.Write("bin", content);
  // Starting from old shows that success replaces the contents and failure empties them.
  std::string bytes = "old";
  ASSERT_TRUE(ReadFileBytes(dir.File("bin"), bytes));
  EXPECT_EQ(bytes, content);
  EXPECT_FALSE(ReadFileBytes(dir.File("none"), bytes));
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(ReadFileBytes(dir.Path(), bytes)); // a folder is no file
}
