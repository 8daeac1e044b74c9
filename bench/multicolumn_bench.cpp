// Opening a 10,000-item, three-column multi-column drop-down with AutoSize columns and closing it
// again, up to the pop-up's first paint (ours), against a QComboBox whose pop-up is a QTableView
// over a QStandardItemModel of the same items, shown, painted once and hidden (anchor); the aim is
// within 2x. MultiColumnComplete: completion while typing three characters over the 10,000
// look-up texts, recorded beside it.
// Figures (RelWithDebInfo, offscreen, quiet machine, the ratio's rounds in four runs):
// MultiColumnOpen/ours 0.67 to 0.78 ms against the anchor's 23 to 25 ms (0.029x to 0.032x). Before,
// each opening looked every text up among the kept widths under a key string built for it (font and
// text): 3.5 to 5.3 ms, half of it in those look-ups, at a speed that followed where the heap had
// put the keys; now each column's widths are read in the items' order and only a text that changed
// is looked up. Before the AutoSize widths were kept between openings it was 107 ms against 45.5 ms
// (2.4x: measuring the 30,000 texts at each opening, which the anchor does not do; the first
// opening still measures them all). MultiColumnComplete 0.3 ms for three typed characters.
#include "bench/BenchFixtures.h"
#include "bench/BenchSide.h"
#include "bench/RatioPair.h"
#include "dropdowns/ProDropDownForm.h"
#include "dropdowns/ProMultiColumnDropDown.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Headless.h"

#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace ProMultiColumnDropDown;

constexpr int Items = 10000;

std::string Cell(int row, int col) {
  return (col == 0 ? "Item " : col == 1 ? "Value " : "Note ") + std::to_string(row * 7919 % 100003);
}

struct TMultiColumnForm {
  TMultiColumnForm() {
    Application->Initialize();
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    MC = new TProMultiColumnDropDown(Form);
    MC->SetParent(Form);
    MC->SetBounds(10, 10, 200, 21);
    for (int c = 0; c < 3; ++c) {
      TDropDownColumn* col = MC->Columns().Add();
      col->SetHeader("Column " + std::to_string(c));
      col->AutoSize = true;
    }
    for (int r = 0; r < Items; ++r)
      MC->Items().Add()->Text() = {Cell(r, 0), Cell(r, 1), Cell(r, 2)};
    MC->EndUpdate();
    Form->Show();
  }
  ~TMultiColumnForm() { Form->Free(); }
  TForm* Form;
  TProMultiColumnDropDown* MC;
};

// The pop-up painted into a frame of its size.
void Render_Popup(QWidget& popup, QImage& frame) {
  if (frame.size() != popup.size()) frame = QImage(popup.size(), QImage::Format_RGB32);
  QPainter painter(&frame);
  popup.render(&painter);
  painter.end();
  benchmark::DoNotOptimize(frame.bits());
}

struct TMultiColumnOpenOurs {
  TMultiColumnForm F;
  QImage Frame;
  void Run() {
    F.MC->ShowDropDown();
    Render_Popup(*F.MC->DropDownForm()->Widget(), Frame);
    F.MC->HideDropDown(true);
  }
};

struct TMultiColumnOpenAnchor {
  TBenchApplication First;
  QStandardItemModel Model{Items, 3};
  QComboBox Combo;
  QTableView* View = new QTableView;
  QImage Frame;
  TMultiColumnOpenAnchor() {
    for (int r = 0; r < Items; ++r)
      for (int c = 0; c < 3; ++c)
        Model.setItem(r, c, new QStandardItem(QString::fromStdString(Cell(r, c))));
    Combo.setView(View);
    Combo.setModel(&Model);
    Combo.resize(200, 21);
    Combo.show();
  }
  void Run() {
    Combo.showPopup();
    Render_Popup(*View->window(), Frame);
    Combo.hidePopup();
  }
};

[[maybe_unused]] const bool MultiColumnOpen_Pair =
    Register_Pair<TMultiColumnOpenOurs, TMultiColumnOpenAnchor>("MultiColumnOpen", benchmark::kMillisecond);

void MultiColumnComplete(benchmark::State& state) {
  TMultiColumnForm f;
  f.MC->SetFocus();
  for (auto _ : state) {
    f.MC->SetText("");
    Headless::TypeText(*f.MC, "ite");
    benchmark::DoNotOptimize(f.MC->ItemIndex());
  }
}
BENCHMARK(MultiColumnComplete)->Unit(benchmark::kMillisecond);

} // namespace
