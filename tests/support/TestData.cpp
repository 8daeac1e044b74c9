/*
 * Returns the fixture folder path given by the VELMARIC_TEST_DATA definition, which only this file
 * uses.
 */
#include "support/TestData.h"

std::string TestDataDir() {
  return VELMARIC_TEST_DATA;
}
