/*
 * Checks the cells read from the table editors' grids and builds the message for the first
 * failure. Run_Table_Checks walks each requested grid's section row by row. It stops at the key
 * stop (Key_Stops) and skips rows that Row_Enabled rejects. For each row it runs the rules in
 * order, using a rule's own Test or else Column_Check on the column table entry. The first failure
 * returns at once with the grid, the row counted from 1, the rule's column and Check_Message's
 * text. The functions keep no shared state.
 */
#include "app/TableCheck.h"

#include "app/ULanguage.h"
#include "platform/SysUtils.h"

// IntRange passes when the cell, as StrToInt reads it, lies in [Low, High] inclusive. For example,
// with Int_Range(1, 247, t, true) the text "248" fails, and the failure carries Limit 247 so that
// its message ends in "247".
std::optional<TRuleFailure> Column_Check(const TTableColumn& column, const std::string& cell) {
  const TColumnCheck& check = column.Check;
  switch (check.Kind) {
  case TCheckKind::IntRange: {
    const std::int32_t value = StrToInt(cell);
    if (value >= check.Low && value <= check.High) return std::nullopt;
    TRuleFailure failure{check.Text};
    if (check.Append_Limit) failure.Limit = check.High;
    return failure;
  }
  case TCheckKind::NotEmpty:
    if (!cell.empty()) return std::nullopt;
    return TRuleFailure{check.Text};
  // A column without a check passes every cell.
  case TCheckKind::None:
    break;
  }
  return std::nullopt;
}

// Returns false when no key stop is set or the key column lies outside the section, so the table
// runs to its last row. Blank stops at a key that IsBlank accepts; Empty stops only at a key with
// no characters at all.
bool Key_Stops(const TTableGrid& grid, const TTableSection& section, int index) {
  if (grid.Key_Stop == TKeyStop::None || grid.Key_Column < 0 || grid.Key_Column >= section.Columns)
    return false;
  const std::string& key = section.Cell(index, grid.Key_Column);
  return grid.Key_Stop == TKeyStop::Blank ? IsBlank(key) : key.empty();
}

// A grid with no enable test, or with an enable column outside the section, checks every row.
// Trimmed_Y needs exactly "Y" after trimming; the other test compares the trimmed text with
// SameText.
bool Row_Enabled(const TTableGrid& grid, const TTableSection& section, int index) {
  if (grid.Enable_Test == TEnableTest::None || grid.Enable_Column < 0 ||
      grid.Enable_Column >= section.Columns)
    return true;
  const std::string_view enable = Trim(section.Cell(index, grid.Enable_Column));
  return grid.Enable_Test == TEnableTest::Trimmed_Y ? enable == "Y" : SameText(enable, "Y");
}

TCheckFailure Run_Table_Checks(const TTableLayout& layout, const TTableData& data,
                               std::span<const TGridCheck> checks) {
  for (const TGridCheck& check : checks) {
    // A check naming a grid that the layout or the data lacks is skipped rather than indexed.
    if (check.Grid < 0 || static_cast<std::size_t>(check.Grid) >= layout.Grids.size() ||
        static_cast<std::size_t>(check.Grid) >= data.Sections.size())
      continue;
    const TTableGrid& grid = layout.Grids[static_cast<std::size_t>(check.Grid)];
    const TTableSection& section = data.Sections[static_cast<std::size_t>(check.Grid)];
    for (int i = 0; i < section.Rows(); ++i) {
      // break rather than continue: rows below the key stop are never checked.
      if (Key_Stops(grid, section, i)) break;
      if (!Row_Enabled(grid, section, i)) continue;
      const TCheckRow row{section, i};
      for (const TRowRule& rule : check.Rules) {
        std::optional<TRuleFailure> failure;
        // A rule's own Test takes precedence over the column check. A column rule whose column
        // lies outside the grid's column table or the section yields no failure.
        if (rule.Test)
          failure = rule.Test(row);
        else if (rule.Column >= 0 && rule.Column < Table_Columns(grid) && rule.Column < section.Columns)
          failure = Column_Check(grid.Columns[static_cast<std::size_t>(rule.Column)], row.Cell(rule.Column));
        if (!failure) continue;
        // Column is the rule's column even for a Test rule (-1 when the rule names none); Table_OK
        // uses it to place the cursor.
        return {check.Grid, row.Number(), rule.Column, failure->Text,
                Check_Message(grid.Row_Prefix, row.Number(), *failure)};
      }
    }
  }
  // The empty result has Text 0, which its bool operator reads as success.
  return {};
}

// Builds the prefix text, then the row number, then the rule text, then the limit, then the
// suffix. For example, row 12 with Limit 247 gives the prefix text, "12", the rule text, then
// "247".
std::string Check_Message(int prefixText, int row, const TRuleFailure& failure) {
  // A translated pattern that does not take the arguments shows as it stands.
  std::string text = failure.Args.empty() ? std::string(Lang_View(failure.Text))
                                          : Format_Args(Lang_View(failure.Text), failure.Args);
  std::string message;
  // A whole-table failure has no row, so neither the prefix nor the number is added.
  if (!failure.Whole_Table) message.append(Lang_View(prefixText)).append(std::to_string(row));
  message += text;
  if (failure.Limit) message += std::to_string(*failure.Limit);
  if (failure.Suffix != 0) message += Lang_View(failure.Suffix);
  return message;
}
