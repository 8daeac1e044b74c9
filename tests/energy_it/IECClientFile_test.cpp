/*
 * Tests the IEC 61850 client file model without a window. Load_IEC_Client reads a client XML
 * against an ICD catalog folder, and Saved turns the loaded result back into the document the
 * editor writes, which is compared byte for byte with a golden test file. ReaderCases checks the
 * load state, the row counts and the first missing attribute on small inputs. The catalog test
 * drives Add_To_Catalog with a callback that counts the questions and returns a fixed answer,
 * covering first copy, keep, cancel, overwrite and rejected files.
 */
#include "energy_it/IEC_Client_Catalog.h"
#include "energy_it/UIEC_61850_AccessModel.h"
#include "support/TestData.h"

#include "platform/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// A failed read records a non-fatal failure naming the file, and the test goes on with whatever
// was read.
std::string Data(std::string_view name) {
  std::string bytes;
  EXPECT_TRUE(ReadFileBytes(TestDataDir() + "/energy_it/" + std::string(name), bytes)) << name;
  return bytes;
}

// The table as the editor writes it back after loading: devices from the catalog, members matched.
std::string Saved(const TIEC_Client_Load& load) {
  // The table is copied, so load is left unchanged. ICD_Files is rebuilt from the catalog's
  // devices in order, placeholders included, so every device keeps the index its rows refer to.
  TIEC_Client_Table table = load.Table;
  table.ICD_Files.clear();
  for (const TIEC_Catalog_Device& device : load.Catalog.Devices)
    table.ICD_Files.push_back(Catalog_Entry(device));
  // The loop indexes table.DataSets with the positions of load.DataSets, so the table must hold at
  // least as many datasets as the load.
  for (std::size_t i = 0; i < load.DataSets.size(); ++i)
    table.DataSets[i].Members = Member_Items(*load.DataSets[i]);
  TXmlDocument doc;
  IEC_Client_To_Document(table, doc);
  return doc.SaveToString();
}

class IECClientFile : public ::testing::Test {
protected:
  void SetUp() override {
    // The catalog path is taken before ggio.icd is written under ICD_Catalog in the same temporary
    // folder.
    Catalog = ICD_Catalog_Folder(Dir.Path());
    Dir.Write("ICD_Catalog/ggio.icd", Data("ggio.icd"));
  }
  TTempDir Dir;
  std::string Catalog;
};

TEST_F(IECClientFile, LoadKeepsPlaceholdersMatchesMembersAndSavesTheGoldenFile) {
  TIEC_Client_Load load =
      Load_IEC_Client(Dir.Write("IEC_61850_Client.xml", Data("IEC_61850_Client_in.xml")), Catalog);
  ASSERT_EQ(load.State, TIEC_Client_State::Loaded);
  // No attribute is reported missing for the input file.
  EXPECT_FALSE(load.Missing_Value);

  // The missing file keeps its place, so device 2 is still the third entry.
  ASSERT_EQ(load.Catalog.Devices.size(), 3u);
  // The first device resolves from the catalog. The second is a placeholder named IED9 with no
  // logical devices, and it stands where the unreadable file was listed.
  EXPECT_FALSE(load.Catalog.Devices[0].Placeholder);
  EXPECT_TRUE(load.Catalog.Devices[1].Placeholder);
  EXPECT_EQ(load.Catalog.Devices[1].Device->fName, "IED9");
  EXPECT_TRUE(load.Catalog.Devices[1].Device->List_LDevice.empty());
  EXPECT_FALSE(load.Catalog.Devices[2].Placeholder) << "only the name part counts, inside the catalog";
  // The failed file is reported with the path exactly as the input wrote it.
  EXPECT_EQ(load.Catalog.Failed_File, "../../gone.icd");

  ASSERT_EQ(load.DataSets.size(), 3u);
  ASSERT_NE(load.DataSets[0]->Select_DataSet, nullptr);
  // The first dataset resolves and has three attributes in the order of its members. The second
  // and third do not resolve: the second still keeps one member from the file, and the third gives
  // no member items.
  ASSERT_EQ(load.DataSets[0]->List_DAs.size(), 3u) << "one per member; past the end is dropped";
  EXPECT_EQ(load.DataSets[0]->List_DAs[0]->Mnemonic, "first");
  EXPECT_EQ(load.DataSets[0]->List_DAs[1]->Position, "")
      << "a changed type loses its settings, not its place";
  EXPECT_EQ(load.DataSets[0]->List_DAs[2]->multFactor, "2,5");
  EXPECT_EQ(load.DataSets[1]->Select_DataSet, nullptr);
  EXPECT_EQ(load.DataSets[1]->Kept_Members.size(), 1u);
  EXPECT_EQ(load.DataSets[2]->Select_DataSet, nullptr);
  EXPECT_TRUE(Member_Items(*load.DataSets[2]).empty());

  // After the golden comparison, the golden file is loaded again and must save to itself.
  EXPECT_EQ(Saved(load), Data("IEC_61850_Client.xml"));
  // The golden file loads back to itself.
  TIEC_Client_Load again = Load_IEC_Client(Dir.Write("again.xml", Data("IEC_61850_Client.xml")), Catalog);
  EXPECT_EQ(Saved(again), Data("IEC_61850_Client.xml"));
}

// Each case gives the input text, the expected state, the counts of DA rows and datasets, and an
// optional pair of row and attribute for the first missing value.
TEST_F(IECClientFile, ReaderCases) {
  struct TCase {
    std::string text;
    TIEC_Client_State state;
    // The counts are of load.Table.DA_Rows and load.DataSets.
    std::size_t das, datasets;
    std::optional<std::pair<int, std::string>> missing;
  } cases[] = {
      {"<Other><List_DA_Selected><DA_Item/></List_DA_Selected></Other>", TIEC_Client_State::Loaded, 0, 0, {}},
      {"<IEC_68850_Client/>", TIEC_Client_State::Loaded, 0, 0, {}},
      {"<IEC_68850_Client><List_DA_Selected><DA_Item Index='0' bType='BOOLEAN'/><DA_Item/></List_DA_Selected>"
       "</IEC_68850_Client>",
       TIEC_Client_State::Loaded, 2, 0, std::pair{1, std::string("fc")}},
      {"<IEC_68850_Client><List_DataSet_Selected><DataSet_Item Index='0'/></List_DataSet_Selected>"
       "</IEC_68850_Client>",
       TIEC_Client_State::Loaded, 0, 1, std::pair{1, std::string("Reference")}},
      {"<IEC_68850_Client><List_DA_Selected>", TIEC_Client_State::Unreadable, 0, 0, {}},
  };
  for (const TCase& c : cases) {
    TIEC_Client_Load load = Load_IEC_Client(Dir.Write("c.xml", c.text), Catalog);
    EXPECT_EQ(load.State, c.state) << c.text;
    EXPECT_EQ(load.Table.DA_Rows.size(), c.das) << c.text;
    EXPECT_EQ(load.DataSets.size(), c.datasets) << c.text;
    // An unexpected presence or absence of Missing_Value stops the test, so the next line reads
    // Missing_Value only when it is set.
    ASSERT_EQ(load.Missing_Value.has_value(), c.missing.has_value()) << c.text;
    if (c.missing) {
      // In the DA case, the first item has Index and bType but no fc, so row 1 reports "fc". The
      // second, empty item adds a row but is not the one reported.
      EXPECT_EQ(std::pair(load.Missing_Value->Row, load.Missing_Value->Attribute), *c.missing);
    }
  }
  // A file that does not exist gives the Missing state rather than Unreadable.
  EXPECT_EQ(Load_IEC_Client(Dir.File("none.xml"), Catalog).State, TIEC_Client_State::Missing);
}

TEST_F(IECClientFile, CatalogAddsCopiesAsksAndLeavesNoRejectedCopy) {
  TTempDir source;
  const std::string good = source.Write("dev.icd", Data("ggio.icd"));
  const std::string bad = source.Write("bad.icd", "<SCL><IED");
  const std::string folder = ICD_Catalog_Folder(Dir.File("fresh"));
  int asked = 0;
  // answer returns a callback that counts each call in asked and always returns a. asked is
  // captured by reference, so every add in this test adds to the same count.
  auto answer = [&](TCatalogAnswer a) {
    return [&asked, a] {
      ++asked;
      return a;
    };
  };

  TCatalogAdd first = Add_To_Catalog(folder, good, answer(TCatalogAnswer::Yes));
  ASSERT_TRUE(first.Device);
  // The first add of a name asks nothing, and it creates the folder.
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(DirectoryExists(folder)) << "created on the first add";
  EXPECT_EQ(first.Device->fFileName, "dev.icd");

  // No: the copy in the catalog is parsed, not the chosen file.
  source.Write("dev.icd", "<SCL><IED name='Other'/><DataTypeTemplates/></SCL>");
  TCatalogAdd no = Add_To_Catalog(folder, good, answer(TCatalogAnswer::No));
  ASSERT_TRUE(no.Device);
  // No keeps the catalog copy, which still parses as IED1 and not as the new source's "Other".
  EXPECT_EQ(no.Device->fName, "IED1");
  EXPECT_EQ(asked, 1);
  // Cancel gives Cancelled. Yes then overwrites the copy, and the new file's device "Other" is
  // parsed.
  EXPECT_TRUE(Add_To_Catalog(folder, good, answer(TCatalogAnswer::Cancel)).Cancelled);
  TCatalogAdd yes = Add_To_Catalog(folder, good, answer(TCatalogAnswer::Yes));
  ASSERT_TRUE(yes.Device);
  EXPECT_EQ(yes.Device->fName, "Other");

  TCatalogAdd rejected = Add_To_Catalog(folder, bad, answer(TCatalogAnswer::Yes));
  EXPECT_FALSE(rejected.Device);
  ASSERT_TRUE(rejected.Parse_Error);
  // The parse error names the copy's path inside the catalog, not the source path, yet no copy of
  // it is left.
  EXPECT_EQ(rejected.Parse_Error->File, JoinPath(folder, "bad.icd"));
  EXPECT_FALSE(FileExists(JoinPath(folder, "bad.icd"))) << "no copy of a rejected file";

  // Yes with a rejected file keeps the copy that was there.
  source.Write("dev.icd", "broken");
  // A Yes whose new file fails to parse reports the error, and the previous copy still creates a
  // device.
  EXPECT_TRUE(Add_To_Catalog(folder, good, answer(TCatalogAnswer::Yes)).Parse_Error);
  EXPECT_TRUE(Create_IEC_Device(JoinPath(folder, "dev.icd")));
}

} // namespace
