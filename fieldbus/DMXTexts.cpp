/*
 * Supplies the built-in English texts of the DMX default-values window as number and text pairs
 * 4000 .. 4012.
 */
#include "fieldbus/DMXTexts.h"

TTextBlock DMXDefValTexts() {
  static constexpr TDefaultText Texts[] = {
      {4000, "DMX Default Value"},
      {4001, "DMX Default Value"},
      {4002, "OK"},
      {4003, "Cancel"},
      {4004, "Confirm and save the DMX Default Values"},
      {4005, "Exit without save the DMX Default Values"},
      {4006, "Channel"},
      {4007, "Default Value"},
      {4008, "Mnemonic"},
      {4009, "Insert the Default Value for the DMX Channel"},
      {4010, "Insert a description of the DMX Channel"},
      {4011, "Error row "},
      {4012, "!! Default Value must be between 0 and 255"},
  };
  // The array is static, so it outlives the call.
  return Texts;
}
