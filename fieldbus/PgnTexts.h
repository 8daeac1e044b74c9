// The built-in English texts of the J1939 and NMEA 2000 parameter-group windows.
#pragma once

#include "app/DefaultTexts.h"

TTextBlock ReceiveJ1939Texts();
TTextBlock TransmitJ1939Texts();
TTextBlock ReceiveNMEATexts();
TTextBlock TransmitNMEATexts();
