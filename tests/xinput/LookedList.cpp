#include "LookedList.h"

#include "grid/GridCombo.h"

#include <functional>
#include <map>
#include <utility>

namespace {

// What a control shows, for the controls a person reads a value from; nothing for the others.
bool Shows(const TControl& c, std::string& text) {
  if (auto* edit = dynamic_cast<const TEdit*>(&c)) {
    text = edit->Text() + (edit->ReadOnly() ? " (read-only)" : "");
  } else if (dynamic_cast<const TGridCombo*>(&c)) {
    return false; // a grid's editor: its cell is the value
  } else if (auto* box = dynamic_cast<const TComboBox*>(&c)) {
    text = box->Text();
  } else if (auto* check = dynamic_cast<const TCheckBox*>(&c)) {
    text = check->Checked() ? "ticked" : "unticked";
  } else if (auto* radio = dynamic_cast<const TRadioButton*>(&c)) {
    text = radio->Checked() ? "chosen" : "not chosen";
  } else if (auto* label = dynamic_cast<const TLabel*>(&c)) {
    text = label->Caption();
  } else {
    return false;
  }
  return true;
}

} // namespace

std::vector<std::string> Fields(const TComponent& form, const TControl* except) {
  std::vector<std::string> lines;
  const std::function<void(const TComponent&, const std::string&)> walk = [&](const TComponent& owner,
                                                                              const std::string& path) {
    for (int i = 0; i < owner.ComponentCount(); ++i) {
      const TComponent* part = owner.Components(i);
      const std::string name =
          part->Name().empty() ? path + "#" + std::to_string(i) : std::string(part->Name());
      std::string text;
      const auto* c = dynamic_cast<const TControl*>(part);
      if (c && c != except && Shows(*c, text))
        lines.push_back(name + ": " + text + (c->Enabled() ? "" : " (greyed)") +
                        (c->Visible() ? "" : " (hidden)"));
      walk(*part, name);
    }
  };
  walk(form, "");
  return lines;
}

std::vector<std::string> RowCells(const TProStringGrid& grid, int row) {
  std::vector<std::string> cells;
  for (int c = 1; c < grid.ColCount() + grid.NumHiddenColumns(); ++c)
    cells.push_back(Cell(c, grid.Cells(c, row), grid.ReadOnly(c, row)));
  return cells;
}

namespace {

// A line's name with its separator ("name: "), and what follows.
std::pair<std::string, std::string> Split(const std::string& line) {
  const std::size_t at = line.find(": ");
  return at == std::string::npos ? std::pair{line, std::string()}
                                 : std::pair{line.substr(0, at + 2), line.substr(at + 2)};
}

} // namespace

std::vector<std::string> Changed(const std::vector<std::string>& now, const std::vector<std::string>& was) {
  std::map<std::string, std::string> before;
  for (const std::string& line : was)
    before.insert(Split(line));
  std::vector<std::string> changed;
  for (const std::string& line : now) {
    const auto [name, text] = Split(line);
    const auto found = before.find(name);
    if (found == before.end()) {
      changed.push_back(line + " (new)");
      continue;
    }
    if (found->second != text) changed.push_back(name + found->second + " -> " + text);
    before.erase(found);
  }
  for (const auto& [name, text] : before)
    changed.push_back(name + text + " (gone)");
  return changed;
}

void ExpectLines(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
  for (const std::string& want : expected) {
    const std::string name = Split(want).first;
    const auto found = std::find_if(lines.begin(), lines.end(),
                                    [&](const std::string& line) { return line.starts_with(name); });
    if (found == lines.end()) {
      ADD_FAILURE() << "no line " << name;
      continue;
    }
    EXPECT_EQ(*found, want);
  }
}
