#include "energy_it/MQTTTemplateRule.h"

#include <algorithm>

bool Error_In_Topic_Template(std::string_view Text) {
  return std::count(Text.begin(), Text.end(), '$') % 2 != 0;
}
