/*
 * Checks the unit-number lookups. Desc_Unit names a number and falls back to "unknown" outside
 * 0..236. Unit_Groups splits 0..236 into 23 named groups, with each number in exactly one group.
 * Group_Unit_Name gives the spelling used in the group lists, which differs from Desc_Unit's for
 * some numbers.
 */
#include "building_industrial/BACnetEngUnits.h"

#include <gtest/gtest.h>

#include <set>

TEST(BACnetEngUnits, NamesOfTheUnitNumbers) {
  // 237 and -1 lie just outside 0..236, so both give "unknown".
  const std::pair<int, const char*> cases[] = {{95, "no-units"},
                                               {237, "unknown"},
                                               {-1, "unknown"},
                                               {207, "per-mille"},
                                               {0, "square-meters"},
                                               {236, "minutes-per-degree-kelvin"},
                                               {139, "megajoules-hours-per-square-meter"},
                                               {172, "ohm-meters"},
                                               {77, "feet-per-meters"},
                                               {182, "degrees-Kelvin-per-minute"}};
  for (auto [number, name] : cases)
    EXPECT_EQ(Desc_Unit(number), name) << number;
}

TEST(BACnetEngUnits, EveryNumberBelongsToExactlyOneOfTheGroups) {
  ASSERT_EQ(Unit_Groups().size(), 23u);
  std::multiset<int> seen;
  for (const TUnitGroup& g : Unit_Groups())
    seen.insert(g.Units.begin(), g.Units.end());
  // A multiset keeps duplicates, so 237 entries in all, with each of 0..236 counted once below,
  // leaves no number missing and none repeated.
  ASSERT_EQ(seen.size(), 237u);
  for (int n = 0; n <= 236; ++n)
    EXPECT_EQ(seen.count(n), 1u) << n;
  EXPECT_EQ(Unit_Groups()[0].Name, "Acceleration");
  EXPECT_EQ(Unit_Groups()[22].Name, "Other");
  EXPECT_EQ(Unit_Groups()[16].Units[3], 182) << "Temperature's fourth unit";
  EXPECT_EQ(Unit_Groups()[22].Units[29], 207);
}

TEST(BACnetEngUnits, ThreeUnitsAreSpelledDifferentlyInTheGroupLists) {
  // 139 and 172 read differently from the Desc_Unit names tested above; 77 is spelled alike in
  // both.
  EXPECT_EQ(Group_Unit_Name(139), "megajoules-per-square-meter");
  EXPECT_EQ(Group_Unit_Name(140), "megajoules-per-square-foot");
  EXPECT_EQ(Group_Unit_Name(172), "ohms-meters");
  EXPECT_EQ(Group_Unit_Name(77), "feet-per-meters");
}
