// The table editors' round trip: a two-section file of 10,000 rows (5,000 read and 5,000 write
// requests) loaded into the Modbus RTU master window on show (its tables raised to 5,000 rows for
// the run), checked and saved, against pugixml parsing the same file and writing it back.
// Aim: ours within 3x of the anchor, same run.
// Figures (RelWithDebInfo; shared 8-core machine at load 12 to 22; CPU medians of 3 in one run):
// ours 13.3 ms against 8.32 ms plainly (1.6x), 13.0 ms against 5.62 ms interleaved (2.3x);
// callgrind, one round, 118 M instructions against 55 M (2.2x). Each row of the file goes into the
// grid as it is read, with no copy of its cells; OK reads the cells back once for the check, the
// key test and the writer. Before, the load kept a copy of every cell and the check and OK read
// the grid again (159 ms against 6.2 ms at first, 19 ms against 6.3 ms, 3.0x, later).
#include "app/UComon.h"
#include "fieldbus/ModbusMasterLayouts.h"
#include "fieldbus/USetAccess.h"
#include "platform/Files.h"
#include "platform/ui/Application.h"

#include "bench/RatioPair.h"
#include "bench/TableRoundTrip.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <string>

namespace {

constexpr int Rows_Per_Section = 5000;

TTableData Modbus_Tables() {
  TTableData data;
  for (std::size_t g = 0; g < ModbusM_SetAccess_Layout.Grids.size(); ++g) {
    TTableSection& s = data.Sections.emplace_back();
    s.Columns = Table_Columns(ModbusM_SetAccess_Layout.Grids[g]);
    for (int i = 0; i < Rows_Per_Section; ++i) {
      const int r = s.Add_Row();
      const std::string cells[] = {std::to_string(r + 1),
                                   i % 7 ? "Y" : "N",
                                   std::to_string(1 + i % 247),
                                   "Holding Register",
                                   std::to_string(i),
                                   "2",
                                   "1000",
                                   "3",
                                   std::to_string(i % 1400),
                                   "0",
                                   "N",
                                   "Y",
                                   "",
                                   "Request " + std::to_string(i),
                                   "N"};
      for (int c = 0; c < s.Columns; ++c)
        s.Cell(r, c) = cells[c];
    }
  }
  // The write table's columns differ: fill them by name.
  TTableSection& w = data.Sections[Modbus_Write_Grid];
  for (int i = 0; i < Rows_Per_Section; ++i) {
    w.Cell(i, RTU_Write_Cols.Poll_Time) = "1000";
    w.Cell(i, 7) = "Y";
    w.Cell(i, 8) = "N";
    w.Cell(i, RTU_Write_Cols.Max_Error) = "3";
    w.Cell(i, RTU_Write_Cols.Position) = std::to_string(i % 1400);
    w.Cell(i, RTU_Write_Cols.Bit) = "0";
    w.Cell(i, 12) = "N";
    w.Cell(i, 13) = "N";
    w.Cell(i, 14) = "Write " + std::to_string(i);
  }
  return data;
}

struct TTableEditorOurs : TWindowRoundTrip<TFSetAccess> {
  TTableEditorOurs()
      : TWindowRoundTrip("velmaric_table_bench", ModbusM_SetAccess_Layout, Modbus_Tables(),
                         FileName_ModbusM_SetAccess, [](auto& f) {
                           f.Set_Grid_Rows(Modbus_Read_Grid, Rows_Per_Section);
                           f.Set_Grid_Rows(Modbus_Write_Grid, Rows_Per_Section);
                         }) {}
  void Run() {
    Round_Trip([](auto& f) { f.FormShow(&f); }, [](auto& f) { f.bitbtn1Click(&f); });
  }
};

struct TTableEditorAnchor : TPugixmlTableRoundTrip {
  TTableEditorAnchor()
      : TPugixmlTableRoundTrip("velmaric_table_bench", ModbusM_SetAccess_Layout, Modbus_Tables()) {}
};

} // namespace

[[maybe_unused]] const bool TableEditorRoundTrip_Pair =
    Register_Pair<TTableEditorOurs, TTableEditorAnchor>("TableEditorRoundTrip", benchmark::kMillisecond);
