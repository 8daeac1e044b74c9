/*
 * Gives the GSD step's two built-in English texts, keyed by the header's constants; the array is
 * static, so it lasts the whole run.
 */
#include "building_industrial/ProfibusGsdTexts.h"

TTextBlock ProfibusGsdTexts() {
  static constexpr TDefaultText Texts[] = {
      {Text_GSD_Overwrite, "File already exists! Do you want to overwrite the file?"},
      {Text_GSD_No_ParGen, "Error! Please set the Set Communication Parameter before to create the GSD file"},
  };
  return Texts;
}
