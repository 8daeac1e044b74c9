// Built-in English texts of the Modbus RTU and Modbus TCP master windows.
#pragma once

#include "app/DefaultTexts.h"

TTextBlock SetAccessTexts();                // 3000 .. 3093: Modbus RTU master
TTextBlock ModbusTCPMasterSetAccessTexts(); // 3100 .. 3203: Modbus TCP master
