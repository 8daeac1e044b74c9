// The DeviceNet byte offsets: the input up to its first NUL is the network file, the rest the
// offset file. Every byte of every slave reads, the check never looks past the array, and what is
// written reads back the same.
#include "app/TableFile.h"
#include "fieldbus/DeviceNetLayouts.h"
#include "fieldbus/DeviceNetOffsets.h"
#include "platform/SysUtils.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool texts = (LoadProgramTexts(), true);
  (void)texts;
  const std::string_view input = AsText(data, size);
  const std::size_t cut = input.find('\0');
  const std::string_view network = input.substr(0, cut);
  const std::string_view offsets = cut == std::string_view::npos ? std::string_view{} : input.substr(cut + 1);

  // Tens of thousands of bytes per slave are valid but only slow the search down.
  const TTableLoad table = Read_Table_Text(DNETM_Net_Layout, network);
  std::int64_t bytes = 0;
  for (const TTableSection& s : table.Data.Sections)
    for (int i = 0; i < s.Rows(); ++i)
      bytes += std::max(0, StrToInt(s.Cell(i, DNet_Col_NB_IN))) +
               std::max(0, StrToInt(s.Cell(i, DNet_Col_NB_OUT)));
  if (bytes > 20000) return 0;

  TDN_Network net = Read_DN_Network_Text(network);
  if (net.State == TXmlFileState::Unreadable) FuzzCheck(!net.Error.empty(), "an unreadable network says why");
  FuzzCheck(net.Slaves.size() <= DN_Max_Slaves && net.Slaves.size() == net.Rows.size(), "one slave per row");
  const TDN_Offsets_Load load = Read_DN_Offsets_Text(offsets, net.Slaves);
  if (load.State == TXmlFileState::Unreadable)
    FuzzCheck(!load.Error.empty(), "an unreadable offset file says why");
  for (const TSlave_DN& slave : net.Slaves) {
    FuzzCheck(slave.SL_ByteIN.size() == slave.ByteIN && slave.SL_ByteIN_M.size() == slave.ByteIN,
              "one entry per input byte");
    FuzzCheck(slave.SL_ByteOUT.size() == slave.ByteOUT && slave.SL_ByteOUT_M.size() == slave.ByteOUT,
              "one entry per output byte");
  }
  TCheck_Byte_Offset check;
  Reset_Array_Check(check);
  const TDN_Offset_Failure failure = Check_DN_Offsets(net.Slaves, check);
  FuzzCheck(!failure || !failure.Message.empty(), "a refused mapping says why");

  const std::string saved = DN_Offsets_Text(net.Slaves);
  std::vector<TSlave_DN> back = Read_DN_Network_Text(network).Slaves;
  FuzzCheck(Read_DN_Offsets_Text(saved, back).State == TXmlFileState::Loaded, "a saved file loads", saved);
  for (std::size_t s = 0; s < back.size(); ++s) {
    FuzzCheck(back[s].SL_ByteIN == net.Slaves[s].SL_ByteIN &&
                  back[s].SL_ByteIN_M == net.Slaves[s].SL_ByteIN_M &&
                  back[s].SL_ByteOUT == net.Slaves[s].SL_ByteOUT &&
                  back[s].SL_ByteOUT_M == net.Slaves[s].SL_ByteOUT_M,
              "save then load keeps the bytes", saved);
  }
  FuzzCheck(DN_Offsets_Text(back) == saved, "a saved file saves byte-identical", saved);
  return 0;
}
