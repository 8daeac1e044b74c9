// The communication form with every panel of the family built and one relayout of the MQTT
// model's set, against Qt creating as many plain widgets of the same kinds in one window.
#include "app/ULanguage.h"
#include "bench/BenchSide.h"
#include "bench/RatioPair.h"
#include "bench/WindowPerRun.h"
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

// The form made and laid out per run, freed (with the events it left) outside the timing.
struct TParGenFormOurs {
  TFParGen* Form = nullptr;
  TParGenFormOurs() {
    Application->Initialize();
    Load_Default_Texts();
  }
  TParGenFormOurs(const TParGenFormOurs&) = delete;
  TParGenFormOurs& operator=(const TParGenFormOurs&) = delete;
  ~TParGenFormOurs() { Reset(); }
  void Run() {
    Form = NewForm<TFParGen>(nullptr, MQTT_Model(), true);
    Form->RePosition_Objects(MQTT_Model());
  }
  void Reset() {
    if (!Form) return;
    Form->Free();
    Form = nullptr;
    Application->ProcessMessages();
  }
};

struct TParGenFormAnchor : TWindowPerRun {
  TKinds K;
  TParGenFormAnchor() {
    Application->Initialize();
    Load_Default_Texts();
    K = Count_Kinds();
  }
  void Run() {
    QWidget* window = Make(460, 700);
    int y = 0;
    auto place = [&y](QWidget* w) { w->setGeometry(191, (y++ % 40) * 28, 238, 21); };
    for (int i = 0; i < K.Labels; ++i)
      place(new QLabel(QString("Label %1").arg(i), window));
    for (int i = 0; i < K.Edits; ++i)
      place(new QLineEdit(window));
    for (int i = 0; i < K.Lists; ++i) {
      auto* list = new QComboBox(window);
      list->addItems({"9600", "19200", "38400", "115200"});
      place(list);
    }
    for (int i = 0; i < K.Checks; ++i)
      place(new QCheckBox(QString("Option %1").arg(i), window));
  }
  void Report(benchmark::State& state) const {
    state.counters["widgets"] = K.Labels + K.Edits + K.Lists + K.Checks;
  }
};

[[maybe_unused]] const bool ParGenFormCreate_Pair =
    Register_Pair<TParGenFormOurs, TParGenFormAnchor>("ParGenFormCreate", benchmark::kMillisecond);

} // namespace
