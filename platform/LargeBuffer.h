// Large buffers about to be filled: the system is asked to back them with large pages, so writing
// tens of megabytes takes a few dozen page faults instead of thousands.
#pragma once

#include <cstddef>

// A hint only: nothing changes for the buffer's contents or its owner, and a system that has no
// large pages ignores it. Buffers under a few megabytes are left alone.
void Advise_Large_Buffer(void* data, std::size_t size);
