// The rule a payload template of an MQTT topic must keep: its keywords stand between two "$", so
// the "$" come in pairs. Keyword names are not checked; an empty template is correct.
#pragma once

#include <string_view>

// True when the text is NOT a correct template (an odd number of "$").
bool Error_In_Topic_Template(std::string_view Text);
