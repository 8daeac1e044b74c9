/*
 * Reads a fixed set of child elements of ParGen.xml's root into TParGenElements and derives BACnet
 * settings from them. Read_ParGen_Elements loads the file once and fills every element. The
 * helpers below only look at that result, except Get_Type_BACnet, which reads the file again on
 * each call.
 */
#include "building_industrial/ParGenElements.h"

#include "app/UComon.h"
#include "platform/Files.h"
#include "platform/StrToInt.h"
#include "platform/Xml.h"

int TParGenElement::Number(int def) const {
  int value = 0;
  return !Missing && TryStrToInt(Text, value) ? value : def;
}

std::string TParGenElement::TextOr(std::string_view def) const {
  return Missing ? std::string(def) : Text;
}

namespace {

void Read(const TXmlNode& root, std::string_view name, TParGenElement& element) {
  const TXmlNode node = root.Child(name);
  element.Missing = !node;
  element.Text = node ? node.Text() : std::string();
}

} // namespace

TParGenElements Read_ParGen_Elements(const std::string& path) {
  TParGenElements out;
  // No path or no file leaves State Missing and every element missing, with no error text.
  if (path.empty() || !FileExists(path)) return out;
  TXmlDocument doc;
  const TXmlLoadResult loaded = doc.LoadFromFile(path);
  const TXmlNode root = loaded ? doc.DocumentElement() : TXmlNode();
  if (!root) {
    out.State = TParGenFileState::Unreadable;
    // A file that loads but has no root gets a message naming the path; a failed load passes on
    // the loader's error.
    out.Error = loaded ? "\"" + path + "\": no root element" : loaded.Error;
    return out;
  }
  out.State = TParGenFileState::Loaded;
  Read(root, "BACnet_Master_Type", out.BACnet_Master_Type);
  Read(root, "BACnet_Desc_Chars_Limit", out.BACnet_Desc_Chars_Limit);
  Read(root, "BACnet_Type", out.BACnet_Type);
  Read(root, "BACnet_Ser_DEV_IDE", out.BACnet_Ser_DEV_IDE);
  Read(root, "BACnet_DEV_IDE", out.BACnet_DEV_IDE);
  Read(root, "PROFINET_NB_IN", out.PROFINET_NB_IN);
  Read(root, "PROFINET_NB_OUT", out.PROFINET_NB_OUT);
  Read(root, "PROFINET_NAME_STA", out.PROFINET_NAME_STA);
  return out;
}

TBACnetMasterType BACnet_Master_Type(const TParGenElements& pargen) {
  return {pargen.BACnet_Master_Type.Number(0), pargen.BACnet_Master_Type.Missing};
}

bool BACnet_Long_Descriptions(const TParGenElements& pargen) {
  return !pargen.BACnet_Desc_Chars_Limit.Missing && pargen.BACnet_Desc_Chars_Limit.Text == "1";
}

std::string BACnet_Device_Instance(const TParGenElements& pargen) {
  // A BACnet_Type that is missing or not a number counts as 0 and picks BACnet_DEV_IDE.
  return pargen.BACnet_Type.Number(0) == 1 ? pargen.BACnet_Ser_DEV_IDE.Text : pargen.BACnet_DEV_IDE.Text;
}

int Get_Type_BACnet() {
  return Read_ParGen_Elements(FileName_ParGen).BACnet_Type.Number(0);
}
