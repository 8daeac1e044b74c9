/*
 * Built-in English texts of the known-certificate window, keyed by language id 5100 to 5121. They
 * supply the window title, button captions and hints, column headers and hints, and the delete
 * question.
 */
#include "energy_it/UTLS_Server_Known_CertTexts.h"

namespace {

// Text 5121 ends with a space because Btn_DelRowClick appends the row number to it.
constexpr TDefaultText Texts[] = {
    {5100, "TLS Known Certificates"},
    {5101, "List of the known TLS Server Certificates"},
    {5102, "OK"},
    {5103, "Cancel"},
    {5104, "Delete Row"},
    {5105, "Insert Row"},
    {5106, "Copy Row"},
    {5107, "Paste Row"},
    {5108, "Confirm and save the list of certificates"},
    {5109, "Exit without save the list of certificates"},
    {5110, "Cancel the selected row"},
    {5111, "Insert a new row"},
    {5112, "Copy all the fields of the selected row"},
    {5113, "Paste the fields in the selected row"},
    {5114, "N"},
    {5115, "Enable"},
    {5116, "Certificate"},
    {5117, "Mnemonic"},
    {5118, "Enable/Disable the Certificate"},
    {5119, "Certificate of the TLS Server (paste the PEM text)"},
    {5120, "Mnemonic (description) of the Certificate"},
    {5121, "Are you sure to delete the Row number "},
};

} // namespace

// Hands the array over as the window's block of default texts.
TTextBlock TLSKnownCertTexts() {
  return Texts;
}
