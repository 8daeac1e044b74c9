// The few elements of ParGen.xml that the BACnet, PROFIBUS and PROFINET units read. The
// communication-parameters form never writes them, so each may be missing; every one is read by
// name below the document element, whatever that element is called.
#pragma once

#include <string>
#include <string_view>

enum class TParGenFileState { Missing, Loaded, Unreadable };

// One element: its text, or that it is missing (an empty element is present with an empty text).
struct TParGenElement {
  bool Missing = true;
  std::string Text;

  // The whole number in the text (optional blanks and sign, decimal or "$"/"0x" hexadecimal);
  // `def` when the element is missing or its text is not such a number.
  int Number(int def) const;
  // The text, or `def` when the element is missing.
  std::string TextOr(std::string_view def) const;
};

struct TParGenElements {
  TParGenFileState State = TParGenFileState::Missing;
  std::string Error; // why an unreadable file could not be used

  TParGenElement BACnet_Master_Type;
  TParGenElement BACnet_Desc_Chars_Limit;
  TParGenElement BACnet_Type;
  TParGenElement BACnet_Ser_DEV_IDE;
  TParGenElement BACnet_DEV_IDE;
  TParGenElement PROFINET_NB_IN;
  TParGenElement PROFINET_NB_OUT;
  TParGenElement PROFINET_NAME_STA;
};

// Reads the file; a missing or unreadable file leaves every element missing.
TParGenElements Read_ParGen_Elements(const std::string& path);

// BACnet client addressing mode: 0 IPv4 addresses, 1 station numbers, any other value none.
struct TBACnetMasterType {
  int Mode = 0;
  bool Missing = true; // the file or the element is missing: the client window says so
};
TBACnetMasterType BACnet_Master_Type(const TParGenElements& pargen);

// "1" exactly: long object names, so fewer BACnet server objects fit.
bool BACnet_Long_Descriptions(const TParGenElements& pargen);

// The device object instance of the BACnet server: BACnet_Ser_DEV_IDE when BACnet_Type is 1,
// otherwise BACnet_DEV_IDE; empty when that element is missing.
std::string BACnet_Device_Instance(const TParGenElements& pargen);

// The whole number in BACnet_Type of the open configuration's ParGen.xml; 0 when the file or the
// element is missing or the text is not a number.
int Get_Type_BACnet();
