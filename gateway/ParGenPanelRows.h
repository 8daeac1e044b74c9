// What the other models' panels of the communication parameters form hold: their rows as data,
// laid on the form's row grid, and the texts each row takes from the text table.
#pragma once

#include "gateway/ParGenModels.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class TPanelRowKind {
  Edit,      // label and text box
  List,      // label and drop-down list
  Rich,      // label and rich-text box
  Check,     // check box alone
  Address,   // label and four octet boxes: Name is the octet prefix (E_X_IP -> E_X_IP1 ..)
  Gateway,   // check box and four octet boxes: Box is the octet prefix
  CheckEdit, // check box and a text box beside it
  CheckList, // check box and a list beside it
  Versions,  // label and three check boxes named in Items
};

enum TPanelRowFlag : unsigned {
  prDisabled = 1, // shows a fixed value the user cannot change
  prLowerCase = 2,
  prDigits = 4,      // digits only
  prNoHint = 8,      // the row's box takes no hint from the table
  prItemsFirst = 16, // a refilled list's items come before its hint in the table
  prNoClick = 32,    // a check box without click handler
  prRefilled = 64,   // the list's items come from the table
};

struct TPanelRow {
  TPanelRowKind Kind;
  std::string_view Name;    // the control, or the check box heading the row, or the octet prefix
  std::string_view Caption; // English default of the row's caption
  std::string_view Box = {};
  std::span<const std::string_view> Items = {};
  int Start = 0; // the list's starting entry
  int MaxLength = 0;
  unsigned Flags = 0;
  std::string_view Fixed = {};                   // the text of a disabled box
  int BoxLeft = 0, BoxWidth = 0, CheckWidth = 0; // 0: the grid's
};

struct TPanelRows {
  TParGenPanel Panel;
  std::vector<TPanelRow> Rows; // row k stands at 12 + 28k
  // The panel's text numbers, used in row order.
  std::vector<std::pair<int, int>> Texts;
  int Box_Above_Row = 3; // the rich-text boxes of the TLS client stand 5 above
};

// The rows of one of the 33 other panels; nullptr for the three of this build, built by hand.
const TPanelRows* ParGen_Panel_Rows(TParGenPanel panel);

enum class TPanelTextUse { Caption, Hint, Item };
struct TPanelText {
  int Number;
  std::string Target; // the control's name
  TPanelTextUse Use;
  std::string_view Default; // English default; empty for hints
};
// The texts of a panel's rows in the order the table numbers them.
std::vector<TPanelText> ParGen_Panel_Texts(const TPanelRows& rows);

// The label of a row: "L_" and the name without its control prefix.
std::string Row_Label_Name(std::string_view name);
