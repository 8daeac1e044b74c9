// Raised when an entry outside a list is read or written.
#pragma once

#include <stdexcept>

class EListError : public std::out_of_range {
public:
  using std::out_of_range::out_of_range;
};
