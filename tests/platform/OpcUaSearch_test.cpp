// The search library loaded from a real shared library: by either of its names from the program
// folder, refused without an entry point, absent when nothing loadable is there.
#include "platform/Files.h"
#include "platform/OpcUaSearch.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// One loader setup: the fixture to place in the program folder, the file name it gets there, and
// the load result expected.
struct TLoadCase {
  const char* Name;
  const char* Fixture; // copied into the program folder; nullptr: nothing
  const char* File;    // under this name
  TOpcUaSearchLoad Answer;
};

// Both file names load; a fixture without opcua_return_variable is refused; another name, or a
// file that is no library, is not found.
const TLoadCase Load_Cases[] = {
    {"lib name", VELMARIC_OPCUA_SEARCH_FULL, "libOPC_UA_Search.so", TOpcUaSearchLoad::Loaded},
    {"plain name", VELMARIC_OPCUA_SEARCH_FULL, "OPC_UA_Search.so", TOpcUaSearchLoad::Loaded},
    {"without opcua_return_variable", VELMARIC_OPCUA_SEARCH_PARTIAL, "libOPC_UA_Search.so",
     TOpcUaSearchLoad::EntryPointMissing},
    {"another name", VELMARIC_OPCUA_SEARCH_FULL, "libOPC_UA_Search2.so", TOpcUaSearchLoad::NotFound},
    {"not a library", nullptr, "libOPC_UA_Search.so", TOpcUaSearchLoad::NotFound},
    {"nothing", nullptr, nullptr, TOpcUaSearchLoad::NotFound},
};

TEST(OpcUaSearch, LoadsTheLibraryFromTheProgramFolder) {
  for (const TLoadCase& t : Load_Cases) {
    SCOPED_TRACE(t.Name);
    TTempDir dir;
    if (t.Fixture)
      dir.CopyIn(t.Fixture, t.File);
    else if (t.File)
      dir.Write(t.File, "not a shared library");
    // The loader looks in the program folder, so each case points it at its own folder and
    // restores the default at the end.
    SetProgramFolder(dir.Path());
    std::unique_ptr<TOpcUaSearchLibrary> library;
    EXPECT_EQ(Load_OPC_UA_Search(library), t.Answer);
    EXPECT_EQ(library != nullptr, t.Answer == TOpcUaSearchLoad::Loaded);
    if (library) {
      opcua_server_to_discover server;
      server.server_address = "opc.tcp://plc:4840";
      ASSERT_EQ(library->opcua_client_begin(server), 3);
      opcua_structure record;
      // Index 1 is the fixture's record identified by a string.
      library->opcua_return_variable(&record, 1);
      EXPECT_EQ(record.identifierType, 3);
      ASSERT_NE(record.stringname, nullptr);
      EXPECT_STREQ(record.stringname, "Tag.A");
      EXPECT_EQ(record.accessLevel, 3);
      // Index 2 holds the address handed to opcua_client_begin, so it shows the server structure
      // reached the library intact.
      library->opcua_return_variable(&record, 2);
      ASSERT_NE(record.displayName, nullptr);
      EXPECT_STREQ(record.displayName, "opc.tcp://plc:4840") << "the record crossed by value";
    }
    // The library object is released before the program folder is reset and before the next case
    // sets up its own.
    library.reset();
    SetProgramFolder("");
  }
}

} // namespace
