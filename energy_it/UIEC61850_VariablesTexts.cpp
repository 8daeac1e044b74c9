/*
 * Lists the built-in English texts of the IEC 61850 server variables window under their numbers,
 * 5000 to 5045, and returns them as one block. The window's code refers to these texts only by
 * number, so each number must keep its meaning.
 */
#include "energy_it/UIEC61850_VariablesTexts.h"

namespace {

// Order: the window caption and description, the button captions and then their explanations, the
// column headers and their hints, then the messages. Texts starting with "!!" are check failures;
// 5038 to 5040 are the ones the window's own rules report.
constexpr TDefaultText Texts[] = {
    {5000, "IEC 61850 Server Variables"},
    {5001, "Definition of IEC 61850 Server Variables"},
    {5002, "OK"},
    {5003, "Cancel"},
    {5004, "Delete Row"},
    {5005, "Insert Row"},
    {5006, "Copy Row"},
    {5007, "Paste Row"},
    {5008, "Confirm and save the IEC 61850 Server Variables"},
    {5009, "Exit without save the IEC 61850 Server Variables"},
    {5010, "Cancel the selected row"},
    {5011, "Insert a new row"},
    {5012, "Copy all the fields of the selected row"},
    {5013, "Paste the fields in the selected row"},
    {5014, "N"},
    {5015, "Enable"},
    {5016, "Name"},
    {5017, "Type"},
    {5018, "Length"},
    {5019, "Read Only"},
    {5020, "Position"},
    {5021, "Mnemonic"},
    {5022, "Enable/Disable the Variable"},
    {5023, "Name of the IEC 61850 Variable"},
    {5024, "Type of the Variable (Int, Float or a single Bit)"},
    {5025, "Length of the Variable in bytes"},
    {5026, "The Variable can only be read"},
    {5027, "Position of the Variable in the internal data array"},
    {5028, "Mnemonic (description) of the Variable"},
    {5029, "Error row "},
    {5030, "!! Position must be between 0 and "},
    {5031, "Are you sure to delete the Row number "},
    {5032, "Start Bit"},
    {5033, "Conversion"},
    {5034, "Molt. Factor"},
    {5035, "Bit of the Variable in the internal data array (only for Digital (Bit))"},
    {5036, "Conversion of the data"},
    {5037, "Multiplication factor of the data"},
    {5038, "!! Start Bit must be Selected "},
    {5039, "!! Conversion must be Selected "},
    {5040, "!! Molt. Factor must be a valid Float"},
    {5041, "!! Length must be between 1 and 4"},
    {5042, "Swap"},
    {5043, "Swap Word"},
    {5044, "Swap the bytes of the Variable"},
    {5045, "Swap the words of the Variable"},
};

} // namespace

// The block is the constant array itself, built from the entries above in the order they are
// listed.
TTextBlock IEC61850VariablesTexts() {
  return Texts;
}
