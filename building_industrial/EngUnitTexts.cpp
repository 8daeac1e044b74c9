/*
 * Holds the built-in English texts 1600 to 1608 of the engineering-unit picker in a constant table
 * and returns them as one text block.
 */
#include "building_industrial/EngUnitTexts.h"

namespace {

constexpr TDefaultText Texts[] = {
    {1600, "Select the BACnet Engineering Unit"},
    {1601, "Select the BACnet Engineering Unit"},
    {1602, "OK"},
    {1603, "Cancel"},
    {1604, "Selected BACnet Engineering Unit"},
    {1605, "Select a New BACnet Engineering Unit"},
    {1606, "Select the Type"},
    {1607, "Select Unit"},
    {1608, "Select Engineering Unit"},
};

} // namespace

TTextBlock EngUnitTexts() {
  return Texts;
}
