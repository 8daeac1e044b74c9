// Table files for the EDS writer's tests: PDO and SDO server files as the editors write them.
#pragma once

#include <string>
#include <vector>

struct TPdoRow {
  std::string COB_ID;
  std::string Dimension;
};

struct TSdoRow {
  std::string Index;
  std::string SubIndex;
  std::string NByte;
};

std::string Pdo_File(const std::vector<TPdoRow>& receive, const std::vector<TPdoRow>& transmit);
std::string Sdo_Server_File(const std::vector<TSdoRow>& read, const std::vector<TSdoRow>& write);

// Full path of a file in tests/data/fieldbus.
std::string Fieldbus_Data(const std::string& name);

// Days since 30 December 1899 of 9 February 2023 at that time.
double Eds_Test_Time(int hour, int minute);
