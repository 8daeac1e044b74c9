// The reason of a failed write without the file's name, for messages that name the file themselves.
#pragma once

#include "platform/AtomicFile.h"

#include <string>

std::string WriteFailureReason(const TWriteResult& result, const std::string& path);
