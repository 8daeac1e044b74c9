// One variable of an OPC UA server as the discovery library hands it back: the record of the
// library's interface.
#pragma once

#include "platform/OpcUaSearch.h"
