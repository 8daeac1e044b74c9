/*
 * Holds the built-in English texts 1400 to 1422 of the EDE import window, with 1418 and 1419
 * absent, and returns them as one text block.
 */
#include "building_industrial/ImportEDETexts.h"

namespace {

// Text 1422 carries a %d for the count of objects left out; 1413 ends with a space.
constexpr TDefaultText Texts[] = {
    {1400, "Import BACnet EDE File"},
    {1401, "Import EDE File of a BACnet Slave"},
    {1402, "OK"},
    {1403, "Cancel"},
    {1404, "N"},
    {1405, "Import"},
    {1406, "Read"},
    {1407, "Write"},
    {1408, "Name"},
    {1409, "Object Type"},
    {1410, "Instance"},
    {1411, "Description"},
    {1412, "Commandable"},
    {1413, "Error line "},
    {1414, "!! The Variable is only in read"},
    {1415, "ID or IP address of the BACnet device"},
    {1416, "Error!! IP Address is not correct"},
    {1417, "Error!! Slave ID must be between 0 and 254"},
    {1420, "Select All"},
    {1421, "Unselect All"},
    {1422, "Warning!! The table is full: %d objects were not imported"},
};

} // namespace

TTextBlock ImportEDETexts() {
  return Texts;
}
