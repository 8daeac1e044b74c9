// The folder of the tests' fixture files (tests/data in the source tree).
#pragma once

#include <string>

// Kept out of a compile definition so that test objects do not depend on where the checkout lies.
std::string TestDataDir();
