// A device tree as indented text, one object a line, for pinning parsed trees in tests.
#pragma once

#include "energy_it/UIEC_Client_Decode.h"

#include <string>

inline void Dump_DA(const TIEC_DA& da, int depth, std::string& out) {
  out += std::string(static_cast<std::size_t>(depth), ' ') + "DA " + da.fName + " " + da.fbType + " [" +
         da.fFC + "] " + std::string(da.fReference) + "\n";
  for (auto& member : da.List_DA)
    Dump_DA(*member, depth + 1, out);
}

inline void Dump_DO(const TIEC_DO& object, int depth, std::string& out) {
  out += std::string(static_cast<std::size_t>(depth), ' ') + "DO " + object.fName + "\n";
  for (auto& sub : object.List_DO)
    Dump_DO(*sub, depth + 1, out);
  for (auto& da : object.List_DA)
    Dump_DA(*da, depth + 1, out);
}

inline std::string Dump_Device(const TIEC_Device& device) {
  std::string out = "IED " + device.fName + " (" + device.fFileName + ")\n";
  for (auto& ld : device.List_LDevice) {
    out += " LD " + ld->fName + "\n";
    for (auto& ln : ld->List_LN) {
      out += "  LN " + ln->fPrefix + "|" + ln->flnClass + "|" + ln->fInst + " " + ln->flnType + "\n";
      for (auto& object : ln->List_DO)
        Dump_DO(*object, 3, out);
      for (auto& ds : ln->List_DataSet) {
        out += "   DS " + ds->fReference + " goose=" + ds->fGooseName + "\n";
        for (TIEC_DA* member : ds->List_DA)
          out += "    = " + std::string(member->fReference) + " [" + member->fFC + "]\n";
      }
    }
  }
  return out;
}
