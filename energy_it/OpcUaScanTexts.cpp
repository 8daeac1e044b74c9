/*
 * Holds the scan window's built-in English texts as number and text pairs, which OpcUaScanTexts
 * returns whole.
 */
#include "energy_it/OpcUaScanTexts.h"

namespace {

// 5723 is Txt_Scan_Waiting. 5730 to 5732 are the two library errors and Txt_Scan_List_Cut, whose
// "%d" takes the number of variables listed.
constexpr TDefaultText Texts[] = {
    {5700, "Scan Server OPC UA"},
    {5701, "Scan Server OPC UA"},
    {5702, "OK"},
    {5703, "Cancel"},
    {5704, "Select All R"},
    {5705, "Clear All R"},
    {5706, "Confirm and save the Variables List of OPC UA Server"},
    {5707, "Exit without save the Variables List of OPC UA Server"},
    {5708, "Select All Variables of OPC UA Server in Read"},
    {5709, "Unselect All Variables of OPC UA Server in Read"},
    {5710, "N"},
    {5711, "Read"},
    {5712, "Display Name"},
    {5713, "Node Type"},
    {5714, "Node Identifier"},
    {5715, "Data Type"},
    {5716, "Name Space Index"},
    {5723, "WAITING FOR SCAN..."},
    {5724, "Write"},
    {5726, "Select All W"},
    {5727, "Clear All W"},
    {5728, "Select All Variables of OPC UA Server in Write"},
    {5729, "Unselect All Variables of OPC UA Server in Write"},
    {5730, "Error!!! The OPC UA search library is not available"},
    {5731, "Error!!! The OPC UA search library lacks its functions"},
    {5732, "Warning!! Only the first %d variables of the server are listed"},
};

} // namespace

TTextBlock OpcUaScanTexts() {
  return Texts;
}
