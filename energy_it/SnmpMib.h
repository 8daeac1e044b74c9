// The SNMP agent's MIB module: the enabled variables of SNMP_Trap.xml as objects under the maker's
// enterprise node, and the read variables again as notifications.
#pragma once

#include "platform/Xml.h"

#include <string>
#include <string_view>
#include <vector>

// The maker's lines of the module identity.
struct TMIB_Maker {
  std::string Organisation; // the web site name
  std::string Address_1;    // street
  std::string Address_2;    // postcode, town and province
  std::string Country;      // in capitals
  std::string Contact_Domain;
};

// One table's enabled variables in file order: the description (the object's name) and whether
// the type is an integer. Row is the variable's row in the file (from 1), for messages.
struct TMIB_Table {
  std::vector<std::string> Descriptions;
  std::vector<bool> Is_Int;
  std::vector<int> Rows;
};

struct TMIB_Variables {
  TMIB_Table Read, Write;
};

// The enabled rows of SNMP_Trap_Read and SNMP_Trap_Write under the document element.
TMIB_Variables MIB_Variables_Of(const TXmlNode& Root);

// Why the variables cannot become a valid module: a description holding a double quote, a name
// that is no identifier (a lower-case letter, then letters and digits) or that another object of
// the module already takes. Empty when they can. Read_Caption and Write_Caption name the tables.
std::string MIB_Refusal(const TMIB_Variables& Vars, std::string_view Read_Caption,
                        std::string_view Write_Caption);

// The module's lines, without line ends.
std::vector<std::string> MIB_Lines(const TMIB_Variables& Vars, const TMIB_Maker& Maker);
// The lines in Windows-1252, each ended by CR LF.
std::string MIB_Bytes(const std::vector<std::string>& Lines);
