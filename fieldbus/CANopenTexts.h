// Built-in English texts of the CANopen PDO, SDO client and SDO server windows.
#pragma once

#include "app/DefaultTexts.h"

TTextBlock Set_PDO_Access_Texts();        // 3500 .. 3591
TTextBlock Set_SDO_Client_Access_Texts(); // 3600 .. 3679
TTextBlock Set_SDO_Server_Access_Texts(); // 3700 .. 3766
