/*
 * Reads the DeviceNet slave list and their byte offsets from XML, checks the output positions
 * against a shared array, and writes the offsets back. Read_DN_Network must run first, because it
 * builds the slaves whose byte vectors are sized by NB_IN and NB_OUT. Read_DN_Offsets then fills
 * those vectors by position. Check_DN_Offsets needs a TCheck_Byte_Offset cleared by
 * Reset_Array_Check.
 */
#include "fieldbus/DeviceNetOffsets.h"

#include "app/ULanguage.h"
#include "platform/Format.h"
#include "platform/SysUtils.h"

#include <array>
#include <optional>

namespace {

// Wraps raw bytes in the same TXmlFile the readers take. A parse failure and a document without a
// root are both marked Unreadable, the latter with its own error text.
TXmlFile File_From_Bytes(std::string_view bytes) {
  TXmlFile file;
  const TXmlLoadResult loaded = file.Doc.LoadFromBytes(bytes);
  if (!loaded) {
    file.State = TXmlFileState::Unreadable;
    file.Error = loaded.Error;
  } else if (!(file.Root = file.Doc.DocumentElement())) {
    file.State = TXmlFileState::Unreadable;
    file.Error = "no root element";
  } else {
    file.State = TXmlFileState::Loaded;
  }
  return file;
}

// A byte count as the record holds it; nothing when the text is no number 0 .. 65535.
std::optional<std::uint16_t> Byte_Count(const std::string& text) {
  const std::int32_t value = StrToInt(text);
  if (value < 0 || value > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

// Fills offsets and names by row order. It stops at whichever ends first, the child rows or the
// byte vector, so surplus rows are ignored and missing rows leave the bytes as built.
void Read_Bytes(const TXmlNode& parent, std::vector<std::string>& offsets, std::vector<std::string>& names) {
  if (!parent) return;
  std::size_t i = 0;
  static constexpr std::string_view attributes[] = {"Offset", "Mnemonic"};
  for (TXmlNode row = parent.FirstChildElement(); row && i < offsets.size();
       row = row.NextSiblingElement(), ++i) {
    // One pass over the row; a missing attribute keeps what the byte holds.
    std::string_view values[2] = {}; // null until found
    row.AttributeValues(attributes, values);
    // A null data pointer means the attribute was absent, so the "None" or empty value set at
    // build time stays. A present but empty attribute still overwrites it.
    if (values[0].data()) offsets[i].assign(values[0]);
    if (values[1].data()) names[i].assign(values[1]);
  }
}

} // namespace

// State and Error are copied before the early return, so an unreadable file gives an empty list
// that still reports why.
TDN_Network Read_DN_Network(const TXmlFile& file) {
  TDN_Network net;
  net.State = file.State;
  net.Error = file.Error;
  if (file.State != TXmlFileState::Loaded) return net;
  for (TXmlNode child = file.Root.FirstChildElement(); child; child = child.NextSiblingElement()) {
    // The check comes before the element is read, so a 65th child sets Overflow and is dropped.
    if (net.Rows.size() == DN_Max_Slaves) {
      net.Overflow = true;
      break;
    }
    TDN_Net_Row& row =
        net.Rows.emplace_back(TDN_Net_Row{child.Attribute("ID"), child.Attribute("NB_IN"),
                                          child.Attribute("NB_OUT"), child.Attribute("Mnemonic")});
    TSlave_DN& slave = net.Slaves.emplace_back();
    slave.ID_Text = row.ID;
    // ID keeps only the cast value, while messages name the slave by ID_Text, the text as written.
    slave.ID = static_cast<std::uint8_t>(StrToInt(row.ID));
    const std::optional<std::uint16_t> in = Byte_Count(row.NB_IN), out = Byte_Count(row.NB_OUT);
    // Rows.size() after emplace_back is the 1-based row. If the third row has NB_IN "70000",
    // Invalid_Row becomes 3 and that slave gets 0 input bytes; later bad rows do not change it.
    if ((!in || !out) && net.Invalid_Row == 0) net.Invalid_Row = static_cast<int>(net.Rows.size());
    slave.ByteIN = in.value_or(0);
    slave.ByteOUT = out.value_or(0);
    // Every byte starts at "None" with an empty description. These sizes decide how many rows
    // Read_Bytes can fill later.
    slave.SL_ByteIN.assign(slave.ByteIN, std::string(DN_No_Offset));
    slave.SL_ByteIN_M.assign(slave.ByteIN, {});
    slave.SL_ByteOUT.assign(slave.ByteOUT, std::string(DN_No_Offset));
    slave.SL_ByteOUT_M.assign(slave.ByteOUT, {});
  }
  return net;
}

TDN_Network Read_DN_Network_Text(std::string_view bytes) {
  return Read_DN_Network(File_From_Bytes(bytes));
}

// The load result only reports the file state. An unreadable file leaves the slaves untouched.
TDN_Offsets_Load Read_DN_Offsets(const TXmlFile& file, std::vector<TSlave_DN>& slaves) {
  TDN_Offsets_Load load{file.State, file.Error};
  if (file.State != TXmlFileState::Loaded) return load;
  std::size_t k = 0;
  for (TXmlNode node = file.Root.FirstChildElement(); node && k < slaves.size();
       node = node.NextSiblingElement(), ++k) {
    TSlave_DN& slave = slaves[k];
    Read_Bytes(node.Child("ByteIN"), slave.SL_ByteIN, slave.SL_ByteIN_M);
    Read_Bytes(node.Child("ByteOUT"), slave.SL_ByteOUT, slave.SL_ByteOUT_M);
  }
  return load;
}

TDN_Offsets_Load Read_DN_Offsets_Text(std::string_view bytes, std::vector<TSlave_DN>& slaves) {
  return Read_DN_Offsets(File_From_Bytes(bytes), slaves);
}

void Reset_Array_Check(TCheck_Byte_Offset& check) {
  check.fill(TByte_Offset_Owner{});
}

// Only output bytes are checked. A position below 0 is skipped, and the first failure ends the
// check, leaving `check` holding the positions taken so far.
TDN_Offset_Failure Check_DN_Offsets(const std::vector<TSlave_DN>& slaves, TCheck_Byte_Offset& check) {
  for (std::size_t s = 0; s < slaves.size(); ++s) {
    const TSlave_DN& slave = slaves[s];
    for (std::size_t i = 0; i < slave.SL_ByteOUT.size(); ++i) {
      const std::int32_t at = StrToInt(slave.SL_ByteOUT[i]);
      if (at < 0) continue;
      const int byte = static_cast<int>(i);
      TDN_Offset_Failure failure;
      // A position of 1440 or more fails with 3927. Both slave and byte fields name the same byte,
      // and the message formats the byte number and the slave's ID text.
      if (at >= DN_Array_Bytes) {
        failure.Text = 3927;
        failure.First_Slave = failure.Second_Slave = s;
        failure.First_Byte = failure.Second_Byte = byte;
        failure.Message = Format(Lang_Text(3927), {std::int64_t{byte}, slave.ID_Text});
        return failure;
      }
      TByte_Offset_Owner& place = check[static_cast<std::size_t>(at)];
      // A free place has Byte -1, so the first claimant takes it. For example, slave 0 byte 2 at
      // position 10 followed by slave 1 byte 0 at 10 reports 3921 with First 0/2 and Second 1/0.
      if (place.Byte < 0) {
        place = {static_cast<int>(s), byte};
        continue;
      }
      failure.Text = 3921;
      failure.First_Slave = static_cast<std::size_t>(place.Slave);
      failure.First_Byte = place.Byte;
      failure.Second_Slave = s;
      failure.Second_Byte = byte;
      // The duplicate message joins texts 3921 .. 3925 with both owners' ID texts and byte
      // numbers.
      failure.Message = Lang_Text(3921) + "\n\r( " + Lang_Text(3922) +
                        slaves[static_cast<std::size_t>(place.Slave)].ID_Text + Lang_Text(3923) +
                        std::to_string(place.Byte) + Lang_Text(3924) + slave.ID_Text + Lang_Text(3925) +
                        std::to_string(byte) + ")";
      return failure;
    }
  }
  return {};
}

// Writes one row per byte, in vector order, so reading it back with Read_DN_Offsets restores
// positions by index.
std::string DN_Offsets_Text(const std::vector<TSlave_DN>& slaves) {
  TXmlDocument doc;
  TXmlNode root = doc.CreateRoot("Define_Offset");
  doc.AddCommentAfterRoot("SW_VERSION = 1.000");
  const auto rows = [](TXmlNode parent, const std::vector<std::string>& offsets,
                       const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < offsets.size(); ++i) {
      TXmlNode row = parent.AddChild("row");
      row.SetAttribute("Offset", offsets[i]);
      // A description vector shorter than the offsets writes an empty Mnemonic rather than reading
      // past its end.
      row.SetAttribute("Mnemonic", i < names.size() ? names[i] : std::string());
    }
  };
  for (const TSlave_DN& slave : slaves) {
    TXmlNode node = root.AddChild("Nodo_DNET");
    rows(node.AddChild("ByteIN"), slave.SL_ByteIN, slave.SL_ByteIN_M);
    rows(node.AddChild("ByteOUT"), slave.SL_ByteOUT, slave.SL_ByteOUT_M);
  }
  return doc.SaveToString();
}

TWriteResult Write_DN_Offsets(const std::vector<TSlave_DN>& slaves, const std::string& path) {
  return WriteFileAtomic(path, DN_Offsets_Text(slaves));
}
