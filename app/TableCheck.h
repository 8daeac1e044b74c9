// The table editors' check: the tables in order, each from row 1 to its key stop, disabled rows
// skipped, the column checks and the window's own rules of a row in one list; the first failure
// ends it with its message (row prefix + row + text + limit) and where it was found.
#pragma once

#include "app/TableFile.h"
#include "platform/Format.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct TRuleFailure {
  TRuleFailure() = default;
  TRuleFailure(int text, std::optional<std::int64_t> limit = std::nullopt, std::vector<TFormatArg> args = {},
               bool wholeTable = false)
      : Text(text), Limit(limit), Args(std::move(args)), Whole_Table(wholeTable) {}

  int Text = 0;
  std::optional<std::int64_t> Limit; // appended in decimal ("... between 1 and " + "125")
  std::vector<TFormatArg> Args;      // for a text with %d or %s, filled by the safe formatter
  bool Whole_Table = false;          // a limit of the whole table: the text alone, no row prefix
  int Suffix = 0;                    // a text after the limit (" or None"); 0: none
};

// The row a rule looks at.
struct TCheckRow {
  const TTableSection& Section;
  int Index; // from 0
  int Number() const { return Index + 1; }
  const std::string& Cell(int col) const { return Section.Cell(Index, col); }
};

using TRowTest = std::function<std::optional<TRuleFailure>(const TCheckRow&)>;

// One rule of a row: Column's own check from the column table when Test is empty, else Test.
struct TRowRule {
  int Column = -1; // the column reported with the failure
  TRowTest Test;
};

inline TRowRule Column_Rule(int col) {
  return {col, {}};
}

// A rule of the window's own that applies only while `when` holds (a column shown, a mode set).
inline TRowRule Rule_When(std::function<bool()> when, TRowRule rule) {
  return {rule.Column, [when = std::move(when), test = std::move(rule.Test)](const TCheckRow& row) {
            return when() ? test(row) : std::optional<TRuleFailure>{};
          }};
}

// The rules of one grid (its index in the layout), in the order they are checked.
struct TGridCheck {
  int Grid = 0;
  std::vector<TRowRule> Rules;
};

struct TCheckFailure {
  int Grid = -1;
  int Row = 0; // from 1
  int Column = -1;
  int Text = 0;
  std::string Message;
  explicit operator bool() const { return Text != 0; }
};

// The first failure, or an empty one when every table passes.
TCheckFailure Run_Table_Checks(const TTableLayout& layout, const TTableData& data,
                               std::span<const TGridCheck> checks);

// Prefix text + row + rule text (+ limit) (+ suffix text); a whole-table failure is its text alone.
std::string Check_Message(int prefixText, int row, const TRuleFailure& failure);

// A column check from the column table; nothing when it passes or the column has none.
std::optional<TRuleFailure> Column_Check(const TTableColumn& column, const std::string& cell);

// Whether the grid's key stop ends the table at this row, and whether the row takes part.
bool Key_Stops(const TTableGrid& grid, const TTableSection& section, int index);
bool Row_Enabled(const TTableGrid& grid, const TTableSection& section, int index);
