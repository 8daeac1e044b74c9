// The instance of one of the program's windows. Start-up makes only the main window; the others
// are made the first time anything reaches them through their instance, so a start-up does not
// build dozens of windows nobody opens. To its users it reads as the window's pointer: a window
// yet to be made is there (true, never equal to any pointer, nullptr included), and using it makes
// it.
#pragma once

#include "platform/ui/Classes.h"

#include <cstddef>
#include <type_traits>
#include <utility>

template <class T> class TWindowRef {
public:
  using Form_Type = T;

  constexpr TWindowRef() = default;
  TWindowRef(const TWindowRef&) = delete;
  TWindowRef& operator=(const TWindowRef&) = delete;

  // Set or cleared outright (the window's own creation and destruction, tests): nothing left to make.
  TWindowRef& operator=(T* form) {
    FForm = form;
    FMake = nullptr;
    return *this;
  }

  // The window, made now if it was waiting.
  T* Get() {
    // While it is being made the instance reads nullptr, as it did before it was set.
    if (auto make = std::exchange(FMake, nullptr)) make();
    return FForm;
  }
  operator T*() { return Get(); }
  T* operator->() { return Get(); }
  T& operator*() { return *Get(); }

  // Whether the window exists or waits to be made; asking makes nothing.
  explicit operator bool() const { return FMake || FForm; }
  bool Made() const { return FForm != nullptr; }
  bool Waiting() const { return FMake != nullptr; }

  // `make` sets the instance through Slot when first called.
  void Make_On_First_Use(void (*make)()) { FMake = make; }
  // Drops a window still waiting; one already made stays.
  void Forget_Waiting() { FMake = nullptr; }
  // Where the creation writes the window (before its creation handler runs).
  T*& Slot() { return FForm; }

  // A window waiting to be made is none of the live windows.
  template <class U>
  requires std::is_convertible_v<T*, U*>
  friend bool operator==(const TWindowRef& ref, U* form) { return !ref.FMake && ref.FForm == form; }
  friend bool operator==(const TWindowRef& ref, std::nullptr_t) { return !ref; }

private:
  T* FForm = nullptr;
  void (*FMake)() = nullptr;
};

// Frees a made window and drops a waiting one.
template <class T> void FreeAndNil(TWindowRef<T>& ref) {
  ref.Forget_Waiting();
  FreeAndNil(ref.Slot());
}
