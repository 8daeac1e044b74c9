/*
 * Gives the built-in English texts of the PROFINET file-name dialog and the GSDML step; the last
 * two use the header's named numbers so the step can refer to them by name.
 */
#include "building_industrial/ProfinetFileNameTexts.h"

TTextBlock ProfinetFileNameTexts() {
  static constexpr TDefaultText Texts[] = {
      {4800, "PROFINET XML File Name"},
      {4801, "Create the PROFINET XML GSD File"},
      {4802, "Select the PROFINET XML File Name"},
      {4803, "Fixed Part"},
      {4804, "User Part"},
      {4805, "Fixed Part"},
      {4806, "OK"},
      {4807, "Cancel"},
      {Text_GSDML_Overwrite, "File already exists! Do you want to overwrite the file?"},
      {Text_GSDML_Name_Not_Valid, "Error!!! The file name is not valid"},
  };
  return Texts;
}
