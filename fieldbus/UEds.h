// The CANopen electronic data sheet (EDS, CiA 306) with which a CANopen master learns the gateway:
// its fixed communication objects, one receive or transmit PDO per row of the PDO table file, and
// one manufacturer object per index of the SDO server table file, both as last saved.
#pragma once

#include "app/DescriptionFile.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr char EDS_File_Name[] = "NMEA_Send_Frames_CANopen.eds";
inline constexpr char EDS_Description[] = "NMEA_Send_Frames / CANopen - Converter";
inline constexpr char EDS_Product_Number[] = "Q61";
inline constexpr char EDS_Order_Code[] = "HDZ9K61";
// PDOs per direction: the size of each half of the table and of each name table.
constexpr int EDS_Max_PDO = 30;

struct PDO_Entry {
  std::int32_t COB_ID = 0;
  std::int32_t Dimension = 0; // data bytes, 1 to 8
};

struct SDO_Sub_Type {
  std::uint8_t Sub = 0;
  std::uint8_t Quantity = 0; // bytes of the value: 1, 2, else four
  bool Readonly = false;     // from the read section
  std::string Mnemonic;      // always empty
  int Row = 0;               // row of its section, from 1, to name it in a refusal
};

struct SDO_Index {
  std::uint16_t Index = 0;
  std::vector<SDO_Sub_Type> Sub_Indexs;
};

// What one run reads from the two table files.
struct TEds_Data {
  // 0 .. 29 receive PDOs, 30 .. 59 transmit PDOs, in file order.
  std::array<PDO_Entry, 2 * EDS_Max_PDO> PDO_Table{};
  std::int32_t NrOfRXPDO = 0;
  std::int32_t NrOfTXPDO = 0;
  // In the order of the first row naming each index.
  std::vector<SDO_Index> SDO_Indexes;
};

// The creation stamp: "mm-dd-yyyy" and the 12-hour "hh:mmAM" / "hh:mmPM".
struct TEds_Stamp {
  std::string Date;
  std::string Time;
};
TEds_Stamp EDS_Stamp(double localDateTime);

// Readers of the two table files: a missing file or section gives nothing of that kind; an
// unreadable file or a value the data sheet cannot carry refuses, naming what. `file` names the
// file in those messages.
TDescriptionResult Read_PDO_File(TEds_Data& data, const std::string& path);
TDescriptionResult Read_SDO_Server_File(TEds_Data& data, const std::string& path);
TDescriptionResult Read_PDO_Text(TEds_Data& data, std::string_view bytes, std::string_view file);
TDescriptionResult Read_SDO_Server_Text(TEds_Data& data, std::string_view bytes, std::string_view file);

// Position of the record of that index in the list, or -1.
int Find_SDO_Index(const std::vector<SDO_Index>& indexes, std::int32_t Index);
// Each record's sub-entries by `Sub`, equal ones keeping their order (read before write).
void Sort_SDO_Sub_Indexs(std::vector<SDO_Index>& indexes);

// Upper-case hexadecimal digits, zero-padded to at least `digits`, without prefix.
std::string EDS_Hex(std::uint32_t value, int digits);

// The whole data sheet, every line ending in CR LF.
std::string EDS_Text(const TEds_Data& data, const TEds_Stamp& stamp);

// Reads the configuration's PDO and SDO server files, stamps with the program's clock and writes the
// data sheet whole to FileName; nothing is written unless it all succeeds.
TDescriptionResult Create_EDS_File(const std::string& FileName);

// The main window's EDS step: the save dialog in the configuration's folder, then the writer; a
// refusal or failure is shown in an error box.
void Build_EDS_File();
