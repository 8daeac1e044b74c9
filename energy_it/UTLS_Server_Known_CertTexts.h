// Built-in English texts of the TLS known-certificate window.
#pragma once

#include "app/DefaultTexts.h"

TTextBlock TLSKnownCertTexts();
