/*
 * Holds the shell's built-in English texts as static tables, one for each window or shared block.
 * Each entry pairs a text number with its wording, and each function returns its table as a
 * TTextBlock. Numbers that have a named constant use it, so entries such as 31..34, 86..94 and 322
 * follow the header. Folder_Not_Created_Text fills text 88 for callers that also have a system
 * reason.
 */
#include "app/ShellTexts.h"

#include "app/ULanguage.h"
#include "platform/Format.h"

TTextBlock MainWindowTexts() {
  // The table is static, so it outlives the call; numbers 28, 29 and 36..83 have no text here, and
  // adjacent literals join into one text, as text 94 shows.
  static constexpr TDefaultText Texts[] = {
      {0, "Begin"},
      {1, "Step 1"},
      {2, "Step 2"},
      {3, "Step 3"},
      {4, "Step 4"},
      {5, "Step 5"},
      {6, "Step 6"},
      {7, "Step 7"},
      {8, "Step 8"},
      {9, "None Configuration Opened "},
      {10, "Use Step1 to open or create new configuration"},
      {11, "Opened Configuration of the Converter : "},
      {12, "Information"},
      {13, "Options"},
      {14, "Close Configurator"},
      {15, "New Configuration"},
      {16, "Open Configuration"},
      {17, "Update Device UDP"},
      {18, "Error! Project not Valid"},
      {19, "New Version Available. Click Here for more Details"},
      {20, "Set Communication"},
      {21, "Set LoRaWAN Access"},
      {22, "Create a new configuration for the device"},
      {23, "Open an exists configuration"},
      {24, "Set the main parameters of Protocols"},
      {25, "Set the Rules in Uplink and Downlink for LoRaWAN"},
      {26, "Update the actual Firmware and/or Configuration in the device"},
      {27, "Set BACnet Access"},
      {30, "Error in configuration, Num. Byte not conformed with Max Payload Size"},
      {Text_MBus_Caption, "Set M-Bus Network"},
      {Text_MBus_Hint, "Set the Meters of the M-Bus Network and the Data read from them"},
      {Text_ScanDecode_Caption, "Scan & Decode M-Bus"},
      {Text_ScanDecode_Hint, "Scan the M-Bus Network and Decode the Data of the Meters found"},
      {35, "M_Bus network configuration already exists for this configuration. Do you want to continue?"},
      {84, "SNMP MIB"},
      {85, "Create the SNMP MIB for Actual Configuration"},
      {Text_Settings_Not_Saved, "Error! Settings not saved"},
      {Text_Images_Not_Built, "Error!! The device images are not built: %s"},
      {Text_Folder_Not_Created, "Error!! The folder %s cannot be created"},
      {Text_File_Not_Written, "Error!! The file %s cannot be written: %s"},
      {Text_Configuration_Unreadable, "Error!! The configuration cannot be read: %s"},
      {Text_Configuration_Missing, "Error!! The folder of the configuration is missing: %s"},
      {Text_Description_Not_Written, "Error!! The description file is not written: %s"},
      {Text_Replace_File, "The file %s already exists. Do you want to replace it?"},
      {Text_LoRaWAN_Keys_Zero, "Warning!! These LoRaWAN keys are all zero: %s. The device cannot reach the "
                               "network with them. Do you want to build the device images anyway?"},
  };
  return Texts;
}

TTextBlock NewProjectTexts() {
  // Eleven texts, 100..110, with no gap; 105 and 107 differ only in the case of one letter.
  static constexpr TDefaultText Texts[] = {
      {100, "Create New Configuration"},
      {101, "Create New Configuration"},
      {102, "Name of the new Configuration"},
      {103, "OK"},
      {104, "Cancel"},
      {105, "Error! Name project is not valid"},
      {106, "Error! Name project is not valid because directory already exists"},
      {107, "Error! Name Project is not valid"},
      {108, "Insert here the name of new configuration"},
      {109, "Confirm the Name of new Configuration"},
      {110, "Cancel the New Configuration"},
  };
  return Texts;
}

TTextBlock OpenConfTexts() {
  // Eight texts, 200..207, with no gap.
  static constexpr TDefaultText Texts[] = {
      {200, "Open Configuration"},
      {201, "Open an Existing Configuration"},
      {202, "List of Avaliable Configurations"},
      {203, "OK"},
      {204, "Cancel"},
      {205, "Select from this list the configuration to open"},
      {206, "Open the Selected Configuration"},
      {207, "Cancel open of Configuration"},
  };
  return Texts;
}

TTextBlock SoftOptionsTexts() {
  // Numbers 300..321 are written as literals; only 322 comes from Text_Update_Check_Failed, so
  // changing that constant moves this entry with it.
  static constexpr TDefaultText Texts[] = {
      {300, "Software Options"},
      {301, "Software Options"},
      {302, "Language"},
      {303, "Connection Options"},
      {304, "Selected Language : "},
      {305, "Page "},
      {306, " / "},
      {307, "Previous"},
      {308, "Next"},
      {309, "Enable Internet Connection"},
      {310, "Check Software Update at Start of Program"},
      {311, "Check Available Update"},
      {312, "OK"},
      {313, "Cancel"},
      {314, "New Version Available. Click Here for more Details"},
      {315, "No Update Available"},
      {316, "Do you want to change the Language from "},
      {317, " to "},
      {318, "?"},
      {319, "Software Settings"},
      {320, "Jump into next field in the tables by pressing the Enter Key"},
      {321, "Enable Auto Size of Table Columns by Double Click"},
      {Text_Update_Check_Failed, "Update Check not Possible. Check the Internet Connection"},
  };
  return Texts;
}

TTextBlock RowRoutineTexts() {
  // There is no text for 1103 or 1104; 1100..1102 are the paste texts the row routines name, and
  // 1106..1113 match the header's constants.
  static constexpr TDefaultText Texts[] = {
      {1100, "Row Already used. Do you want to overwrite the values?"},
      {1101, "Error in the Copy values!!! Copy a valid row before Paste it"},
      {1102, "Error!!! Copy a valid row before Paste it"},
      {1105, "File already exists. Do you want to overwrite?"},
      {1106, "Error!!! The table is full. Delete a row before Insert a new one"},
      {1107, "Error!!! The file %s cannot be read: %s"},
      {1108, "Warning!! The file %s holds more rows than the table can show (%d). The others are not saved"},
      {1109,
       "Warning!! The file %s lacks values the table needs (first in row %d: %s). They are shown empty"},
      {1110, "Error!!! The file %s cannot be written: %s"},
      {1111, "Error!! Row %d is empty, but rows below it hold values. Fill it or delete it"},
      {1112, "Error!! Row %d has values but no %s. Fill it or delete it"},
      {1113, "The file %s could not be read when this window opened. Replace it with what the window shows?"},
  };
  return Texts;
}

// Builds the message without showing it; the caller decides where it goes.
std::string Folder_Not_Created_Text(const std::string& folder, const std::string& reason) {
  // The folder is quoted before it fills the %s of text 88, as the file messages quote their
  // files.
  std::string text = Format(Lang_Text(Text_Folder_Not_Created), {"\"" + folder + "\""});
  // An empty reason leaves the text as it is; e.g. folder out with reason denied gives: Error!!
  // The folder "out" cannot be created (denied).
  if (!reason.empty()) text += " (" + reason + ")";
  return text;
}
