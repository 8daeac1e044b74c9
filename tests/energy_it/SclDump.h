// A device tree as indented text, one object a line, for pinning parsed trees in tests.
#pragma once

#include "energy_it/UIEC_Client_Decode.h"

#include <string>

// Writes one line per attribute, indented one space per depth level: name, basic type, functional
// constraint in brackets and reference, then its members one level deeper.
inline void Dump_DA(const TIEC_DA& da, int depth, std::string& out) {
  out.append(static_cast<std::size_t>(depth), ' ');
  out.append("DA ").append(da.fName).append(" ").append(da.fbType);
  out.append(" [").append(da.fFC).append("] ").append(da.fReference).append("\n");
  for (auto& member : da.List_DA)
    Dump_DA(*member, depth + 1, out);
}

// Sub-objects are written before the object's own attributes, both one level deeper.
inline void Dump_DO(const TIEC_DO& object, int depth, std::string& out) {
  out.append(static_cast<std::size_t>(depth), ' ').append("DO ").append(object.fName).append("\n");
  for (auto& sub : object.List_DO)
    Dump_DO(*sub, depth + 1, out);
  for (auto& da : object.List_DA)
    Dump_DA(*da, depth + 1, out);
}

// Indents are fixed: devices at 1, nodes at 2, objects from 3, datasets at 3 and their members at
// 4. Prefix, class and instance are joined with '|' so an empty prefix or instance still shows.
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
          out.append("    = ").append(member->fReference).append(" [").append(member->fFC).append("]\n");
      }
    }
  }
  return out;
}
