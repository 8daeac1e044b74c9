#include "app/TableFile.h"

#include "platform/LargeBuffer.h"
#include "platform/TextCodec.h"
#include "platform/Xml.h"

#include <algorithm>
#include <cstring>

int TTableSection::Add_Row() {
  const int index = Rows();
  Cells.resize(Cells.size() + static_cast<std::size_t>(Columns));
  return index;
}

namespace {

// The attribute columns of a grid, in column order.
struct TAttributes {
  std::vector<std::string_view> Names;
  std::vector<int> Cols;
};

// The writer leaves out the attributes only older files carry.
TAttributes Attributes_Of(const TTableGrid& grid, bool writing = false) {
  TAttributes a;
  for (int c = 0; c < Table_Columns(grid); ++c) {
    const TTableColumn& column = grid.Columns[static_cast<std::size_t>(c)];
    const std::string_view name = column.Attribute;
    if (name.empty() || (writing && column.Legacy)) continue;
    a.Names.push_back(name);
    a.Cols.push_back(c);
  }
  return a;
}

int Rows_Of(const TTableLayout& layout, std::span<const int> rows, std::size_t g) {
  return g < rows.size() ? rows[g] : layout.Grids[g].Rows;
}

// The rows a section gives: its row elements, at most `capacity`.
int Count_Rows(const TXmlNode& parent, int capacity) {
  int rows = 0;
  for (TXmlNode row = parent.FirstChildElement(); row && rows < capacity; row = row.NextSiblingElement())
    ++rows;
  return rows;
}

// Hands each row of a section to `sink` with its texts by column: an attribute's value, the
// column's default for one the row lacks, nothing for the rest.
template <class TSink>
void Read_Rows(const TTableGrid& grid, const TXmlNode& parent, int capacity, TTableLoad& load, TSink&& sink) {
  const int columns = Table_Columns(grid);
  const TAttributes attrs = Attributes_Of(grid);
  std::vector<std::string_view> values(attrs.Names.size());
  std::vector<std::string_view> texts(static_cast<std::size_t>(columns));
  std::vector<unsigned char> present(static_cast<std::size_t>(columns));
  int index = 0;
  for (TXmlNode row = parent.FirstChildElement(); row; row = row.NextSiblingElement(), ++index) {
    if (index >= capacity) {
      if (load.Overflow_Rows == 0) load.Overflow_Rows = capacity;
      break;
    }
    // A null view marks an attribute the row lacks; a present empty one is "".
    std::fill(values.begin(), values.end(), std::string_view{});
    row.AttributeValues(attrs.Names, values);
    std::fill(texts.begin(), texts.end(), std::string_view{});
    std::fill(present.begin(), present.end(), 0);
    for (std::size_t k = 0; k < attrs.Cols.size(); ++k) {
      const auto col = static_cast<std::size_t>(attrs.Cols[k]);
      const TTableColumn& column = grid.Columns[col];
      if (values[k].data() != nullptr) {
        texts[col] = values[k];
        present[col] = 1;
      } else if (column.Missing == TMissingValue::Default) {
        texts[col] = column.Default;
      } else if (column.Missing == TMissingValue::Required && load.Missing_Row == 0) {
        load.Missing_Row = index + 1;
        load.Missing_Attribute.assign(column.Attribute);
      }
    }
    sink(TTableRow{index, texts, present});
  }
}

void Read_Section(const TTableGrid& grid, const TXmlNode& parent, int capacity, TTableLoad& load,
                  TTableSection& section) {
  section.Columns = Table_Columns(grid);
  // The rows are counted first, so the cells are placed once, not moved at every growth.
  const std::size_t cells =
      static_cast<std::size_t>(Count_Rows(parent, capacity)) * static_cast<std::size_t>(section.Columns);
  section.Cells.reserve(cells);
  Advise_Large_Buffer(section.Cells.data(), cells * sizeof(std::string));
  section.Present.reserve(cells);
  Read_Rows(grid, parent, capacity, load, [&](const TTableRow& row) {
    section.Cells.insert(section.Cells.end(), row.Cells.begin(), row.Cells.end());
    section.Present.insert(section.Present.end(), row.Present.begin(), row.Present.end());
  });
}

// Each grid's section of a loaded file to `read(g, grid, parent, capacity)`; a missing section
// loads no rows.
template <class TRead>
TTableLoad Read_Sections(const TTableLayout& layout, TXmlFile file, std::span<const int> rows, TRead&& read) {
  TTableLoad load;
  load.State = file.State;
  load.Error = std::move(file.Error);
  if (load.State != TXmlFileState::Loaded) return load;
  if (layout.Check_Root_Name && file.Root.Name() != layout.Root) {
    load.State = TXmlFileState::Unreadable;
    load.Error = "the root element is \"" + file.Root.Name() + "\", not \"" + std::string(layout.Root) + "\"";
    return load;
  }
  load.Data.Sections.resize(layout.Grids.size());
  for (std::size_t g = 0; g < layout.Grids.size(); ++g) {
    const TTableGrid& grid = layout.Grids[g];
    load.Data.Sections[g].Columns = Table_Columns(grid);
    const TXmlNode parent = grid.Section.empty() ? file.Root : file.Root.Child(grid.Section);
    if (parent) read(g, grid, parent, Rows_Of(layout, rows, g), load);
  }
  return load;
}

TTableLoad Read_Loaded(const TTableLayout& layout, TXmlFile file, std::span<const int> rows) {
  return Read_Sections(
      layout, std::move(file), rows,
      [](std::size_t g, const TTableGrid& grid, const TXmlNode& parent, int capacity, TTableLoad& load) {
        Read_Section(grid, parent, capacity, load, load.Data.Sections[g]);
      });
}

} // namespace

TTableLoad Read_Table_File(const TTableLayout& layout, const std::string& path, std::span<const int> rows) {
  return Read_Loaded(layout, Load_Xml_File(path), rows);
}

TTableLoad Read_Table_Rows(const TTableLayout& layout, const std::string& path, std::span<const int> rows,
                           const TTableRowSink& sink) {
  return Read_Sections(
      layout, Load_Xml_File(path), rows,
      [&](std::size_t g, const TTableGrid& grid, const TXmlNode& parent, int capacity, TTableLoad& load) {
        Read_Rows(grid, parent, capacity, load,
                  [&](const TTableRow& row) { sink(static_cast<int>(g), row); });
      });
}

TTableLoad Read_Table_Text(const TTableLayout& layout, std::string_view bytes, std::span<const int> rows) {
  TXmlFile file;
  TXmlLoadResult loaded = file.Doc.LoadFromBytes(bytes);
  if (!loaded) {
    file.State = TXmlFileState::Unreadable;
    file.Error = loaded.Error;
  } else if (!(file.Root = file.Doc.DocumentElement())) {
    file.State = TXmlFileState::Unreadable;
    file.Error = "no root element";
  } else {
    file.State = TXmlFileState::Loaded;
  }
  return Read_Loaded(layout, std::move(file), rows);
}

namespace {

// Attribute values as the XML layer writes them: '&', '<', '"' and every control
// character as references, so that line breaks and tabs come back as they were.
void Append_Escaped(std::string& out, std::string_view value) {
  std::size_t plain = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(value[i]);
    if (c >= 32 && c != '&' && c != '<' && c != '"') continue;
    out.append(value.substr(plain, i - plain));
    plain = i + 1;
    switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '"':
      out += "&quot;";
      break;
    default:
      out += "&#";
      out += static_cast<char>('0' + c / 10);
      out += static_cast<char>('0' + c % 10);
      out += ';';
    }
  }
  out.append(value.substr(plain));
}

// Most cells are plain ASCII and need no escape: they are copied as they stand after one look.
bool Plain_Value(std::string_view value) {
  for (const char ch : value) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 32 || c >= 0x80 || c == '&' || c == '<' || c == '"') return false;
  }
  return true;
}

// A cell holding bytes that are no UTF-8 (a reference to a lone surrogate in a hand-made file) is
// written with U+FFFD in their place: the file stays UTF-8 and reads back as it was written.
void Append_Value(std::string& out, std::string_view value) {
  if (Plain_Value(value)) {
    out.append(value);
  } else if (IsValidUtf8(value)) {
    Append_Escaped(out, value);
  } else {
    Append_Escaped(out, Utf32ToUtf8(Utf8ToUtf32(value)));
  }
}

char* Put(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

void Append_Rows(std::string& out, const TTableLayout& layout, const TTableGrid& grid,
                 const TTableSection& section, std::string_view indent) {
  const TAttributes attrs = Attributes_Of(grid, true);
  // Each attribute's ' Name="' put together once, not per row.
  std::vector<std::string> leads;
  leads.reserve(attrs.Names.size());
  for (std::string_view name : attrs.Names)
    leads.push_back(std::string(" ").append(name).append("=\""));
  std::string open(indent);
  open.append("<").append(layout.Row_Element);
  constexpr std::string_view close = " />\n";
  std::size_t fixed = open.size() + close.size();
  for (const std::string& lead : leads)
    fixed += lead.size() + 1;
  const std::string empty;
  const auto value = [&](int r, std::size_t k) -> const std::string& {
    return attrs.Cols[k] < section.Columns ? section.Cell(r, attrs.Cols[k]) : empty;
  };
  for (int r = 0; r < section.Rows(); ++r) {
    // A row of plain values is measured, then copied into its place in one go.
    std::size_t size = fixed;
    bool plain = true;
    for (std::size_t k = 0; k < attrs.Cols.size() && plain; ++k) {
      plain = Plain_Value(value(r, k));
      size += value(r, k).size();
    }
    if (plain) {
      const std::size_t at = out.size();
      out.resize(at + size);
      char* p = Put(out.data() + at, open);
      for (std::size_t k = 0; k < attrs.Cols.size(); ++k) {
        p = Put(Put(p, leads[k]), value(r, k));
        *p++ = '"';
      }
      Put(p, close);
      continue;
    }
    out.append(open);
    for (std::size_t k = 0; k < attrs.Cols.size(); ++k) {
      out.append(leads[k]);
      Append_Value(out, value(r, k));
      out += '"';
    }
    out.append(close);
  }
}

} // namespace

// Written as text in one pass, in the layout the XML layer gives a document (tab indents, empty
// elements closed in place, no declaration): a table of thousands of rows needs no document.
std::string Table_File_Text(const TTableLayout& layout, const TTableData& data) {
  std::size_t size = 256;
  for (const TTableSection& section : data.Sections)
    size += section.Cells.size() * 24;
  std::string out;
  out.reserve(size);
  Advise_Large_Buffer(out.data(), out.capacity());
  const auto rows = [&](std::size_t g) { return g < data.Sections.size() ? data.Sections[g].Rows() : 0; };
  bool any = false;
  for (std::size_t g = 0; g < layout.Grids.size(); ++g)
    any = any || !layout.Grids[g].Section.empty() || rows(g) > 0;
  out.append("<").append(layout.Root);
  if (!any) {
    out += " />\n";
  } else {
    out += ">\n";
    for (std::size_t g = 0; g < layout.Grids.size(); ++g) {
      const TTableGrid& grid = layout.Grids[g];
      if (grid.Section.empty()) {
        if (rows(g) > 0) Append_Rows(out, layout, grid, data.Sections[g], "\t");
        continue;
      }
      out.append("\t<").append(grid.Section);
      if (rows(g) == 0) {
        out += " />\n";
        continue;
      }
      out += ">\n";
      Append_Rows(out, layout, grid, data.Sections[g], "\t\t");
      out.append("\t</").append(grid.Section).append(">\n");
    }
    out.append("</").append(layout.Root).append(">\n");
  }
  out.append("<!--SW_VERSION = ").append(layout.Version).append("-->\n");
  return out;
}

TWriteResult Write_Table_File(const TTableLayout& layout, const TTableData& data, const std::string& path) {
  return WriteFileAtomic(path, Table_File_Text(layout, data));
}
