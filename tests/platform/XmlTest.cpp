/*
 * Tests of the XML layer: loading text from a string, from raw bytes and from a file, reading
 * elements and attributes through node handles, and writing a document back as text or to a file.
 * Every failing load is expected to return a false result with a non-empty message and to leave
 * the document without a root, even when it had one before. Several tests feed the same input
 * through LoadFromString, LoadFromBytes and LoadFromFile and expect the same verdict from each.
 * Files live in a temporary directory and are written with WriteFileAtomic or the directory
 * helper, so each case starts from its own file.
 */
#include "platform/Xml.h"

#include "platform/AtomicFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

TEST(XmlLoad, DamagedOrEmptyInputIsReportedAndLeavesAnEmptyDocument) {
  const char* cases[] = {
      "",                             // nothing
      "<Conf_Settings><lastproj>",    // cut short
      "<a></b>",                      // mismatched tags
      "<a x=\"1\" x=\"2\"/>",         // duplicate attribute
      "<a x=\"1\" y=\"2\" x=\"3\"/>", // duplicate attribute, not adjacent
      "<?xml version=\"1.0\"?>",      // declaration only
      "<!-- only a comment -->",      // no element
      "<a/><b/>",                     // two roots
      "plain text",                   //
  };
  for (const char* text : cases) {
    TXmlDocument doc;
    // A stale root with a child is set up first, so each case also checks that a failed load
    // clears what was there instead of keeping it.
    doc.CreateRoot("Old").AddChild("value", "stale");
    TXmlLoadResult result = doc.LoadFromString(text);
    EXPECT_FALSE(result) << text;
    EXPECT_FALSE(result.Error.empty()) << text;
    EXPECT_TRUE(doc.DocumentElement().IsNull()) << text;
    // An empty document saves as an empty string, with no declaration and no empty element.
    EXPECT_EQ(doc.SaveToString(), "") << text;
  }
}

// The first name repeated in document order is reported, whether the element holds a few
// attributes or very many, and whether the text comes from a string or a file.
TEST(XmlLoad, DuplicateAttributeNamesTheFirstRepeatedOne) {
  // Forty attributes a0 to a39, then repeats of a7 and a3: a7 comes first in the text and is the
  // expected report, although a3 sorts earlier by name.
  std::string many = "<r><row";
  for (int i = 0; i < 40; ++i)
    many += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
  many += " a7=\"x\" a3=\"y\"/></r>";
  // More names than are compared one by one: still the first repeat in order, not in name order.
  const auto hundred = [](std::string_view tail) {
    std::string s = "<r><row";
    for (int i = 0; i < 100; ++i)
      s += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    // The tail is appended before the closing "/>", so the extra attributes belong to the same row
    // element.
    return s.append(tail).append("/></r>");
  };
  // Each pair holds an input text and the exact message LoadFromString must give; the error from a
  // file only has to contain that message.
  const std::pair<std::string, std::string> cases[] = {
      {hundred(" a7=\"x\" a3=\"y\""), "Attribute \"a7\" appears twice in element \"row\""},
      {hundred(" a99=\"x\" a3=\"y\""), "Attribute \"a99\" appears twice in element \"row\""},
      {hundred(" b=\"x\" b=\"y\""), "Attribute \"b\" appears twice in element \"row\""},
      {"<r><row x=\"1\" y=\"2\" x=\"3\" y=\"4\"/></r>", "Attribute \"x\" appears twice in element \"row\""},
      {many, "Attribute \"a7\" appears twice in element \"row\""},
      {"<r a=\"1\"><s><t b=\"1\" c=\"2\" b=\"3\"/></s></r>",
       "Attribute \"b\" appears twice in element \"t\""},
  };
  TTempDir dir;
  for (const auto& [text, message] : cases) {
    TXmlDocument doc;
    EXPECT_EQ(doc.LoadFromString(text).Error, message) << text;
    // The same path is rewritten for every case.
    const std::string path = dir.File("dup.xml");
    ASSERT_TRUE(WriteFileAtomic(path, text).Ok);
    TXmlLoadResult fromFile = doc.LoadFromFile(path);
    EXPECT_FALSE(fromFile) << text;
    EXPECT_NE(fromFile.Error.find(message), std::string::npos) << fromFile.Error;
    // The document is still rootless after both failed loads.
    EXPECT_TRUE(doc.DocumentElement().IsNull()) << text;
  }
}

// A NUL byte inside the text: a file and the same text in memory get the same verdict (found by
// fuzzing: the file was read only up to the NUL and accepted).
TEST(XmlLoad, ANulByteIsJudgedAlikeFromAFileAndFromText) {
  // The strings are built with explicit lengths so the NUL bytes stay in the text: 9 characters, 7
  // NULs and 19 more make 35, and "<r>a", NUL and "b</r>" make 10.
  const std::string texts[] = {
      std::string("<Par_Gen/\0\0\0\0\0\0\0><Eth_C/></Par_Gen>", 35),
      std::string("<r>a\0b</r>", 10),
  };
  TTempDir dir;
  for (const std::string& text : texts) {
    TXmlDocument fromText, fromFile, fromBytes;
    // Whether the text is accepted is not fixed here; only that the file and the byte loader reach
    // the same verdict as the string loader.
    const bool textOk = fromText.LoadFromString(text).Ok;
    const std::string path = dir.File("nul.xml");
    ASSERT_TRUE(WriteFileAtomic(path, text).Ok);
    EXPECT_EQ(fromFile.LoadFromFile(path).Ok, textOk) << text.size();
    EXPECT_EQ(fromBytes.LoadFromBytes(text).Ok, textOk) << text.size();
  }
}

TEST(XmlLoad, ErrorNamesTheLine) {
  TXmlDocument doc;
  TXmlLoadResult result = doc.LoadFromString("<a>\n<b>\n</a>");
  ASSERT_FALSE(result);
  EXPECT_NE(result.Error.find("line 3"), std::string::npos) << result.Error;
  // The byte loader must report the same line as the string loader.
  result = doc.LoadFromBytes("<a>\n<b>\n</a>");
  ASSERT_FALSE(result);
  EXPECT_NE(result.Error.find("line 3"), std::string::npos) << result.Error;
}

TEST(XmlLoad, MissingFileIsAnErrorNamingIt) {
  TTempDir dir;
  TXmlDocument doc;
  TXmlLoadResult result = doc.LoadFromFile(dir.File("ParGen.xml"));
  EXPECT_FALSE(result);
  // The message must include the name of the file that could not be read.
  EXPECT_NE(result.Error.find("ParGen.xml"), std::string::npos);
}

// Declarations, comments, processing instructions, a doctype or a UTF-8 byte order mark before the
// root must all be passed over, and none of them may be taken as the document element.
TEST(XmlLoad, WhatStandsBeforeTheRootNeverHidesIt) {
  const char* cases[] = {
      "<Root><v>1</v></Root>",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Root><v>1</v></Root>",
      "<!-- SW_VERSION = 1.000 -->\n<Root><v>1</v></Root>",
      "<?xml version=\"1.0\"?><?style x?><!--c--><!DOCTYPE Root><Root><v>1</v></Root><!--after-->",
      "\xEF\xBB\xBF<Root><v>1</v></Root>",
  };
  for (const char* text : cases) {
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadFromString(text)) << text;
    EXPECT_EQ(doc.DocumentElement().Name(), "Root") << text;
    EXPECT_EQ(doc.DocumentElement().ChildText("v"), "1") << text;
  }
}

TEST(XmlNode, ChildrenTextsAndAttributesWithDefaults) {
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadFromString(R"(<T>
  <lastproj><projectname>  Plant &amp; Co  </projectname></lastproj>
  <empty/>
  <blank> </blank>
  <cdata><![CDATA[a<b & "c"]]></cdata>
  <rows>
    <row Enable="Y" NumByteX="9" NumByte="" />
    <other/>
    <row Enable="N"/>
  </rows>
</T>)"));
  TXmlNode root = doc.DocumentElement();
  // The entity is decoded, and the blanks around the value are kept.
  EXPECT_EQ(root.Child("lastproj").ChildText("projectname"), "  Plant & Co  ");
  EXPECT_EQ(root.ChildText("empty", "default"), ""); // present but empty is not missing
  EXPECT_EQ(root.ChildText("blank"), " ");           // a value of blanks survives
  EXPECT_EQ(root.ChildText("missing", "default"), "default");
  EXPECT_EQ(root.ChildText("cdata"), "a<b & \"c\""); // a CDATA section is text
  EXPECT_TRUE(root.Child("LastProj").IsNull());      // names are exact
  EXPECT_TRUE(root.Child("rows").IsNamed("rows"));
  for (std::string_view near : {"row", "rowss", "Rows", ""})
    EXPECT_FALSE(root.Child("rows").IsNamed(near)) << near;
  // Five element children: lastproj, empty, blank, cdata and rows; the whitespace text between
  // them is not counted.
  EXPECT_EQ(root.Children().size(), 5u);

  // Children with a name skips the other element, leaving the two rows.
  auto rows = root.Child("rows").Children("row");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Attribute("Enable"), "Y");
  EXPECT_TRUE(rows[0].HasAttribute("NumByte"));
  EXPECT_EQ(rows[0].Attribute("NumByte", "-1"), ""); // never the value of NumByteX
  EXPECT_FALSE(rows[1].HasAttribute("NumByte"));
  EXPECT_EQ(rows[1].Attribute("NumByte", "-1"), "-1");
  using TAttributes = std::vector<std::pair<std::string_view, std::string_view>>;
  // Attributes yields name and value pairs in the order the element holds them.
  EXPECT_EQ(rows[0].Attributes(), (TAttributes{{"Enable", "Y"}, {"NumByteX", "9"}, {"NumByte", ""}}))
      << "in document order";

  // Child on a null handle returns another null handle, so chained lookups need no checks between
  // steps.
  TXmlNode none = root.Child("nothing").Child("deeper"); // null handles answer "nothing"
  EXPECT_TRUE(none.IsNull());
  EXPECT_EQ(none.Text(), "");
  EXPECT_EQ(none.Attribute("a", "d"), "d");
  EXPECT_TRUE(none.Children().empty());
  EXPECT_TRUE(none.Attributes().empty());
  EXPECT_FALSE(none.IsNamed(""));
  // AddChild on a null handle creates nothing and returns a null handle.
  EXPECT_TRUE(none.AddChild("x").IsNull());
}

TEST(XmlNode, AttributeValuesTakesNamedAttributesInOnePassWhateverTheirOrder) {
  // Names of every length class the comparison treats apart, each next to a near miss.
  TXmlDocument doc;
  // The element holds names of 2, 4, 8 and 17 characters, with NumByteX standing just before
  // NumByte.
  ASSERT_TRUE(doc.LoadFromString(R"(<T><skip/>text<row ab="1" abcdefghijklmnopq="4" NumByteX="9" abcd="2" )"
                                 R"(abcdefgh="3" NumByte=""/><!-- c --><row/></T>)"));
  // FirstChildElement gives the skip element, and NextSiblingElement passes over the text node to
  // reach the first row.
  TXmlNode row = doc.DocumentElement().FirstChildElement().NextSiblingElement();
  ASSERT_EQ(row.Name(), "row");
  struct TCase {
    std::vector<std::string_view> Names;
    std::vector<std::string_view> Expected; // "-" where the slot keeps its default
    std::size_t Taken;
  };
  // The third case only has names that differ from real ones in the last character, plus "a",
  // which is a prefix of every name; none of them may match.
  const TCase cases[] = {
      {{"ab", "abcd", "abcdefgh", "abcdefghijklmnopq"}, {"1", "2", "3", "4"}, 4},
      {{"abcdefghijklmnopq", "abcdefgh", "abcd", "ab"}, {"4", "3", "2", "1"}, 4}, // reverse order
      {{"ac", "abce", "abcdefgi", "abcdefghijklmnopr", "a"}, {"-", "-", "-", "-", "-"}, 0},
      {{"NumByte", "Missing"}, {"", "-"}, 1}, // never the value of NumByteX; empty is a value
      {{}, {}, 0},
  };
  for (const TCase& c : cases) {
    // Slots are pre-filled with "-" so an untouched slot stays visible, and the return value
    // counts the slots that were filled.
    std::vector<std::string_view> values(c.Names.size(), "-");
    EXPECT_EQ(row.AttributeValues(c.Names, values), c.Taken);
    EXPECT_EQ(values, c.Expected);
  }

  // A document built in memory answers alike, and a null node takes nothing.
  TXmlDocument built;
  TXmlNode b = built.CreateRoot("row");
  b.SetAttribute("OnCMD", "N");
  b.SetAttribute("OnChange", "Y");
  std::vector<std::string_view> names{"OnChange", "OnCMD"}, values(2);
  EXPECT_EQ(b.AttributeValues(names, values), 2u);
  EXPECT_EQ(values, (std::vector<std::string_view>{"Y", "N"}));
  // A default-built node is null and fills no slot.
  EXPECT_EQ(TXmlNode().AttributeValues(names, values), 0u);

  // A value given after loading is read alike, and a short name at the end of the text is never
  // taken for a longer one.
  TXmlDocument edited;
  ASSERT_TRUE(edited.LoadFromString(R"(<r NumByte="2" a=""/>)"));
  TXmlNode e = edited.DocumentElement();
  // The value set after loading is longer than the loaded one, so it must be read from the edited
  // attribute, not from the loaded text.
  e.SetAttribute("NumByte", "a value longer than the one loaded");
  // "abcdefghijkl" is longer than any name present, and "a" is the last attribute in the text.
  std::vector<std::string_view> wanted{"abcdefghijkl", "NumByte", "a"}, got(3, "-");
  EXPECT_EQ(e.AttributeValues(wanted, got), 2u);
  EXPECT_EQ(got, (std::vector<std::string_view>{"-", "a value longer than the one loaded", ""}));
  // After the second row only a comment follows, so the second step past the first row finds no
  // element.
  EXPECT_TRUE(row.NextSiblingElement().NextSiblingElement().IsNull());
  EXPECT_TRUE(TXmlNode().FirstChildElement().IsNull());
}

TEST(XmlSave, NoDeclarationTabIndentationAndCommentAfterRoot) {
  TXmlDocument doc;
  TXmlNode root = doc.CreateRoot("LoRaWAN_SetAccess");
  TXmlNode uplink = root.AddChild("LoRaWAN_Uplink");
  TXmlNode row = uplink.AddChild("row");
  row.SetAttribute("Enable", "Y");
  row.SetAttribute("Name", "a<b & \"c\"");
  root.AddChild("Value", "äö");
  doc.AddCommentAfterRoot("SW_VERSION = 1.000");
  // No XML declaration, one tab per level, empty elements written as "<name ... />", special
  // characters in attributes written as entities, non-ASCII text written as it is, and the comment
  // on its own line after the root.
  EXPECT_EQ(doc.SaveToString(), "<LoRaWAN_SetAccess>\n"
                                "\t<LoRaWAN_Uplink>\n"
                                "\t\t<row Enable=\"Y\" Name=\"a&lt;b &amp; &quot;c&quot;\" />\n"
                                "\t</LoRaWAN_Uplink>\n"
                                "\t<Value>äö</Value>\n"
                                "</LoRaWAN_SetAccess>\n"
                                "<!--SW_VERSION = 1.000-->\n");
}

TEST(XmlSave, RoundTripThroughAFileKeepsEveryValue) {
  TTempDir dir;
  TXmlDocument doc;
  TXmlNode root = doc.CreateRoot("Conf_Settings");
  root.AddChild("lastproj").AddChild("projectname", " lead & trail ");
  root.AddChild("lastipadd").AddChild("ipaddress", "192.168.2.205");
  root.AddChild("empty");
  TXmlNode row = root.AddChild("row");
  row.SetAttribute("Text", "line1\nline2\ttab");
  // Setting the same name twice replaces the value instead of adding a second attribute, which the
  // loader would reject as a duplicate.
  row.SetAttribute("Text", "replaced\nvalue");
  // XML readers normalize line ends and whitespace in attribute values, so these characters can
  // only come back unchanged if the writer escapes them.
  row.SetAttribute("Ends", "cr\r lf\n tab\t crlf\r\n");
  root.AddChild("name", "A\rB");
  root.AddChild("lines", "\r\n\ttwo\n\r");
  doc.AddCommentAfterRoot("SW_VERSION = 1.000");
  std::string error;
  ASSERT_TRUE(doc.SaveToFile(dir.File("Velmaric.xml"), &error)) << error;

  TXmlDocument back;
  ASSERT_TRUE(back.LoadFromFile(dir.File("Velmaric.xml")));
  TXmlNode r = back.DocumentElement();
  EXPECT_EQ(r.Child("lastproj").ChildText("projectname"), " lead & trail ");
  EXPECT_EQ(r.Child("lastipadd").ChildText("ipaddress"), "192.168.2.205");
  EXPECT_EQ(r.ChildText("empty", "x"), "");
  EXPECT_EQ(r.Child("row").Attribute("Text"), "replaced\nvalue");
  EXPECT_EQ(r.Child("row").Attribute("Ends"), "cr\r lf\n tab\t crlf\r\n");
  EXPECT_EQ(r.ChildText("name"), "A\rB") << "a CR is no line end";
  EXPECT_EQ(r.ChildText("lines"), "\r\n\ttwo\n\r");
  // Saving the reloaded document gives the same text as the first, so nothing was added or lost on
  // the way.
  EXPECT_EQ(back.SaveToString(), doc.SaveToString());
}

TEST(XmlSave, FailureIsReportedAndTheOldFileStays) {
  TTempDir dir;
  dir.Write("t.xml", "<old/>");
  // The read-only file makes SaveToFile fail; the old contents must still be there afterwards.
  dir.SetReadOnly("t.xml", true);
  TXmlDocument doc;
  doc.CreateRoot("new");
  std::string error;
  EXPECT_FALSE(doc.SaveToFile(dir.File("t.xml"), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(dir.Read("t.xml"), "<old/>");
}

TEST(XmlLoad, FilesInOtherEncodingsAreReadAsText) {
  TTempDir dir;
  struct TCase {
    std::string Bytes;
    // Most cases expect the text in UTF-8 exactly as this source writes it.
    std::string Text = "Käse";
  };
  const TCase cases[] = {
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>K\xE4se</a>"},
      // The declaration decides even where the bytes would read as UTF-8.
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>K\xC3\xA4se</a>", "K\xC3\x83\xC2\xA4se"},
      {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>K\xE4se</a>"},
      {"<a>K\xE4se</a>"},                                                // not UTF-8, nothing declared
      {"<a>K\xC3\xA4se</a>"},                                            // UTF-8
      {"\xEF\xBB\xBF<a>K\xC3\xA4se</a>"},                                // UTF-8 with mark
      {std::string("\xFF\xFE<\0a\0>\0K\0\xE4\0s\0e\0<\0/\0a\0>\0", 24)}, // UTF-16LE
  };
  for (const auto& c : cases) {
    dir.Write("e.xml", c.Bytes);
    TXmlDocument doc, bytes;
    ASSERT_TRUE(doc.LoadFromFile(dir.File("e.xml"))) << c.Bytes;
    EXPECT_EQ(doc.DocumentElement().Text(), c.Text) << c.Bytes;
    // The same bytes from memory read alike.
    ASSERT_TRUE(bytes.LoadFromBytes(c.Bytes)) << c.Bytes;
    EXPECT_EQ(bytes.DocumentElement().Text(), c.Text) << c.Bytes;
  }
}

TEST(XmlDocument, SetTextReplacesAndMovesKeepADocument) {
  TXmlDocument doc;
  TXmlNode root = doc.CreateRoot("r");
  root.SetText("one");
  root.SetText("two");
  EXPECT_EQ(root.Text(), "two");
  root.SetText("");
  // After the empty SetText the element holds no text and is saved self-closed.
  EXPECT_EQ(doc.SaveToString(), "<r />\n");

  TXmlDocument moved = std::move(doc);
  EXPECT_EQ(moved.DocumentElement().Name(), "r");
  // The moved-from document has no root and can still take a new one.
  EXPECT_TRUE(doc.DocumentElement().IsNull()); // NOLINT: a moved-from document is empty and usable
  doc.CreateRoot("again");
  EXPECT_EQ(doc.DocumentElement().Name(), "again");
}

TEST(XmlLoad, DeepNestingNeitherCrashesNorHidesErrors) {
  auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
      text += "<n>";
    text += "<leaf a=\"1\"/>";
    for (int i = 0; i < depth; ++i)
      text += "</n>";
    return text;
  };
  // Nesting 200000 levels deep must load without exhausting the stack.
  std::string deep = nested(200000);
  TXmlDocument doc;
  EXPECT_TRUE(doc.LoadFromString(deep));
  // Cutting the last 4 characters removes one closing tag, so one element stays open and the load
  // must fail.
  EXPECT_FALSE(doc.LoadFromString(deep.substr(0, deep.size() - 4)));
  // Saving is checked on a tree only 1000 levels deep.
  ASSERT_TRUE(doc.LoadFromString(nested(1000)));
  EXPECT_FALSE(doc.SaveToString().empty());
}
