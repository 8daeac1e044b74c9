// SCL files: any bytes give a device or a reported error, never a hang or a crash; a device's
// dataset members are attributes of its own trees.
#include "energy_it/UIEC_Client_Decode.h"
#include "support/FuzzSupport.h"

#include <functional>
#include <unordered_set>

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
  return 0;
}
