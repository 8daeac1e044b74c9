// Built-in English texts of the OPC UA server scan window and the numbers its code uses.
#pragma once

#include "app/DefaultTexts.h"

TTextBlock OpcUaScanTexts();

constexpr int Txt_Scan_Waiting = 5723;
constexpr int Txt_Search_Library_Missing = 5730;
constexpr int Txt_Search_Library_Functions_Missing = 5731;
// "%d" the number of variables listed.
constexpr int Txt_Scan_List_Cut = 5732;
