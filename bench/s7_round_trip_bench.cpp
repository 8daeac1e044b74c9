// The S7 tables' round trip: a file of 10,000 read and 10,000 write rows loaded into the S7 window
// on show (its tables raised to 10,000 rows for the run), checked and saved, against pugixml
// parsing the same file and writing it back. Aim: ours within 3x of the anchor, same run.
// Figures (RelWithDebInfo; callgrind, one round): ours 466 M instructions against the anchor's 157 M
// (2.98x; 801 M, 5.1x, before: the repeated-attribute check kept a hash set per row, 257 M per load).
// CPU, shared 8-core machine at load 23, median of 5: ours 163 to 283 ms, anchor 16 ms. The CPU
// ratio is far above the instruction ratio: each round faults in the memory it frees (the cells
// read, the cells checked, the text written, tens of megabytes), 13,200 page faults per round,
// 6,400 since those buffers are asked for in large pages; the kernel's share swings with the load.
// Where the instructions go: on show the file read 187 M (parsing 73 M, attribute check 39 M, rows
// into cells 70 M) and the grid's cells 84 M; on OK the cells read back 83 M, the column rules 46 M
// and writing 62 M; none to the S7 rules.
#include "app/UComon.h"
#include "building_industrial/S7Layout.h"
#include "building_industrial/US7_Protocol_Set_Access.h"
#include "platform/Files.h"
#include "platform/ui/Application.h"

#include "bench/RatioPair.h"
#include "bench/TableRoundTrip.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <string>

namespace {

constexpr int Rows_Per_Section = 10000;

TTableData S7_Tables() {
  TTableData data;
  for (std::size_t g = 0; g < S7_Protocol_Layout.Grids.size(); ++g) {
    TTableSection& s = data.Sections.emplace_back();
    s.Columns = Table_Columns(S7_Protocol_Layout.Grids[g]);
    const TS7Columns cols = g == S7_Read_Grid ? S7_Read_Cols : S7_Write_Cols;
    for (int i = 0; i < Rows_Per_Section; ++i) {
      const int r = s.Add_Row();
      s.Cell(r, 0) = std::to_string(r + 1);
      s.Cell(r, 1) = i % 9 ? "Y" : "N";
      // Five PLCs per table keep within the ten connections.
      s.Cell(r, S7_Col_Address) = "192.168." + std::to_string(g) + "." + std::to_string(1 + i % 5);
      s.Cell(r, S7_Col_Port) = "102";
      s.Cell(r, S7_Col_Type) = "S71500";
      s.Cell(r, S7_Col_Rack) = "0";
      s.Cell(r, S7_Col_Slot) = "1";
      s.Cell(r, S7_Col_Data_Type) = "Int";
      s.Cell(r, S7_Col_Identifier) = "DB";
      s.Cell(r, S7_Col_DB_Number) = std::to_string(1 + i % 100);
      s.Cell(r, S7_Col_Area) = "Inputs (I)";
      s.Cell(r, S7_Col_PLC_Add) = std::to_string(i % 60000);
      s.Cell(r, S7_Col_PLC_Bit) = "0";
      s.Cell(r, S7_Col_Poll_Time) = "1000";
      s.Cell(r, cols.Position) = std::to_string(i % 1400);
      s.Cell(r, cols.Start_Bit) = "0";
      for (int c = cols.Start_Bit + 1; c < s.Columns - 1; ++c)
        s.Cell(r, c) = "N";
      if (g == S7_Write_Grid) s.Cell(r, 14) = "Y", s.Cell(r, 15) = "N";
      s.Cell(r, s.Columns - 1) = "Variable " + std::to_string(i);
    }
  }
  return data;
}

struct TS7Ours : TWindowRoundTrip<TFS7_Protocol_Set_Access> {
  TS7Ours()
      : TWindowRoundTrip("velmaric_s7_bench", S7_Protocol_Layout, S7_Tables(), FileName_S7_Protocol,
                         [](auto& f) {
                           f.Set_Grid_Rows(S7_Read_Grid, Rows_Per_Section);
                           f.Set_Grid_Rows(S7_Write_Grid, Rows_Per_Section);
                         }) {}
  void Run() {
    Round_Trip([](auto& f) { f.FormShow(&f); }, [](auto& f) { f.Btn_OKClick(&f); });
  }
};

struct TS7Anchor : TPugixmlTableRoundTrip {
  TS7Anchor() : TPugixmlTableRoundTrip("velmaric_s7_bench", S7_Protocol_Layout, S7_Tables()) {}
};

} // namespace

[[maybe_unused]] const bool S7RoundTrip_Pair =
    Register_Pair<TS7Ours, TS7Anchor>("S7RoundTrip", benchmark::kMillisecond);
