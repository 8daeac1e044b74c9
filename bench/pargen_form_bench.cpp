// The communication form with every panel of the family built and one relayout of the MQTT
// model's set, against Qt creating as many plain widgets of the same kinds in one window.
#include "app/ULanguage.h"
#include "gateway/UParGen.h"
#include "platform/ui/Application.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

const TParGenModel& MQTT_Model() {
  return *Find_ParGen_Model("Z9K74");
}

struct TKinds {
  int Labels = 0, Edits = 0, Lists = 0, Checks = 0;
};

// The controls of the form with all 36 panels, counted by kind.
TKinds Count_Kinds() {
  TFParGen* form = NewForm<TFParGen>(nullptr, MQTT_Model(), true);
  TKinds k;
  for (int i = 0; i < form->ComponentCount(); ++i) {
    TComponent* c = form->Components(i);
    if (dynamic_cast<TLabel*>(c))
      ++k.Labels;
    else if (dynamic_cast<TEdit*>(c))
      ++k.Edits;
    else if (dynamic_cast<TComboBox*>(c))
      ++k.Lists;
    else if (dynamic_cast<TCheckBox*>(c))
      ++k.Checks;
  }
  form->Free();
  return k;
}

void ParGenFormCreate_ours(benchmark::State& state) {
  Application->Initialize();
  Load_Default_Texts();
  for (auto _ : state) {
    TFParGen* form = NewForm<TFParGen>(nullptr, MQTT_Model(), true);
    form->RePosition_Objects(MQTT_Model());
    state.PauseTiming();
    form->Free();
    Application->ProcessMessages();
    state.ResumeTiming();
  }
}
BENCHMARK(ParGenFormCreate_ours)->Name("ParGenFormCreate/ours")->Unit(benchmark::kMillisecond);

void ParGenFormCreate_anchor(benchmark::State& state) {
  Application->Initialize();
  Load_Default_Texts();
  const TKinds k = Count_Kinds();
  state.counters["widgets"] = k.Labels + k.Edits + k.Lists + k.Checks;
  for (auto _ : state) {
    auto* window = new QWidget;
    window->resize(460, 700);
    int y = 0;
    auto place = [&y](QWidget* w) { w->setGeometry(191, (y++ % 40) * 28, 238, 21); };
    for (int i = 0; i < k.Labels; ++i)
      place(new QLabel(QString("Label %1").arg(i), window));
    for (int i = 0; i < k.Edits; ++i)
      place(new QLineEdit(window));
    for (int i = 0; i < k.Lists; ++i) {
      auto* list = new QComboBox(window);
      list->addItems({"9600", "19200", "38400", "115200"});
      place(list);
    }
    for (int i = 0; i < k.Checks; ++i)
      place(new QCheckBox(QString("Option %1").arg(i), window));
    state.PauseTiming();
    delete window;
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(ParGenFormCreate_anchor)->Name("ParGenFormCreate/anchor")->Unit(benchmark::kMillisecond);

} // namespace
