/*
 * Holds the program's window instances and two lists that the composition's entries fill while
 * Create_Windows runs: the closers of free windows and the makers of waiting ones. Create_Windows
 * makes the first window now and defers the rest. Create_Waiting_Windows empties the waiting list,
 * and Destroy_Windows drops that list before calling the closers, last registered first.
 */
#include "app/Windows.h"

#include "app/UAbout.h"
#include "app/UNew_Project.h"
#include "app/UOpenConf.h"
#include "app/USoftOptions.h"
#include "app/UVelmariceFirmWare.h"

#include <utility>
#include <vector>

TFVelmariceFirmWare* FVelmariceFirmWare = nullptr;
TWindowRef<TFNew_Project> FNew_Project;
TWindowRef<TFOpenConf> FOpenConf;
TWindowRef<TFAbout> FAbout;
TWindowRef<TFSoftOptions> FSoftOptions;

namespace {

// Function-local statics, so a registration finds each list constructed whatever order static
// objects start in.
std::vector<void (*)()>& Free_Forms() {
  static std::vector<void (*)()> list;
  return list;
}

std::vector<void (*)()>& Waiting_Windows() {
  static std::vector<void (*)()> list;
  return list;
}

} // namespace

void Register_Free_Form(void (*free)()) {
  Free_Forms().push_back(free);
}

void Register_Waiting_Window(void (*make)()) {
  Waiting_Windows().push_back(make);
}

void Create_Windows(TWindowOwner owner) {
  Application->Initialize();
  bool first = true;
  for (TCreateWindow create : Composition().Windows) {
    create(owner, first ? TWindowCreation::Now : TWindowCreation::On_First_Use);
    first = false;
  }
}

void Create_Waiting_Windows() {
  // Making one may record none, but the list is taken first all the same.
  const std::vector<void (*)()> waiting = std::exchange(Waiting_Windows(), {});
  for (auto make : waiting)
    make();
}

void Destroy_Windows() {
  // Cleared first, so a later Create_Waiting_Windows makes none of the windows being torn down.
  Waiting_Windows().clear();
  auto& forms = Free_Forms();
  while (!forms.empty()) {
    auto free = forms.back();
    forms.pop_back();
    free();
  }
}

void Set_Lang_Of_Windows() {
  for (TSetLangOfWindow set_lang : Composition().Language_Order)
    set_lang();
}

void Repaint_Windows() {
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (TForm* form = Screen->Forms(i); form->Showing()) form->Update();
}
