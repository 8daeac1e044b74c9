// SCL files: any bytes give a device or a reported error, never a hang or a crash; a device's
// dataset members are attributes of its own trees, each the one the plain lookup finds for its
// FCDA (the reader looks them up through tables of its own).
#include "energy_it/UIEC_Client_Decode.h"
#include "platform/Xml.h"
#include "support/FuzzSupport.h"

#include <functional>
#include <unordered_set>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TSclResult result = Decode_IEC_Device(AsText(data, size), "/catalog/fuzz.scd");
  FuzzCheck(bool(result.Device) != bool(result.Error), "a device or an error");
  if (result.Error) {
    FuzzCheck(!result.Error->Reason.empty(), "an error says why");
    return 0;
  }
  std::unordered_set<const TIEC_DA*> owned;
  std::function<void(const TIEC_DA&)> attribute = [&](const TIEC_DA& da) {
    owned.insert(&da);
    for (auto& m : da.List_DA)
      attribute(*m);
  };
  std::function<void(const TIEC_DO&)> object = [&](const TIEC_DO& o) {
    for (auto& s : o.List_DO)
      object(*s);
    for (auto& d : o.List_DA)
      attribute(*d);
  };
  for (auto& ld : result.Device->List_LDevice)
    for (auto& ln : ld->List_LN)
      for (auto& o : ln->List_DO)
        object(*o);
  FuzzCheck(owned.size() <= SclNodeLimit, "no device past the limit");
  for (auto& ld : result.Device->List_LDevice)
    for (auto& ln : ld->List_LN)
      for (auto& ds : ln->List_DataSet)
        for (const TIEC_DA* member : ds->List_DA)
          FuzzCheck(owned.count(member) == 1, "members belong to the device", ds->fReference);

  // The k-th LN0/LN element of an LDevice is its k-th logical node; a node with lnType holds the
  // datasets of its DataSet elements, whose members are the FCDAs that lead to an attribute.
  TXmlDocument doc;
  if (!doc.LoadFromBytes(AsText(data, size))) return 0;
  const TXmlNode scl = doc.DocumentElement();
  if (!scl.IsNamed("SCL") || !scl.Child("DataTypeTemplates")) return 0;
  TIEC_Device& device = *result.Device;
  std::size_t k = 0;
  for (TXmlNode ld = scl.Child("IED").Child("AccessPoint").Child("Server").FirstChildElement(); ld;
       ld = ld.NextSiblingElement()) {
    if (!ld.IsNamed("LDevice")) continue;
    FuzzCheck(k < device.List_LDevice.size(), "every LDevice is built");
    const auto& nodes = device.List_LDevice[k++]->List_LN;
    std::size_t i = 0;
    for (TXmlNode ln = ld.FirstChildElement(); ln; ln = ln.NextSiblingElement()) {
      if (!ln.IsNamed("LN") && !ln.IsNamed("LN0")) continue;
      FuzzCheck(i < nodes.size(), "every logical node is built");
      const TIEC_LN& node = *nodes[i++];
      std::size_t d = 0;
      for (TXmlNode set = ln.FirstChildElement(); set && ln.HasAttribute("lnType");
           set = set.NextSiblingElement()) {
        if (!set.IsNamed("DataSet")) continue;
        FuzzCheck(d < node.List_DataSet.size(), "every dataset is built");
        std::vector<const TIEC_DA*> expected;
        for (TXmlNode fcda = set.FirstChildElement(); fcda; fcda = fcda.NextSiblingElement())
          if (fcda.IsNamed("FCDA"))
            if (const TIEC_DA* da = Resolve_FCDA(device, {fcda.Attribute("ldInst"), fcda.Attribute("prefix"),
                                                          fcda.Attribute("lnClass"), fcda.Attribute("lnInst"),
                                                          fcda.Attribute("doName"), fcda.Attribute("daName"),
                                                          fcda.Attribute("fc")}))
              expected.push_back(da);
        const auto& members = node.List_DataSet[d++]->List_DA;
        FuzzCheck(std::vector<const TIEC_DA*>(members.begin(), members.end()) == expected,
                  "members are what the plain lookup finds", node.List_DataSet[d - 1]->fReference);
      }
      FuzzCheck(d == node.List_DataSet.size(), "no dataset but the node's own");
    }
  }
  return 0;
}
