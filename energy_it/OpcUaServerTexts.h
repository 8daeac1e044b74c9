// Built-in English texts of the OPC UA server table and the numbers its code uses.
#pragma once

#include "app/DefaultTexts.h"

TTextBlock OpcUaServerTexts();

// "%d" the row, "%d" the limit.
constexpr int Txt_OPC_UA_Server_Position = 5827;
// "%d" the row.
constexpr int Txt_OPC_UA_Server_Delete_Row = 5828;
