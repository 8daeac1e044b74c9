/*
 * Builds an SNMP MIB module text from the two tables in SNMP_Trap.xml. MIB_Variables_Of reads each
 * table's enabled rows into parallel vectors. MIB_Refusal checks that every description can serve
 * as an object name the module does not already use. MIB_Lines then writes the module: read
 * variables under bufferinval, write variables under bufferoutval, and one notification per read
 * variable. MIB_Bytes encodes those lines for a file. Call MIB_Refusal first, because MIB_Lines
 * writes descriptions as names without checking them.
 */
#include "energy_it/SnmpMib.h"

#include "platform/SysUtils.h"
#include "platform/TextCodec.h"

#include <set>

namespace {

// The text between an object's name and its quoted description. Reads are read-only and writes
// read-write, and Is_Int picks INTEGER or OCTET STRING.
constexpr const char* Int_Read =
    " OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current DESCRIPTION ";
constexpr const char* Str_Read =
    " OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION ";
constexpr const char* Int_Write =
    " OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-write STATUS current DESCRIPTION ";
constexpr const char* Str_Write =
    " OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current DESCRIPTION ";

void Read_Table(const TXmlNode& Section, TMIB_Table& Table) {
  int row = 0;
  for (TXmlNode node = Section.FirstChildElement(); node; node = node.NextSiblingElement()) {
    // Counted before the enable test, so Rows hold each variable's position among all the
    // section's elements, from 1.
    ++row;
    // Only rows whose Enable matches Y under SameText become variables. The three vectors grow
    // together and share indices.
    if (!SameText(node.Attribute("Enable"), "Y")) continue;
    Table.Descriptions.push_back(node.Attribute("Description"));
    Table.Is_Int.push_back(SameText(node.Attribute("Type"), "INT"));
    Table.Rows.push_back(row);
  }
}

std::string Name_Of(const TMIB_Table& Table, std::size_t i, std::string_view Unnamed) {
  // An empty description gets Unnamed plus the variable's 1-based index among enabled variables,
  // e.g. "bufferinval2" for the second read variable.
  return Table.Descriptions[i].empty() ? std::string(Unnamed) + std::to_string(i + 1) : Table.Descriptions[i];
}

bool Is_Identifier(std::string_view Name) {
  // Accepts 1 to 64 ASCII letters and digits that start with a lower-case letter: "temp1" passes,
  // while "Temp" and "my_var" do not.
  if (Name.empty() || Name.size() > 64 || Name[0] < 'a' || Name[0] > 'z') return false;
  for (char c : Name)
    if (!(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9')) return false;
  return true;
}

std::string Quoted(std::string_view Text) {
  return "\"" + std::string(Text) + "\"";
}

} // namespace

TMIB_Variables MIB_Variables_Of(const TXmlNode& Root) {
  TMIB_Variables vars;
  Read_Table(Root.Child("SNMP_Trap_Read"), vars.Read);
  Read_Table(Root.Child("SNMP_Trap_Write"), vars.Write);
  return vars;
}

std::string MIB_Refusal(const TMIB_Variables& Vars, std::string_view Read_Caption,
                        std::string_view Write_Caption) {
  // Every name the module gives without a description, fixed or numbered.
  std::set<std::string, std::less<>> taken{"identity", "ormida",      "gateway",    "application",
                                           "data",     "hellostring", "countin",    "countout",
                                           "bufferin", "bufferinval", "bufferout",  "bufferoutval",
                                           "traps",    "trapsval",    "enterprises"};
  for (int n = 1; n <= 8; ++n) {
    taken.insert("bufferinblk" + std::to_string(n));
    taken.insert("bufferoutblk" + std::to_string(n));
  }
  for (std::size_t i = 0; i < Vars.Read.Descriptions.size(); ++i) {
    // Each read variable also gets a notification named trapvalK, so those names are taken even
    // when the variable has a description.
    taken.insert("trapval" + std::to_string(i + 1));
    if (Vars.Read.Descriptions[i].empty()) taken.insert(Name_Of(Vars.Read, i, "bufferinval"));
  }
  // Default names are added before any check, so a description equal to another variable's
  // default, such as bufferoutval3, is still refused.
  for (std::size_t i = 0; i < Vars.Write.Descriptions.size(); ++i)
    if (Vars.Write.Descriptions[i].empty()) taken.insert(Name_Of(Vars.Write, i, "bufferoutval"));

  for (const auto& [table, caption] :
       {std::pair{&Vars.Read, Read_Caption}, std::pair{&Vars.Write, Write_Caption}}) {
    for (std::size_t i = 0; i < table->Descriptions.size(); ++i) {
      const std::string& name = table->Descriptions[i];
      if (name.empty()) continue;
      // insert fails on a name already taken, so a description repeated in either table is refused
      // too; reads are checked first. Only the first failure is reported. For example, a read
      // description "data" on file row 3 gives the read caption followed by 3: "data".
      if (!Is_Identifier(name) || !taken.insert(name).second)
        return std::string(caption) + " " + std::to_string(table->Rows[i]) + ": " + Quoted(name);
    }
  }
  return {};
}

std::vector<std::string> MIB_Lines(const TMIB_Variables& Vars, const TMIB_Maker& Maker) {
  std::vector<std::string> l;
  // Each read variable gives an object line and a notification line, and each write variable gives
  // one line; 64 leaves room for the fixed lines.
  l.reserve(64 + 2 * Vars.Read.Descriptions.size() + Vars.Write.Descriptions.size());
  // The CONTACT-INFO string opens on Address_1 and closes after Contact_Domain, so the four maker
  // lines form one quoted text.
  l.insert(l.end(), {
                        "GATEWAY DEFINITIONS ::= BEGIN",
                        "IMPORTS",
                        "       MODULE-IDENTITY,OBJECT-TYPE,NOTIFICATION-TYPE,",
                        "         enterprises",
                        "         FROM SNMPv2-SMI;",
                        "",
                        "identity MODULE-IDENTITY",
                        "    LAST-UPDATED \"201701310000Z\"",
                        "    ORGANIZATION " + Quoted(Maker.Organisation),
                        "    CONTACT-INFO",
                        "\t \"" + Maker.Address_1,
                        "    " + Maker.Address_2,
                        "    " + Maker.Country,
                        "    email:    " + Maker.Contact_Domain + "\"",
                        "    DESCRIPTION",
                        "\t\"MIB objects for agent module \"",
                        "    REVISION     \"201701310000Z\"",
                        "    DESCRIPTION",
                        "\t\"Corrected notification \"",
                        "    REVISION     \"200202060000Z\"",
                        "    DESCRIPTION",
                        "\t\"First draft\"",
                        "    ::= { ormida 2 }",
                        "ormida          OBJECT IDENTIFIER ::= { enterprises 58217 }",
                        "gateway OBJECT IDENTIFIER::= { ormida 1 }",
                        "application OBJECT IDENTIFIER::= { gateway 1 }",
                        "data OBJECT IDENTIFIER::= { application 1 }",
                        "hellostring OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only  STATUS current  "
                        "DESCRIPTION \"\" ::= { data 1}",
                        "countin  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-only  STATUS current  "
                        "DESCRIPTION \"\" ::= { data 2}",
                        "countout  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-write STATUS current  "
                        "DESCRIPTION \"\" ::= { data 3}",
                        "bufferin OBJECT IDENTIFIER::= { data 4 }",
                    });
  for (int n = 1; n <= 8; ++n) {
    const std::string k = std::to_string(n);
    // Eight fixed string blocks sit under bufferin, numbered 1 to 8, and bufferinval then takes
    // node 9 beside them.
    l.push_back("bufferinblk" + k + Str_Read + "\"data block n." + k + "\" ::= { bufferin " + k + " }");
  }
  l.push_back(" bufferinval OBJECT IDENTIFIER::= { bufferin 9 }");
  const TMIB_Table& r = Vars.Read;
  // Variable i becomes sub-identifier i + 1 in enabled order, so enabling or disabling a row
  // renumbers every later variable's object.
  for (std::size_t i = 0; i < r.Descriptions.size(); ++i)
    l.push_back(Name_Of(r, i, "bufferinval") + std::string(r.Is_Int[i] ? Int_Read : Str_Read) +
                Quoted(r.Descriptions[i]) + " ::= { bufferinval " + std::to_string(i + 1) + " }");
  l.push_back("bufferout OBJECT IDENTIFIER::= { data 5 }");
  for (int n = 1; n <= 8; ++n) {
    const std::string k = std::to_string(n);
    l.push_back("bufferoutblk" + k + Str_Write + "\"data block n." + k + "\" ::= { bufferout " + k + " }");
  }
  l.push_back(" bufferoutval OBJECT IDENTIFIER::= { bufferout 9 }");
  const TMIB_Table& w = Vars.Write;
  for (std::size_t i = 0; i < w.Descriptions.size(); ++i)
    l.push_back(Name_Of(w, i, "bufferoutval") + std::string(w.Is_Int[i] ? Int_Write : Str_Write) +
                Quoted(w.Descriptions[i]) + " ::= { bufferoutval " + std::to_string(i + 1) + " }");
  l.push_back("traps OBJECT IDENTIFIER::= { application 2 }");
  l.push_back(" trapsval OBJECT IDENTIFIER::= { traps 1 }");
  // A notification names the object it carries; it has no syntax or access of its own.
  for (std::size_t i = 0; i < r.Descriptions.size(); ++i) {
    const std::string k = std::to_string(i + 1);
    // trapvalK carries the K-th read object under trapsval K, named exactly as Name_Of named its
    // object line.
    l.push_back("trapval" + k + " NOTIFICATION-TYPE OBJECTS { " + Name_Of(r, i, "bufferinval") +
                " } STATUS current DESCRIPTION " + Quoted(r.Descriptions[i]) + " ::= { trapsval " + k + " }");
  }
  l.push_back("END");
  return l;
}

std::string MIB_Bytes(const std::vector<std::string>& Lines) {
  std::string text;
  for (const std::string& line : Lines) {
    // Each line is converted on its own and ended with CR LF, so the last line is ended too.
    text += Utf8ToWindows1252(line);
    text += "\r\n";
  }
  return text;
}
