// BACnet engineering units: the name of every unit number and the groups the picker lists them in.
#pragma once

#include <span>
#include <string>
#include <string_view>

// The unit's name, "unknown" for a number without one.
std::string_view Desc_Unit(int Num_Unit);

struct TUnitGroup {
  std::string_view Name;
  std::span<const int> Units; // unit numbers in list order
};

// The 23 groups in the picker's order.
std::span<const TUnitGroup> Unit_Groups();
// The name a group list shows for a unit: the unit's name, spelled differently for three of them.
std::string_view Group_Unit_Name(int Num_Unit);
