/*
 * Checks how TOPC_UA_Variable turns texts into its stored fields and back. GUID texts are parsed
 * into guide1, guide2 and guide4 and shown as upper-case groups. Numeric identifiers become a
 * 32-bit unsigned value. The node type picks which field NodeID reads from. Data type names map to
 * codes and byte sizes. Namespace index texts are checked against the 16-bit range.
 */
#include "energy_it/OpcUaClientModel.h"

#include <gtest/gtest.h>

namespace {

// The kind is set to Guid first, so SetNodeID parses the text as a GUID.
TOPC_UA_Variable Guid_From(std::string_view text) {
  TOPC_UA_Variable v;
  v.SetNodeType("Guid");
  v.SetNodeID(text);
  return v;
}

TEST(OpcUaVariable, GuidTexts) {
  struct Case {
    std::string_view Text;
    std::string_view Shown;
  };
  // Lower-case input comes back upper-cased, and surrounding spaces are ignored.
  const Case cases[] = {
      {"72962B91-FA75-4AE6-8D28-B404DC7DAF63", "72962B91-FA75-4AE6-8D28-B404DC7DAF63"},
      {"72962b91-fa75-4ae6-8d28-b404dc7daf63", "72962B91-FA75-4AE6-8D28-B404DC7DAF63"},
      {"  72962B91-FA75-4AE6-8D28-B404DC7DAF63 ", "72962B91-FA75-4AE6-8D28-B404DC7DAF63"},
      // Eight digits only: the first group, the rest zero.
      {"DEADBEEF", "DEADBEEF-0000-0000-0000-000000000000"},
      // Braces are no hexadecimal digits: the groups holding them read 0.
      {"{72962B91-FA75-4AE6-8D28-B404DC7DAF63}", "00000000-FA75-4AE6-8D28-B404DC7DAF63"},
      {"garbage", "00000000-0000-0000-0000-000000000000"},
      {"", "00000000-0000-0000-0000-000000000000"},
      // Bytes are read two characters at a time: "4-" is no number, the bytes left over are 0.
      {"1-2-3-4-5", "00000001-0002-0003-0005-000000000000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Guid_From(c.Text).NodeID(), c.Shown) << c.Text;
  const TOPC_UA_Variable only_first = Guid_From("DEADBEEF");
  // guide1 holds the first group as one 32-bit value, guide2 the second group, and guide4 the
  // eight trailing bytes.
  EXPECT_EQ(only_first.guide1, 0xDEADBEEFu);
  EXPECT_EQ(only_first.guide2, 0);
  EXPECT_EQ(only_first.guide4, (std::array<std::uint8_t, 8>{}));
}

TEST(OpcUaVariable, NumericIdentifiers) {
  struct Case {
    std::string_view Text;
    std::uint32_t Value;
  };
  // "-1" wraps to 4294967295, so negatives down to -2147483648 are stored as 32-bit two's
  // complement. "0x" and "$" mark hexadecimal. Values out of range, trailing letters and empty
  // text all give 0.
  const Case cases[] = {
      {"4294967295", 4294967295u},
      {"-1", 4294967295u},
      {"0x10", 16},
      {"$10", 16},
      {"0", 0},
      {" 42", 42},
      {"-2147483648", 0x80000000u},
      {"4294967296", 0},
      {"-2147483649", 0},
      {"12a", 0},
      {"", 0},
      {"$FFFFFFFF", 4294967295u},
      {"0x100000000", 0},
      {"abc", 0},
  };
  for (const Case& c : cases) {
    TOPC_UA_Variable v;
    v.SetNodeType("numeric");
    v.SetNodeID(c.Text);
    EXPECT_EQ(v.numeric, c.Value) << c.Text;
    // NodeID prints the stored unsigned value in decimal, so "-1" reads back as "4294967295".
    EXPECT_EQ(v.NodeID(), std::to_string(c.Value)) << c.Text;
  }
}

TEST(OpcUaVariable, NodeTypeComesFirstAndKeepsTheOtherKindsFields) {
  TOPC_UA_Variable v;
  v.SetNodeType("ByteString");
  v.SetNodeID("AQID");
  EXPECT_EQ(v.NodeType(), "ByteString");
  EXPECT_EQ(v.NodeID(), "AQID");
  // Changing the kind alone converts nothing: the new kind's field is read.
  v.SetNodeType("String");
  EXPECT_EQ(v.NodeID(), "");
  v.SetNodeType("Numeric");
  EXPECT_EQ(v.NodeID(), "0");
  v.SetNodeType("BYTESTRING");
  EXPECT_EQ(v.NodeID(), "AQID");
  v.SetNodeType("nonsense");
  // An unknown kind name falls back to Numeric.
  EXPECT_EQ(v.NodeType(), "Numeric");
  // An identifierType outside the known kinds gives an empty type and an empty ID.
  v.identifierType = 7;
  EXPECT_EQ(v.NodeType(), "");
  EXPECT_EQ(v.NodeID(), "");
}

TEST(OpcUaVariable, VarTypesAndSizes) {
  struct Case {
    std::string_view Text;
    std::int32_t Code;
    std::string_view Shown;
    int Bytes;
  };
  // Names match without regard to case. An unknown name such as "Real", or an empty one, gives
  // code 0, which is shown as Boolean with 1 byte. String and ByteString count 20 bytes.
  const Case cases[] = {
      {"datetime", 12, "DateTime", 8},
      {"DATETIME", 12, "DateTime", 8},
      {"Double", 10, "Double", 8},
      {"String", 11, "String", 20},
      {"ByteString", 14, "ByteString", 20},
      {"Guid", 13, "Guid", 16},
      {"Int8", 1, "Int8", 1},
      {"UInt16", 4, "UInt16", 2},
      {"Float", 9, "Float", 4},
      {"Real", 0, "Boolean", 1},
      {"", 0, "Boolean", 1},
  };
  for (const Case& c : cases) {
    TOPC_UA_Variable v;
    v.SetVarType(c.Text);
    EXPECT_EQ(v.dataType, c.Code) << c.Text;
    EXPECT_EQ(v.VarType(), c.Shown) << c.Text;
    EXPECT_EQ(GetLenVarType(v.VarType()), c.Bytes) << c.Text;
  }
  // GetLenVarType gives 0 for a name it does not know, even though SetVarType maps that same name
  // to Boolean.
  EXPECT_EQ(GetLenVarType("Real"), 0);
  TOPC_UA_Variable v;
  // A code outside the table is also shown as Boolean.
  v.dataType = 99;
  EXPECT_EQ(v.VarType(), "Boolean");
}

TEST(OpcUaVariable, NameSpaceIndex) {
  // Only decimal texts from 0 to 65535 give a value. Larger, negative, non-numeric or empty texts
  // give nullopt.
  EXPECT_EQ(Str_To_NameSpaceIndex("0"), 0);
  EXPECT_EQ(Str_To_NameSpaceIndex("65535"), 65535);
  EXPECT_EQ(Str_To_NameSpaceIndex("70000"), std::nullopt);
  EXPECT_EQ(Str_To_NameSpaceIndex("-1"), std::nullopt);
  EXPECT_EQ(Str_To_NameSpaceIndex("x"), std::nullopt);
  EXPECT_EQ(Str_To_NameSpaceIndex(""), std::nullopt);
}

} // namespace
