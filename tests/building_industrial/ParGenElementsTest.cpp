/*
 * Checks that reading a Par_Gen configuration file gives a TParGenElements with a load state, an
 * error text and one entry per known element, each marked missing or holding its text. It also
 * checks that the helpers derive the BACnet mode, the device instance, the long-description flag
 * and caller defaults from that entry. Every test writes its XML into a temporary folder through
 * ParGen and reads it back with Read_ParGen_Elements. The last test instead points the global
 * FileName_ParGen at the folder, so Get_Type_BACnet reads the file on each call, and it puts the
 * global back at the end.
 */
#include "building_industrial/ParGenElements.h"

#include "app/UComon.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Wraps the elements in a Par_Gen root with an XML declaration and a comment before it and a
// version comment after it, so every case also checks that the reader steps over the prolog and
// the trailing comment.
std::string ParGen(std::string_view elements) {
  return "<?xml version=\"1.0\"?>\n<!-- written elsewhere -->\n<Par_Gen>" + std::string(elements) +
         "</Par_Gen>\n<!--SW_VERSION = 1.000-->";
}

// One master-type case: the element markup, the mode BACnet_Master_Type should give, and whether
// that element should count as missing.
struct TModeCase {
  const char* Elements;
  int Mode;
  bool Missing;
};

// The cases set the rule. A present element is never Missing, even when it is empty, padded with
// spaces, starts with $ or holds text that is not a number, and text that does not parse gives
// mode 0. Only an absent element sets Missing.
TEST(ParGenElements, MasterTypeGivesTheModeAndWhetherItWasMissing) {
  const TModeCase cases[] = {
      {"<BACnet_Master_Type>1</BACnet_Master_Type>", 1, false},
      {"<BACnet_Master_Type>2</BACnet_Master_Type>", 2, false},
      {"<BACnet_Master_Type> 0 </BACnet_Master_Type>", 0, false},
      {"<BACnet_Master_Type>$1</BACnet_Master_Type>", 1, false},
      {"<BACnet_Master_Type>x</BACnet_Master_Type>", 0, false}, // not a number: mode 0, no message
      {"<BACnet_Master_Type/>", 0, false},
      {"<Other>1</Other>", 0, true},
  };
  TTempDir dir;
  for (const TModeCase& c : cases) {
    const TParGenElements e = Read_ParGen_Elements(dir.Write("ParGen.xml", ParGen(c.Elements)));
    EXPECT_EQ(e.State, TParGenFileState::Loaded);
    EXPECT_EQ(BACnet_Master_Type(e).Mode, c.Mode) << c.Elements;
    EXPECT_EQ(BACnet_Master_Type(e).Missing, c.Missing) << c.Elements;
  }
  // A file that does not exist gives the Missing state rather than Unreadable, and the master type
  // then reads as missing too.
  const TParGenElements none = Read_ParGen_Elements(dir.File("none.xml"));
  EXPECT_EQ(none.State, TParGenFileState::Missing);
  EXPECT_TRUE(BACnet_Master_Type(none).Missing);
}

// When BACnet_Type is 1 the device comes from BACnet_Ser_DEV_IDE and is empty if that element is
// absent. In every other case it is BACnet_DEV_IDE taken verbatim, spaces included. Long
// descriptions need the limit text to be exactly 1: a leading space or 0 gives false.
TEST(ParGenElements, DeviceInstanceAndNameLengthFollowTheirElements) {
  struct TCase {
    const char* Elements;
    std::string Device;
    bool Long;
  } cases[] = {
      {"<BACnet_DEV_IDE>1234</BACnet_DEV_IDE><BACnet_Ser_DEV_IDE>77</BACnet_Ser_DEV_IDE>", "1234", false},
      {"<BACnet_Type>1</BACnet_Type><BACnet_DEV_IDE>1234</BACnet_DEV_IDE><BACnet_Ser_DEV_IDE>77</"
       "BACnet_Ser_DEV_IDE>",
       "77", false},
      {"<BACnet_Type>2</BACnet_Type><BACnet_DEV_IDE>1234</BACnet_DEV_IDE>", "1234", false},
      {"<BACnet_Type>one</BACnet_Type><BACnet_DEV_IDE> 9 </BACnet_DEV_IDE>", " 9 ", false},
      {"<BACnet_Type>1</BACnet_Type><BACnet_DEV_IDE>1234</BACnet_DEV_IDE>", "", false},
      {"<BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>", "", true},
      {"<BACnet_Desc_Chars_Limit> 1</BACnet_Desc_Chars_Limit>", "", false},
      {"<BACnet_Desc_Chars_Limit>0</BACnet_Desc_Chars_Limit>", "", false},
  };
  TTempDir dir;
  for (const auto& c : cases) {
    const TParGenElements e = Read_ParGen_Elements(dir.Write("ParGen.xml", ParGen(c.Elements)));
    EXPECT_EQ(BACnet_Device_Instance(e), c.Device) << c.Elements;
    EXPECT_EQ(BACnet_Long_Descriptions(e), c.Long) << c.Elements;
  }
}

// Number and TextOr return the caller's default only when the element is missing. Present text is
// unescaped, so &amp; reads as &.
TEST(ParGenElements, ProfinetValuesTakeTheCallersDefaults) {
  TTempDir dir;
  TParGenElements e = Read_ParGen_Elements(dir.Write(
      "ParGen.xml",
      ParGen("<PROFINET_NB_IN>20</PROFINET_NB_IN><PROFINET_NAME_STA>st&amp;a</PROFINET_NAME_STA>")));
  EXPECT_EQ(e.PROFINET_NB_IN.Number(0), 20);
  EXPECT_EQ(e.PROFINET_NB_OUT.Number(1438), 1438);
  EXPECT_TRUE(e.PROFINET_NB_OUT.Missing);
  EXPECT_EQ(e.PROFINET_NAME_STA.TextOr("SERIAL"), "st&a");
  // After reading an empty Par_Gen into the same object, the station name is missing again and the
  // default comes back.
  e = Read_ParGen_Elements(dir.Write("ParGen.xml", ParGen("")));
  EXPECT_EQ(e.PROFINET_NAME_STA.TextOr("SERIAL"), "SERIAL");
}

// None of these texts parses as a whole document: one root is left unclosed, one file is empty and
// one holds only a comment. Each gives Unreadable with an error text kept and elements read as
// missing.
TEST(ParGenElements, AnUnreadableFileIsReportedWithEveryElementMissing) {
  TTempDir dir;
  for (const char* text : {"<Par_Gen><BACnet_Type>1</BACnet_Type>", "", "<!-- only a comment -->"}) {
    const TParGenElements e = Read_ParGen_Elements(dir.Write("ParGen.xml", text));
    EXPECT_EQ(e.State, TParGenFileState::Unreadable) << text;
    EXPECT_FALSE(e.Error.empty());
    EXPECT_TRUE(e.BACnet_Type.Missing);
  }
}

// Get_Type_BACnet reads the file named by the global FileName_ParGen on every call, so the global
// is saved and redirected here. It gives 0 for a missing file, a non-integer value and an absent
// element.
TEST(ParGenElements, GetTypeBACnetReadsTheOpenConfiguration) {
  TTempDir dir;
  const std::string saved = FileName_ParGen;
  FileName_ParGen = dir.File("ParGen.xml");
  EXPECT_EQ(Get_Type_BACnet(), 0);
  for (auto [text, type] : {std::pair{"<BACnet_Type>1</BACnet_Type>", 1},
                            {"<BACnet_Type>7</BACnet_Type>", 7},
                            {"<BACnet_Type>1.5</BACnet_Type>", 0},
                            {"", 0}}) {
    dir.Write("ParGen.xml", ParGen(text));
    EXPECT_EQ(Get_Type_BACnet(), type) << text;
  }
  // EXPECT failures do not leave the test early, so this restore runs even when a case fails.
  FileName_ParGen = saved;
}

} // namespace
