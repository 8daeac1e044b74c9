// The program's windows: one instance of each, the main window created at start and the others
// when first used, living until the program ends.
#pragma once

#include "app/Composition.h"
#include "app/WindowRef.h"
#include "platform/ui/Application.h"

#include <type_traits>

class TFVelmariceFirmWare;
class TFNew_Project;
class TFOpenConf;
class TFAbout;
class TFSoftOptions;

extern TFVelmariceFirmWare* FVelmariceFirmWare;
extern TWindowRef<TFNew_Project> FNew_Project;
extern TWindowRef<TFOpenConf> FOpenConf;
extern TWindowRef<TFAbout> FAbout;
extern TWindowRef<TFSoftOptions> FSoftOptions;

// Creates the main window (the composition's first), which sets up the shared state; every other
// window of the composition is made, running its creation handler, when its instance is first used.
void Create_Windows(TWindowOwner owner = TWindowOwner::Owned_By_Application);
// Makes the windows still waiting, in the composition's order. Before the text table changes, so
// each gets the texts it would have had from start-up.
void Create_Waiting_Windows();
// Frees the windows Create_Windows made as free forms, last in the composition's order first,
// clearing their instances; windows never made are dropped.
void Destroy_Windows();

// Re-applies the texts of the composition's language list, in its order. Windows that keep the
// texts they had (About ...) are not in it.
void Set_Lang_Of_Windows();

// Paints the windows on screen without handling input: the hook that keeps them drawn while a
// started program is waited for.
void Repaint_Windows();

// Destroy_Windows calls free, last registered first.
void Register_Free_Form(void (*free)());

// Records a window waiting to be made, so Create_Waiting_Windows can make it.
void Register_Waiting_Window(void (*make)());

template <auto& Instance> void Free_Window() {
  FreeAndNil(Instance);
}

namespace Windows_Detail {

template <auto& Instance> auto& Slot_Of() {
  if constexpr (std::is_pointer_v<std::remove_reference_t<decltype(Instance)>>)
    return Instance;
  else
    return Instance.Slot();
}

template <auto& Instance, TWindowOwner Owner> void Make() {
  auto& slot = Slot_Of<Instance>();
  using T = std::remove_pointer_t<std::remove_reference_t<decltype(slot)>>;
  if constexpr (Owner == TWindowOwner::Owned_By_Application) {
    Application->CreateForm(slot);
  } else {
    // As CreateForm does: the instance is set before the creation handler runs.
    T* form = new T(nullptr);
    slot = form;
    form->AfterConstruction();
  }
}

template <auto& Instance> void Make_Waiting() {
  if constexpr (!std::is_pointer_v<std::remove_reference_t<decltype(Instance)>>) Instance.Get();
}

} // namespace Windows_Detail

// The composition's entry for the window whose instance is Instance: made now, or recorded to be
// made when first used (instances that are plain pointers are always made now).
template <auto& Instance> void Create_Window(TWindowOwner owner, TWindowCreation when) {
  constexpr bool deferrable = !std::is_pointer_v<std::remove_reference_t<decltype(Instance)>>;
  if (owner == TWindowOwner::Free) Register_Free_Form(&Free_Window<Instance>);
  if constexpr (deferrable) {
    if (when == TWindowCreation::On_First_Use) {
      Instance.Make_On_First_Use(owner == TWindowOwner::Owned_By_Application
                                     ? &Windows_Detail::Make<Instance, TWindowOwner::Owned_By_Application>
                                     : &Windows_Detail::Make<Instance, TWindowOwner::Free>);
      Register_Waiting_Window(&Windows_Detail::Make_Waiting<Instance>);
      return;
    }
  }
  if (owner == TWindowOwner::Owned_By_Application)
    Windows_Detail::Make<Instance, TWindowOwner::Owned_By_Application>();
  else
    Windows_Detail::Make<Instance, TWindowOwner::Free>();
}

template <auto& Instance> void Set_Lang_Of() {
  if (Instance) Instance->Set_Lang();
}
