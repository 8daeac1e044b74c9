/*
 * Holds the OPC UA server variable editor's built-in English texts as number and text pairs, which
 * OpcUaServerTexts returns whole.
 */
#include "energy_it/OpcUaServerTexts.h"

namespace {

// 5814 to 5820 and 5829 head the columns of OPC_UA_Server_Layout. 5827 takes the row and then the
// position limit, and 5828 takes the row number.
constexpr TDefaultText Texts[] = {
    {5800, "Definition of OPC UA Server Variables"},
    {5801, "Definition of OPC UA Server Variables"},
    {5802, "OK"},
    {5803, "Cancel"},
    {5804, "Delete Row"},
    {5805, "Insert Row"},
    {5806, "Copy Row"},
    {5807, "Paste Row"},
    {5808, "Confirm and save the SNMP Trap List"},
    {5809, "Exit without save the SNMP Trap List"},
    {5810, "Cancel the selected row"},
    {5811, "Insert a new row"},
    {5812, "Copy all the fields of the selected row"},
    {5813, "Paste the fields in the selected row"},
    {5814, "N"},
    {5815, "Enable"},
    {5816, "Type"},
    {5817, "Position"},
    {5818, "Length"},
    {5819, "Name"},
    {5820, "Mnemonic"},
    {5821, "Enable/Disable the Variable"},
    {5822, "Type of the Variable"},
    {5823, "Position of the first byte of the Variable in the internal data array"},
    {5824, "Length of the Variable in bytes"},
    {5825, "Name of the Variable in the OPC UA Server"},
    {5826, "Mnemonic of the Variable"},
    {5827, "Error row %d!! Position Must be Between 0 and %d"},
    {5828, "Are you sure to delete the Row number %d"},
    {5829, "R/W"},
    {5830, "Access of the OPC UA clients to the Variable"},
};

} // namespace

TTextBlock OpcUaServerTexts() {
  return Texts;
}
