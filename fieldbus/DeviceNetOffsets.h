// The DeviceNet byte offsets without any window: the slave records taken from the network file,
// the offsets of DNETM_DefOff.xml placed into them, the check of the output positions and the
// nested writer.
#pragma once

#include "app/XmlFile.h"
#include "platform/AtomicFile.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int DN_Array_Bytes = 1440; // positions 0 .. 1439 of the gateway's data array
constexpr std::string_view DN_No_Offset = "None";
constexpr int DN_Max_Slaves = 64; // rows of the network table

// One slave of the network file with the position and description of each of its bytes.
struct TSlave_DN {
  std::uint8_t ID = 0;
  std::uint16_t ByteIN = 0;
  std::uint16_t ByteOUT = 0;
  std::string ID_Text; // the ID as the slave list shows it; messages name the slave by it
  std::vector<std::string> SL_ByteIN, SL_ByteIN_M;
  std::vector<std::string> SL_ByteOUT, SL_ByteOUT_M;
};

// One row of the slave list: the network file's four attributes as they stand (a missing one empty).
struct TDN_Net_Row {
  std::string ID, NB_IN, NB_OUT, Mnemonic;
};

struct TDN_Network {
  TXmlFileState State = TXmlFileState::Missing;
  std::string Error;
  std::vector<TDN_Net_Row> Rows;
  std::vector<TSlave_DN> Slaves; // one per row, every byte "None" with no description
  int Invalid_Row = 0;           // first row (from 1) whose byte count is no number 0 .. 65535
  bool Overflow = false;         // the file held more slaves than the network table; the rest is left out
};

// The slaves of DNETM_Net.xml: the child elements of the root in order, as many as the network
// table holds. A count that is not a number 0 .. 65535 gives the slave no bytes of that kind.
TDN_Network Read_DN_Network(const TXmlFile& file);
TDN_Network Read_DN_Network_Text(std::string_view bytes);

// Places the offsets of DNETM_DefOff.xml into the slaves by position: the k-th Nodo_DNET belongs to
// slave k, the i-th row of its ByteIN or ByteOUT to byte i. Surplus elements are ignored; a missing
// element or attribute leaves those bytes at "None" with no description. Answers the file's state.
struct TDN_Offsets_Load {
  TXmlFileState State = TXmlFileState::Missing;
  std::string Error;
};
TDN_Offsets_Load Read_DN_Offsets(const TXmlFile& file, std::vector<TSlave_DN>& slaves);
TDN_Offsets_Load Read_DN_Offsets_Text(std::string_view bytes, std::vector<TSlave_DN>& slaves);

// One pair per array position: the slave (its index in the list) and the byte that took it; a byte
// of -1 marks a free position.
struct TByte_Offset_Owner {
  int Slave = -1;
  int Byte = -1;
};
using TCheck_Byte_Offset = std::array<TByte_Offset_Owner, DN_Array_Bytes>;

// Marks every position free.
void Reset_Array_Check(TCheck_Byte_Offset& check);

// The check of the output positions: no array position used by two output bytes, and none outside
// the array. Empty Text when the mapping may be saved. `check` is taken as it stands (reset it
// first) and holds the positions taken when the check ends.
struct TDN_Offset_Failure {
  int Text = 0; // 3921 (a position used twice) or 3927 (outside the array)
  std::size_t First_Slave = 0, Second_Slave = 0;
  int First_Byte = 0, Second_Byte = 0;
  std::string Message;
  explicit operator bool() const { return Text != 0; }
};
TDN_Offset_Failure Check_DN_Offsets(const std::vector<TSlave_DN>& slaves, TCheck_Byte_Offset& check);

// Define_Offset with one Nodo_DNET per slave, each with its ByteIN and ByteOUT rows.
std::string DN_Offsets_Text(const std::vector<TSlave_DN>& slaves);
TWriteResult Write_DN_Offsets(const std::vector<TSlave_DN>& slaves, const std::string& path);
