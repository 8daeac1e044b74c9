/*
 * Checks Scan_OPC_UA_Server against TFakeOpcUaSearch. With no fake alive, the default backend
 * reports the library as missing, and a fake's missing entry point becomes Functions_Missing. A
 * full scan passes the server settings to the library, converts the address to the ANSI code page,
 * and copies every text out before the library is unloaded. The found count is checked against
 * zero, negative values and the caller's limit.
 */
#include "energy_it/OpcUaScan.h"

#include "OpcUaSearchFake.h"
#include "app/CodeTables.h"

#include <gtest/gtest.h>

namespace {

TEST(OpcUaScan, TheDefaultBackendHasNoLibrary) {
  // No TFakeOpcUaSearch exists in this test, so the scan reaches the default backend.
  const TOPC_UA_Scan_Result result = Scan_OPC_UA_Server({});
  EXPECT_EQ(result.State, TOPC_UA_Scan_State::Library_Missing);
  EXPECT_TRUE(result.List.empty());
}

TEST(OpcUaScan, LibraryWithoutItsFunctions) {
  TFakeOpcUaSearch fake;
  fake.Answer = TOpcUaSearchLoad::EntryPointMissing;
  EXPECT_EQ(Scan_OPC_UA_Server({}).State, TOPC_UA_Scan_State::Functions_Missing);
}

TEST(OpcUaScan, TextsAreCopiedBeforeTheLibraryGoes) {
  TFakeOpcUaSearch fake;
  fake.Variables = {TFakeOpcUaSearch::Numeric("Temp", 4294967295u, 1),
                    TFakeOpcUaSearch::String("Name", "ns=2;s=x", 2), TFakeOpcUaSearch::Guid("Id", 0),
                    TFakeOpcUaSearch::ByteString("Caf\xE9", "AQID", 4)};
  TOPC_UA_Scan_Server server;
  server.server_address = "opc.tcp://h\xC3\xA9:4840";
  server.username = "u";
  server.user_pass_auth_flag = 1;
  server.security_type = 2;
  server.security_policy = 5;
  const TOPC_UA_Scan_Result result = Scan_OPC_UA_Server(server);
  EXPECT_FALSE(fake.Loaded) << "unloaded after the scan";
  EXPECT_EQ(fake.Name, "OPC_UA_Search");
  EXPECT_EQ(fake.Address, "opc.tcp://h\xE9:4840") << "handed over in the ANSI code page";
  EXPECT_EQ(fake.User, "u");
  EXPECT_EQ(fake.Auth, 1);
  EXPECT_EQ(fake.Type, 2);
  EXPECT_EQ(fake.Policy, 5);
  ASSERT_EQ(result.State, TOPC_UA_Scan_State::Done);
  ASSERT_EQ(result.List.size(), 4u);
  EXPECT_EQ(result.List[0].displayName, "Temp");
  EXPECT_EQ(OPC_UA_NodeId_To_Str(result.List[0].View()), "4294967295");
  EXPECT_EQ(OPC_UA_NodeId_To_Str(result.List[1].View()), "ns=2;s=x");
  EXPECT_EQ(OPC_UA_NodeId_To_Str(result.List[2].View()), "72962B91-FA75-4AE6-8D28-B404DC7DAF63");
  EXPECT_EQ(OPC_UA_NodeId_To_Str(result.List[3].View()), "AQID");
  EXPECT_EQ(result.List[3].displayName, "Caf\xC3\xA9") << "a Windows-1252 text read as such";
  // Only copied strings are kept; the raw record's text pointer is left null.
  EXPECT_EQ(result.List[0].Record.displayName, nullptr) << "no pointer into the library is kept";
}

TEST(OpcUaScan, CountsAreBounded) {
  TFakeOpcUaSearch fake;
  fake.Variables = {TFakeOpcUaSearch::Numeric("a", 1, 1)};
  // A count of 0 yields an empty list even though a variable is offered, and a negative count also
  // yields an empty list.
  fake.Count = 0;
  EXPECT_TRUE(Scan_OPC_UA_Server({}).List.empty());
  fake.Count = -5;
  fake.Variables.clear();
  EXPECT_TRUE(Scan_OPC_UA_Server({}).List.empty());
  fake.Variables = {TFakeOpcUaSearch::Numeric("a", 1, 1)};
  fake.Count = 12;
  // The second argument caps the list. With 12 found and a cap of 10, 10 entries are kept and Cut
  // is set; with a cap of 12, nothing is cut.
  const TOPC_UA_Scan_Result cut = Scan_OPC_UA_Server({}, 10);
  EXPECT_EQ(cut.List.size(), 10u);
  EXPECT_TRUE(cut.Cut);
  const TOPC_UA_Scan_Result whole = Scan_OPC_UA_Server({}, 12);
  EXPECT_EQ(whole.List.size(), 12u);
  EXPECT_FALSE(whole.Cut);
}

} // namespace
