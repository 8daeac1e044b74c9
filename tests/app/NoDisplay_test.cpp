// The program started where no window can open: one line on standard error, a failure exit code,
// and nothing made beside the executable.
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

TEST(NoDisplay, ProgramExitsWithOneLineAndCreatesNothing) {
  TTempDir dir;
  const std::string program = dir.CopyIn(VELMARIC_PROGRAM, "velmaric");
  ASSERT_EQ(::chmod(program.c_str(), 0755), 0);
  const std::string command =
      "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" + program + "' 2>&1 >/dev/null </dev/null";
  FILE* out = ::popen(command.c_str(), "r");
  ASSERT_NE(out, nullptr);
  std::string stderrText;
  char buffer[256];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, out))
    stderrText.append(buffer, n);
  const int status = ::pclose(out);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_EQ(stderrText, "cannot open a window: no display\n");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"velmaric"}) << "no folders, no settings file";
}

} // namespace
