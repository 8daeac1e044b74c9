// Built-in English texts of the EtherNet/IP scanner table (4100 .. 4199) and the EDS import
// window (4200 .. 4299).
#pragma once

#include "app/DefaultTexts.h"

TTextBlock EtherNetIPMasterTexts();
TTextBlock EtherNetIPEdsTexts();

constexpr int Text_EDS_No_Connection = 4215;
