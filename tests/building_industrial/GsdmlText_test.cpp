/*
 * Checks the GSDML bytes built from station name and byte counts. Each output must start with a
 * byte order mark and XML declaration, end each line with CR LF, pass xmllint, and parse into the
 * same tree as the golden file once its station attributes and the two data lengths are set to the
 * expected values. A fixed-text test looks for the schema location, comments and texts by exact
 * substring, and a last test requires names that no XML file can carry to be refused with no
 * bytes.
 */
#include "building_industrial/GsdmlText.h"
#include "support/TestData.h"

#include "platform/Xml.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Read in binary so the byte order mark and CR LF reach the parser unchanged.
std::string Golden() {
  std::ifstream in(TestDataDir() + "/building_industrial/GSDML_golden.xml", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Names, attributes (in order, with their values), texts and element children of two trees.
void Expect_Same_Tree(const TXmlNode& a, const TXmlNode& b, const std::string& where) {
  ASSERT_EQ(a.Name(), b.Name()) << where;
  const std::string here = where + "/" + a.Name();
  EXPECT_EQ(a.Attributes(), b.Attributes()) << here;
  EXPECT_EQ(a.Text(), b.Text()) << here;
  const auto ca = a.Children(), cb = b.Children();
  ASSERT_EQ(ca.size(), cb.size()) << here;
  for (std::size_t i = 0; i < ca.size(); ++i)
    Expect_Same_Tree(ca[i], cb[i], here + "[" + std::to_string(i) + "]");
}

// The golden document with the three inserted values put in.
TXmlDocument Expected(const std::string& station, const std::string& input, const std::string& output) {
  // Only the two station attributes and the two Length attributes are changed; everything else
  // must match the golden file as it stands.
  TXmlDocument doc;
  EXPECT_TRUE(doc.LoadFromBytes(Golden()));
  TXmlNode dap = doc.DocumentElement()
                     .Child("ProfileBody")
                     .Child("ApplicationProcess")
                     .Child("DeviceAccessPointList")
                     .Child("DeviceAccessPointItem");
  dap.SetAttribute("ImplementationType", station);
  dap.SetAttribute("DNS_CompatibleName", station);
  TXmlNode io = doc.DocumentElement()
                    .Child("ProfileBody")
                    .Child("ApplicationProcess")
                    .Child("ModuleList")
                    .Child("ModuleItem")
                    .Child("VirtualSubmoduleList")
                    .Child("VirtualSubmoduleItem")
                    .Child("IOData");
  io.Child("Input").Child("DataItem").SetAttribute("Length", input);
  io.Child("Output").Child("DataItem").SetAttribute("Length", output);
  return doc;
}

// A non-zero exit from the shell counts as rejection, so a missing xmllint also fails the test.
bool Xmllint_Accepts(const TTempDir& dir, const std::string& bytes) {
  const std::string path = dir.Write("out.xml", bytes);
  return std::system(("xmllint --noout '" + path + "' 2>/dev/null").c_str()) == 0;
}

struct TGsdmlCase {
  std::string Station;
  int In, Out;
  // Length strings are compared after parsing, so a negative count must be written as "0".
  std::string Input, Output; // the lengths written (input is the gateway's output)
};

// The names cover XML special characters, multibyte UTF-8, runs of blanks and CR LF with a tab;
// each must round-trip through the parser into exactly the attribute values set in the expected
// tree.
TEST(GsdmlText, EveryOutputIsWellFormedAndMatchesTheGoldenTree) {
  TTempDir dir;
  const TGsdmlCase cases[] = {
      {"SERIAL", 1438, 1438, "1438", "1438"},
      {"gw-1", 20, 100, "100", "20"},
      {"a&b<c>d\"e'f", 1, 2, "2", "1"},
      {"Stazione \xC3\xA0 \xE2\x82\xAC \xF0\x9F\x98\x80", 0, 0, "0", "0"},
      {"  two  blanks  ", 3000, 4000, "4000", "3000"},
      {"line\r\nbreak\ttab", 5, 5, "5", "5"},
      {"neg", -1, -7, "0", "0"},
  };
  for (const auto& c : cases) {
    TProfinetParameters values;
    values.PN_Name_Station = c.Station;
    values.PN_NB_In = c.In;
    values.PN_NB_Out = c.Out;
    TGsdmlText text = GSDML_Text(values);
    ASSERT_TRUE(text.Ok) << c.Station;
    EXPECT_TRUE(text.Bytes.starts_with("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"))
        << c.Station;
    EXPECT_TRUE(text.Bytes.ends_with("</ISO15745Profile>\r\n"));
    // Index i - 1 stays in range because the bytes begin with the byte order mark, so the first LF
    // is never at position 0.
    for (std::size_t i = text.Bytes.find('\n'); i != std::string::npos; i = text.Bytes.find('\n', i + 1))
      ASSERT_EQ(text.Bytes[i - 1], '\r') << "a line not ended by CR LF at " << i;
    EXPECT_TRUE(Xmllint_Accepts(dir, text.Bytes)) << c.Station;

    TXmlDocument written;
    ASSERT_TRUE(written.LoadFromBytes(text.Bytes)) << c.Station;
    TXmlDocument expected = Expected(c.Station, c.Input, c.Output);
    Expect_Same_Tree(written.DocumentElement(), expected.DocumentElement(), c.Station);
  }
}

TEST(GsdmlText, TheFixedPartsStandAsTheDeviceProfileAsksThem) {
  // Default parameters suffice because the checked strings belong to the fixed part of the
  // document.
  TGsdmlText text = GSDML_Text({});
  ASSERT_TRUE(text.Ok);
  EXPECT_NE(text.Bytes.find("xsi:schemaLocation=\"http://www.profibus.com/GSDML/2003/11/DeviceProfile "
                            "../xsd/GSDML-DeviceProfile-v2.31.xsd\""),
            std::string::npos);
  EXPECT_NE(text.Bytes.find("<!--A fieldbus integration example.-->"), std::string::npos);
  EXPECT_NE(text.Bytes.find("<!--The \"normal\" module carrying the FAP.-->"), std::string::npos);
  EXPECT_NE(text.Bytes.find("<!--<FieldbusIntegrationSlots MaxSupported=\"127\" Range=\"100..9999\"/>-->"),
            std::string::npos);
  EXPECT_NE(
      text.Bytes.find("<Text Value=\"Continue operation\" TextId=\"IDT_ASSIGN_do_continue_counting\"/>"),
      std::string::npos);
  EXPECT_NE(text.Bytes.find("<Text TextId=\"IDT_NAME_M_PB1\" Value=\"OPCUASERVER Device \"/>"),
            std::string::npos);
}

TEST(GsdmlText, AStationNameNoXmlFileCanHoldIsRefused) {
  // Each name holds bytes that XML text cannot carry; every one must give Ok false, no bytes and a
  // non-empty reason.
  for (const std::string& name : {std::string("a\x01"
                                              "b"),
                                  std::string("\xFF\xFE"), std::string("x\xEF\xBF\xBF")}) {
    TProfinetParameters values;
    values.PN_Name_Station = name;
    TGsdmlText text = GSDML_Text(values);
    EXPECT_FALSE(text.Ok);
    EXPECT_TRUE(text.Bytes.empty());
    EXPECT_FALSE(text.Refusal.empty());
  }
}

} // namespace
