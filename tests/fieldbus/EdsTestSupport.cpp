/*
 * Builds the inputs for the EDS writer tests: the text of PDO and SDO server table files, paths
 * into the fieldbus test data and fixed clock values. Pdo_File and Sdo_Server_File build every row
 * with Attr. Only COB-ID and Dimension, or Index, SubIndex and NByte, change between rows; the
 * address and timing attributes are fixed. Both files end with the version comment line.
 */
#include "EdsTestSupport.h"
#include "support/TestData.h"

namespace {

// The value is inserted as given, without escaping, and the leading space separates it from the
// previous attribute.
std::string Attr(const std::string& name, const std::string& value) {
  return " " + name + "=\"" + value + "\"";
}

} // namespace

// Receive rows fill two address bytes. Transmit rows fill one and add a send time and an on-change
// flag.
std::string Pdo_File(const std::vector<TPdoRow>& receive, const std::vector<TPdoRow>& transmit) {
  std::string text = "<PDO_CANopen>\n\t<Receive_PDO>\n";
  for (const TPdoRow& r : receive)
    text += "\t\t<row" + Attr("COB-ID", r.COB_ID) + Attr("Dimension", r.Dimension) +
            " Address_B1=\"0\" Address_B2=\"1\" Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" "
            "Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" TimeOut=\"0\" Mnemonic=\"\"/>\n";
  text += "\t</Receive_PDO>\n\t<Transmit_PDO>\n";
  for (const TPdoRow& r : transmit)
    text +=
        "\t\t<row" + Attr("COB-ID", r.COB_ID) + Attr("Dimension", r.Dimension) +
        " Address_B1=\"0\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" "
        "Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" Send_Time=\"100\" On_Change=\"N\" Mnemonic=\"\"/>\n";
  return text + "\t</Transmit_PDO>\n</PDO_CANopen>\n<!--SW_VERSION = 1.000-->\n";
}

std::string Sdo_Server_File(const std::vector<TSdoRow>& read, const std::vector<TSdoRow>& write) {
  std::string text = "<SDO_Server_CANopen>\n";
  // The pairs hold pointers, so one loop body writes SDO_Read and then SDO_Write.
  for (const auto& [name, rows] : {std::pair{"SDO_Read", &read}, std::pair{"SDO_Write", &write}}) {
    text += std::string("\t<") + name + ">\n";
    for (const TSdoRow& r : *rows)
      text += "\t\t<row" + Attr("Index", r.Index) + Attr("SubIndex", r.SubIndex) + Attr("NByte", r.NByte) +
              " Address_B1=\"0\" Address_B2=\"1\" Address_B3=\"2\" Address_B4=\"3\" Mnemonic=\"\"/>\n";
    text += std::string("\t</") + name + ">\n";
  }
  return text + "</SDO_Server_CANopen>\n<!--SW_VERSION = 1.000-->\n";
}

std::string Fieldbus_Data(const std::string& name) {
  return TestDataDir() + "/fieldbus/" + name;
}

// The time becomes a fraction of a day added to the day number. For example, 10:00 gives (36000 +
// 1) / 86400.
double Eds_Test_Time(int hour, int minute) {
  // One second past the minute, so that no rounding takes the minute back.
  return 44966.0 + (hour * 3600 + minute * 60 + 1) / 86400.0;
}
