// SNMP_Trap.xml as the MIB step reads it, then the module it writes: any file is read or reported,
// the lists and their integer flags match, a refused module says why and leaves no file, and a
// written one is whole (its definition first, END last).
#include "app/UComon.h"
#include "energy_it/UCreate_MIB_File.h"
#include "platform/Files.h"
#include "support/FuzzSupport.h"

#include <cstdio>
#include <fstream>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    LoadProgramTexts();
    return true;
  }();
  (void)ready;
  FileName_SNMP_Trap = WriteFuzzFile("SNMP_Trap.xml", AsText(data, size));
  const std::string module = FuzzFolder() + "/module.mib";
  std::remove(module.c_str());
  const TDescriptionResult read = Read_MIB_Variables();
  if (!read) {
    FuzzCheck(!read.Message.empty(), "an unreadable file is reported");
    FuzzCheck(List_MIB_Read.empty() && List_MIB_Write.empty(), "an unreadable file gives no variable");
    return 0;
  }
  FuzzCheck(MIB_Type_Int.Read.size() == List_MIB_Read.size() &&
                MIB_Type_Int.Write.size() == List_MIB_Write.size(),
            "one integer flag per variable");
  const TDescriptionResult written = Write_MIB_File(module);
  if (!written) {
    FuzzCheck(!written.Message.empty(), "a refused module says why");
    FuzzCheck(!FileExists(module), "a refused module leaves no file");
    return 0;
  }
  std::ifstream in(module, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string bytes = text.str();
  FuzzCheck(bytes.find("DEFINITIONS ::= BEGIN") != std::string::npos, "a module starts with its definition");
  FuzzCheck(bytes.size() >= 5 && bytes.compare(bytes.size() - 5, 5, "END\r\n") == 0,
            "a module ends with END");
  return 0;
}
