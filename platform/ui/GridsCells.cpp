/*
 * Keeps the string grid's cell texts and objects in sparse rows. Display rows reach their storage
 * slot through the FOrder permutation, so moving or permuting rows only rewrites integers. Lazy
 * rows hold a byte range in FLazy and an index into FSources, a slot table whose use counts free a
 * source once no row needs it. Stored() decodes a lazy row the first time anything reaches it.
 * Operations that reshape whole rows or columns either decode every lazy row or forget a row's
 * range when its cells are about to be replaced.
 */
#include "platform/ui/GridsCells.h"

#include <algorithm>
#include <numeric>

namespace {

// Casts an index for vector access; every caller has already checked that the index is not
// negative.
size_t At(int i) {
  return static_cast<size_t>(i);
}

// Moves v[from] to position to and shifts the elements between by one. For example, [a,b,c,d] with
// from 1 and to 3 becomes [a,c,d,b], and with from 3 and to 1 it becomes [a,d,b,c].
template <class T> void Rotate(std::vector<T>& v, int from, int to) {
  if (from < to)
    std::rotate(v.begin() + from, v.begin() + from + 1, v.begin() + to + 1);
  else
    std::rotate(v.begin() + to, v.begin() + from, v.begin() + from + 1);
}
} // namespace

int TGridCellLine::Count() const {
  // A column line runs over every row, while a row line covers only the ColCount displayed columns
  // and not the hidden ones up to Capacity.
  return FColumn ? FStore->RowCount() : FStore->ColCount();
}

const std::string& TGridCellLine::operator[](int i) const {
  // Text answers the shared empty string for any cell outside the store, so an index past the end
  // reads "" instead of failing.
  return FColumn ? FStore->Text(FIndex, i) : FStore->Text(i, FIndex);
}

std::vector<std::string> TGridCellLine::ToVector() const {
  std::vector<std::string> out;
  // A column index is valid up to Capacity and a row index up to RowCount. Any other index gives
  // an empty vector rather than Count() empty strings.
  const bool valid = FIndex >= 0 && (FColumn ? FIndex < FStore->Capacity() : FIndex < FStore->RowCount());
  if (!valid) return out;
  out.reserve(At(Count()));
  for (const std::string& s : *this)
    out.push_back(s);
  return out;
}

void TGridCellStore::Resize(int colCount, int rowCount) {
  colCount = std::max(0, colCount);
  rowCount = std::max(0, rowCount);
  if (rowCount < FRowCount) {
    // Keep the surviving rows in display order and let the permutation start afresh, so storage
    // never holds rows that are gone. Dropped rows let go of their sources undecoded.
    for (int r = rowCount; r < FRowCount && FLazyCount; ++r)
      Forget(At(FOrder[At(r)]));
    // kept[r] takes the storage of display row r. After this step the storage index equals the
    // display index, which is why FOrder can restart as the identity.
    std::vector<RowData> kept(At(rowCount));
    for (int r = 0; r < rowCount; ++r)
      kept[At(r)] = std::move(FRows[At(FOrder[At(r)])]);
    FRows = std::move(kept);
    // FLazy runs parallel to FRows, so it must be reordered the same way. When no row was ever
    // lazy it stays empty.
    if (!FLazy.empty()) {
      std::vector<Lazy> lazy(At(rowCount));
      for (int r = 0; r < rowCount; ++r)
        lazy[At(r)] = FLazy[At(FOrder[At(r)])];
      FLazy = std::move(lazy);
    }
    FOrder.resize(At(rowCount));
    std::iota(FOrder.begin(), FOrder.end(), 0);
  } else if (rowCount > FRowCount) {
    // New storage slots go after the existing ones, and new display rows map to them. For example,
    // FOrder [2,0,1] grown to 5 rows becomes [2,0,1,3,4].
    FRows.resize(At(rowCount));
    if (!FLazy.empty()) FLazy.resize(At(rowCount));
    FOrder.reserve(At(rowCount));
    for (int r = FRowCount; r < rowCount; ++r)
      FOrder.push_back(r);
  }
  FRowCount = rowCount;
  FColCount = colCount;
  // Capacity only grows here; SetCapacity is the only way to lower it.
  FCapacity = std::max(FCapacity, colCount);
}

void TGridCellStore::SetCapacity(int columns) {
  columns = std::max(columns, FColCount);
  // Every lazy row is decoded first, so the trim below also covers cells its load would have
  // written.
  if (columns < FCapacity) DecodeAll();
  if (columns < FCapacity)
    for (RowData& r : FRows)
      if (r.size() > At(columns)) r.resize(At(columns));
  FCapacity = columns;
}

TGridCellStore::Cell* TGridCellStore::Touch(int col, int row) {
  RowData& r = Stored(row);
  // A short row grows to at least ColCount cells, or to col + 1 for a hidden column. For example,
  // with ColCount 5, writing column 2 of an empty row gives 5 cells and writing column 7 gives 8.
  if (r.size() <= At(col)) r.resize(At(std::max(col + 1, FColCount)));
  return &r[At(col)];
}

void TGridCellStore::SetText(int col, int row, std::string&& value) {
  if (!InStore(col, row)) return;
  // An empty text for a cell the row does not hold changes nothing, so the row stays without
  // storage.
  if (value.empty() && !Find(col, row)) return;
  Touch(col, row)->Text = std::move(value);
}

bool TGridCellStore::ChangeText(int col, int row, const std::string& value) {
  if (!InStore(col, row)) return false;
  // Find returns a const pointer, but the cell belongs to this store's own mutable row vector.
  if (Cell* c = const_cast<Cell*>(Find(col, row))) {
    if (c->Text == value) return false;
    c->Text = value;
    return true;
  }
  if (value.empty()) return false;
  Touch(col, row)->Text = value;
  return true;
}

bool TGridCellStore::ChangeTexts(int row, std::span<const std::string_view> texts,
                                 std::span<const int> cols) {
  if (row < 0 || row >= FRowCount) return false;
  RowData& r = Stored(row);
  // The size ChangeText would leave after writing the cells one by one.
  std::size_t size = r.size();
  // Only non-empty texts can grow the row. For example, with ColCount 4 and an empty row, cols
  // {1,6} with texts[1] "x" and texts[6] "" give size 4, and column 6 is then skipped below.
  for (const int col : cols)
    if (col >= 0 && col < FCapacity && At(col) < texts.size() && !texts[At(col)].empty())
      size = std::max(size, At(std::max(col + 1, FColCount)));
  if (size > r.size()) r.resize(size);
  bool changed = false;
  for (const int col : cols) {
    // A cell past the row's end stays unstored: its text is empty, as the one written.
    if (col < 0 || col >= FCapacity || At(col) >= texts.size() || At(col) >= r.size()) continue;
    std::string& text = r[At(col)].Text;
    if (text == texts[At(col)]) continue;
    text.assign(texts[At(col)]);
    changed = true;
  }
  return changed;
}

void TGridCellStore::SetObject(int col, int row, TObject* value) {
  if (!InStore(col, row)) return;
  if (!value && !Find(col, row)) return;
  Touch(col, row)->Object = value;
}

std::vector<std::string> TGridCellStore::RowTexts(int row) const {
  return Row(row).ToVector();
}

std::vector<std::string> TGridCellStore::ColTexts(int col) const {
  return Col(col).ToVector();
}

void TGridCellStore::SetRowTexts(int row, const std::vector<std::string>& texts) {
  if (row < 0 || row >= FRowCount) return;
  // Only displayed columns are written, and a missing text empties its cell. Hidden columns past
  // ColCount keep their text.
  for (int c = 0; c < FColCount; ++c)
    SetText(c, row, At(c) < texts.size() ? texts[At(c)] : std::string());
}

void TGridCellStore::SetColTexts(int col, const std::vector<std::string>& texts) {
  // Any column below Capacity is accepted, including hidden ones.
  if (col < 0 || col >= FCapacity) return;
  for (int r = 0; r < FRowCount; ++r)
    SetText(col, r, At(r) < texts.size() ? texts[At(r)] : std::string());
}

void TGridCellStore::MoveColumn(int fromIndex, int toIndex) {
  if (fromIndex < 0 || toIndex < 0 || fromIndex >= FCapacity || toIndex >= FCapacity || fromIndex == toIndex)
    return;
  const size_t need = At(std::max(fromIndex, toIndex) + 1);
  // A lazy row's fields go to the columns they went to at its load.
  DecodeAll();
  for (RowData& r : FRows) {
    // A row with no storage has nothing to move. A shorter row is padded so the rotation stays
    // inside it.
    if (r.empty()) continue;
    if (r.size() < need) r.resize(need);
    Rotate(r, fromIndex, toIndex);
  }
}

void TGridCellStore::MoveRow(int fromIndex, int toIndex) {
  if (fromIndex < 0 || toIndex < 0 || fromIndex >= FRowCount || toIndex >= FRowCount || fromIndex == toIndex)
    return;
  // Only the permutation moves. Cells and lazy ranges stay in their storage slot.
  Rotate(FOrder, fromIndex, toIndex);
}

bool TGridCellStore::PermuteRows(const std::vector<int>& order) {
  if (order.size() != At(FRowCount)) return false;
  std::vector<bool> seen(order.size(), false);
  std::vector<int> next(order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    const int from = order[i];
    if (from < 0 || from >= FRowCount || seen[At(from)]) return false;
    seen[At(from)] = true;
    // New display row i takes the slot of old display row order[i]. For example, FOrder [0,1,2]
    // with order [2,0,1] gives [2,0,1]. A duplicate or out-of-range entry returns before FOrder
    // changes.
    next[i] = FOrder[At(from)];
  }
  FOrder = std::move(next);
  return true;
}

TGridCellRow TGridCellStore::TakeRow(int row) {
  if (row < 0 || row >= FRowCount) return {};
  // Stored decodes a lazy row first, so the cells taken out include its loaded text.
  RowData& r = Stored(row);
  RowData out = std::move(r);
  r.clear();
  return out;
}

void TGridCellStore::PutRow(int row, TGridCellRow cells) {
  if (row < 0 || row >= FRowCount) return;
  if (cells.size() > At(FCapacity)) cells.resize(At(FCapacity));
  const size_t at = At(FOrder[At(row)]);
  // The replaced row's pending range is dropped without decoding, since the new cells overwrite
  // it.
  if (FLazyCount) Forget(at);
  FRows[at] = std::move(cells);
}

// Row count, FOrder and capacity stay; every source is released at once.
void TGridCellStore::Clear() {
  for (RowData& r : FRows)
    r = RowData();
  FLazy.clear();
  FSources.clear();
  FLazyCount = 0;
}

void TGridCellStore::PutLazyRows(int row, std::shared_ptr<const TGridRowSource> source,
                                 std::span<const TGridLazyRow> rows) {
  if (row < 0 || !source) return;
  // The range is clipped to the rows left from row. For example, RowCount 10, row 8 and 5 entries
  // give n = 2.
  const size_t n = std::min(rows.size(), At(std::max(0, FRowCount - row)));
  if (n == 0) return;
  if (FLazy.empty()) FLazy.resize(FRows.size());
  // A freed slot is taken again, so the slots stay as few as the sources rows still need.
  std::int32_t slot = 0;
  // Reuses the first slot whose source was released.
  while (At(slot) < FSources.size() && FSources[At(slot)].Rows)
    ++slot;
  if (At(slot) == FSources.size()) FSources.emplace_back();
  // The reference is taken before the move; it stays valid because the slot now holds the same
  // source.
  const std::vector<int>& columns = source->Columns();
  FSources[At(slot)].Rows = std::move(source);
  // Fields of an earlier lazy row that the new one writes again, to the same columns, need not
  // be decoded: how far two sources' columns agree is found once per pair.
  std::int32_t compared = -1;
  std::size_t agree = 0;
  for (size_t k = 0; k < n; ++k) {
    const size_t at = At(FOrder[At(row) + k]);
    Lazy& lazy = FLazy[at];
    if (lazy.Source >= 0) {
      if (lazy.Source != compared) {
        compared = lazy.Source;
        const std::vector<int>& old = FSources[At(compared)].Rows->Columns();
        // agree is the length of the common prefix of the two column maps. For example, old
        // [0,1,2] and new [0,1,3] give 2.
        agree = static_cast<size_t>(
            std::mismatch(old.begin(),
                          old.begin() + static_cast<std::ptrdiff_t>(std::min(old.size(), columns.size())),
                          columns.begin())
                .first -
            old.begin());
      }
      const auto fields = static_cast<size_t>(std::max(0, lazy.Row.Fields));
      // The old range is forgotten only if the new row has at least as many fields and all the old
      // fields map to the same columns, so the new decode overwrites everything the old one would
      // write. Otherwise the old range is decoded now, so the new decode starts from those texts.
      if (lazy.Row.Fields <= rows[k].Fields && fields <= agree)
        Forget(at);
      else
        Decode(at);
    }
    lazy.Row = rows[k];
    lazy.Source = slot;
  }
  // Adds one use per row, matching the one Release each row gets when it is decoded or forgotten.
  FSources[At(slot)].Count += static_cast<int>(n);
  FLazyCount += static_cast<int>(n);
}

void TGridCellStore::Decode(size_t at) const {
  Lazy& lazy = FLazy[at];
  const std::int32_t source = lazy.Source;
  // The row is marked not lazy before decoding. Release comes last, because it may drop the source
  // whose bytes Decode is still reading.
  lazy.Source = -1;
  --FLazyCount;
  RowData& cells = FRows[at];
  FSources[At(source)].Rows->Decode(lazy.Row, cells, FColCount);
  // The decoder may write past the capacity; those cells are trimmed.
  if (cells.size() > At(FCapacity)) cells.resize(At(FCapacity));
  Release(source);
}

void TGridCellStore::DecodeAll() const {
  // Stops scanning as soon as no lazy row remains.
  for (size_t at = 0; FLazyCount && at < FLazy.size(); ++at)
    if (FLazy[at].Source >= 0) Decode(at);
}

void TGridCellStore::Forget(size_t at) const {
  Lazy& lazy = FLazy[at];
  // Does nothing for a row that is not lazy, so callers may pass any slot.
  if (lazy.Source < 0) return;
  const std::int32_t source = lazy.Source;
  lazy.Source = -1;
  --FLazyCount;
  Release(source);
}

void TGridCellStore::Release(std::int32_t source) const {
  Source& s = FSources[At(source)];
  // The last row to release a slot drops its source, which leaves the slot free for PutLazyRows to
  // reuse.
  if (--s.Count == 0) s.Rows.reset();
}
