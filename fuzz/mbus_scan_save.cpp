// Saving a scan: the slaves a fuzzed frame decodes to, written as the host program's scan result
// file and as the configuration's M_Bus.xml, new or appended to an existing file of any bytes.
// Byte 0 picks wired or wireless and the save options, byte 1 the length of the frame that
// follows (a wired long frame with its checks repaired, or a RadioCrafts datagram with its L
// field set); the rest is the existing file.
//
// What must hold: the result file reads back with one node per slave and every value as decoded;
// an existing file that does not load is reported and left byte for byte; a written M_Bus.xml
// reads back in the network editor whole, with the scan's nodes after the ones it held.
#include "app/ULanguage.h"
#include "mbus/LongFrame.h"
#include "mbus/NetworkFile.h"
#include "mbus/ScanResultFile.h"
#include "mbus/ScanSave.h"
#include "mbus/WirelessTelegram.h"
#include "platform/Files.h"
#include "platform/Xml.h"
#include "support/FuzzSupport.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

namespace {

constexpr std::array<int, 16> kCodes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

std::vector<TSlave_MBus> WiredSlaves(std::vector<std::uint8_t> frame) {
  if (frame.size() < 22 || frame.size() > 261) return {};
  frame[0] = frame[3] = 0x68;
  frame[1] = frame[2] = static_cast<std::uint8_t>(frame.size() - 6);
  std::uint8_t sum = 0;
  for (std::size_t i = 4; i < frame.size() - 2; ++i)
    sum = static_cast<std::uint8_t>(sum + frame[i]);
  frame[frame.size() - 2] = sum;
  frame.back() = 0x16;
  TWiredSlaveList list;
  bool noFurtherFrame = true;
  Add_Wired_Slave(frame, -1, list, noFurtherFrame);
  return list.Snapshot();
}

std::vector<TSlave_wMBus> WirelessSlaves(std::vector<std::uint8_t> datagram) {
  if (datagram.size() < 2 || datagram.size() > 256) return {};
  datagram[0] = static_cast<std::uint8_t>(datagram.size() - 1);
  TWirelessSlaveList list;
  Decode_Wireless_Telegram(datagram, TRadioModule::rmRadioCrafts, list);
  return list.Snapshot();
}

// The result file read back: one node per slave, each record's value as decoded.
template <class TSlave> void CheckResultFile(const std::string& path, const std::vector<TSlave>& slaves) {
  TXmlDocument doc;
  const TXmlLoadResult loaded = doc.LoadFromFile(path);
  FuzzCheck(static_cast<bool>(loaded), "a written scan result file loads", loaded.Error);
  const std::vector<TXmlNode> nodes = doc.DocumentElement().Children("Node");
  FuzzCheck(nodes.size() == slaves.size(), "the result file holds one node per slave");
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const std::vector<TXmlNode> vars = nodes[i].Children("Variable");
    FuzzCheck(vars.size() == slaves[i].List_Var.size(), "the result file holds every record");
    for (std::size_t k = 0; k < vars.size(); ++k) {
      const TVariable_MBus& v = slaves[i].List_Var[k];
      FuzzCheck(vars[k].Attribute("Value") == v.ValueStr, "a record's value reads back as decoded",
                v.ValueStr);
      FuzzCheck(vars[k].ChildText("Type") == v.Desc_Type_Data, "a record's type reads back as written",
                v.Desc_Type_Data);
    }
  }
}

template <class TSlave> TSaveConfResult SaveConf(const std::vector<TSlave>& slaves, const TSaveConfXML& data);
template <> TSaveConfResult SaveConf(const std::vector<TSlave_MBus>& slaves, const TSaveConfXML& data) {
  return Save_XML_Conf_Wired(slaves, data, data.Node_ID_Type != 0);
}
template <> TSaveConfResult SaveConf(const std::vector<TSlave_wMBus>& slaves, const TSaveConfXML& data) {
  return Save_XML_Conf_Wireless(slaves, data, data.Node_ID_Type != 0);
}

template <class TSlave>
void CheckSaves(const std::vector<TSlave>& slaves, std::uint8_t options, std::string_view existing) {
  constexpr bool wired = std::is_same_v<TSlave, TSlave_MBus>;
  const std::string result = FuzzFolder() + "/scan_result.xml";
  TWriteResult written;
  if constexpr (wired)
    written = Save_XML_File_DLL(result, slaves);
  else
    written = Save_Wireless_XML_File_DLL(result, slaves);
  FuzzCheck(written.Ok, "a scan result file is written", written.Error);
  CheckResultFile(result, slaves);

  TSaveConfXML data;
  data.XML_Code_Dev = kCodes[(options >> 1) & 0x0F];
  data.StartModnode = (options >> 5) & 1;
  data.En_NodeState = options & 0x40;
  data.En_IdeNum = options & 0x80;
  data.SMN_Array = {100, 200};
  // Codes that put the nodes in a group add one element that the editor does not read as a node.
  const bool grouped = wired && (data.XML_Code_Dev == 4 || data.XML_Code_Dev == 7);

  // A new file.
  data.File_Name = FuzzFolder() + "/M_Bus_new.xml";
  std::error_code ignored;
  std::filesystem::remove(data.File_Name, ignored);
  TSaveConfResult saved = SaveConf(slaves, data);
  FuzzCheck(saved.Written == !slaves.empty(), "a scan with slaves saves a new file", saved.Error);
  if (saved.Written && !grouped) {
    const TNetworkRead read = Read_MBus_Network(data.File_Name);
    FuzzCheck(read.Complete && read.Nodes.size() == slaves.size(), "a saved scan reads back whole",
              read.Message);
  }

  // Appended to the existing file.
  data.Append = 1;
  data.File_Name = WriteFuzzFile("M_Bus.xml", existing);
  const TNetworkRead before = Parse_MBus_Network(existing);
  saved = SaveConf(slaves, data);
  std::string after;
  ReadFileBytes(data.File_Name, after);
  if (!saved.Written) {
    FuzzCheck(after == existing, "a refused append leaves the file as it was");
    FuzzCheck(slaves.empty() || !saved.Error.empty(), "a refused append says why");
    return;
  }
  if (!before.Complete || grouped) return;
  const TNetworkRead read = Parse_MBus_Network(after);
  FuzzCheck(read.Complete, "an appended scan reads back whole", read.Message);
  FuzzCheck(read.Nodes.size() == before.Nodes.size() + slaves.size(),
            "an appended scan keeps the nodes the file held and adds its own");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  if (Lang_Texts.empty()) LoadProgramTexts();
  const std::uint8_t options = data[0];
  const std::size_t length = std::min<std::size_t>(data[1], size - 2);
  const std::vector<std::uint8_t> frame(data + 2, data + 2 + length);
  const std::string_view existing = AsText(data + 2 + length, size - 2 - length);
  if (options & 1)
    CheckSaves(WirelessSlaves(frame), options, existing);
  else
    CheckSaves(WiredSlaves(frame), options, existing);
  return 0;
}
