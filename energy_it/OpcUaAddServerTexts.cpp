/*
 * Supplies the dialog's built-in English texts as pairs of a number and a text.
 * OpcUaAddServerTexts hands the whole table over as one block.
 */
#include "energy_it/OpcUaAddServerTexts.h"

namespace {

// The numbers run from 5600 to 5632 without gaps: a caption and subtitle for add and for modify,
// then a label and hint for each field and button, then the five empty-field errors. The header
// names some of these numbers, so renumbering here must keep it in step.
constexpr TDefaultText Texts[] = {
    {5600, "Add OPC UA Server"},
    {5601, "Add OPC UA Server"},
    {5602, "Modify OPC UA Server"},
    {5603, "Modify OPC UA Server"},
    {5604, "Enable OPC UA Server"},
    {5605, "Enable/Disable OPC UA Server"},
    {5606, "Server Address"},
    {5607, "Insert the URL of OPC UA Server"},
    {5608, "Authorization"},
    {5609, "Select the Authorization of OPC UA Server"},
    {5610, "Username"},
    {5611, "Insert the Username of OPC UA Server"},
    {5612, "Password"},
    {5613, "Insert the Password of OPC UA Server"},
    {5614, "Certificate"},
    {5615, "Insert the Certificate of OPC UA Server"},
    {5616, "Private Key"},
    {5617, "Insert the Private Key of OPC UA Server"},
    {5618, "Security Type"},
    {5619, "Select the Security Type of OPC UA Server"},
    {5620, "Security Policy"},
    {5621, "Select the Security Policy of OPC UA Server"},
    {5622, "Mnemonic"},
    {5623, "Insert the Mnemonic of OPC UA Server"},
    {5624, "OK"},
    {5625, "Confirm and Save the OPC UA Server"},
    {5626, "Cancel"},
    {5627, "Exit and Discard the current OPC UA Server"},
    {5628, "Error!! The Server Address cannot be empty"},
    {5629, "Error!! The Username cannot be empty"},
    {5630, "Error!! The Password cannot be empty"},
    {5631, "Error!! The Certificate cannot be empty"},
    {5632, "Error!! The Private Key cannot be empty"},
};

} // namespace

TTextBlock OpcUaAddServerTexts() {
  // The array has static storage duration, so it outlives any block built from it.
  return Texts;
}
