// Built-in English texts of the S7 tables (5900 .. 6099).
#pragma once

#include "app/DefaultTexts.h"

TTextBlock S7ProtocolTexts();
