/*
 * Components form an ownership tree. InsertComponent moves a component to a new owner, and a
 * destructor deletes its owned components last first and then leaves its own owner. Free
 * notifications are recorded in both components' lists, so whichever is destroyed first tells the
 * other. Names use a small buffer, kept in place up to InlineSize bytes and on the heap beyond
 * that.
 */
#include "platform/ui/Classes.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

std::string TObject::ClassName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // The demangled buffer is released with free; if demangling fails, the mangled name is returned.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                              std::free);
  std::string result = status == 0 && name ? name.get() : mangled;
  // Classes local to a function or namespace keep only their own name.
  if (auto colon = result.rfind("::"); colon != std::string::npos) result.erase(0, colon + 2);
  return result;
}

namespace {

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

} // namespace

void TComponentName::Assign(std::string_view text) {
  // The text may lie in this very name: copy it out before letting the old one go.
  if (text.size() <= InlineSize) {
    char copy[InlineSize];
    std::copy(text.begin(), text.end(), copy);
    Release();
    std::copy(copy, copy + text.size(), FInline);
    FSize = static_cast<std::uint8_t>(text.size());
    return;
  }
  char* data = new char[text.size()];
  std::copy(text.begin(), text.end(), data);
  Release();
  FHeap.Data = data;
  FHeap.Size = text.size();
  // InlineSize + 1 marks heap storage; the real length is in FHeap.Size, so long names are not
  // limited by the one-byte FSize.
  FSize = InlineSize + 1;
}

void TComponentName::Release() {
  if (FSize > InlineSize) delete[] FHeap.Data;
  FSize = 0;
}

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  FDestroying = true;
  // A copy is walked because RemoveFreeNotification erases from FFreeNotifies.
  for (TComponent* c : std::vector<TComponent*>(FFreeNotifies)) {
    c->RemoveFreeNotification(this);
    c->Notification(this, opRemove);
  }
  FFreeNotifies.clear();
  while (!FComponents.empty()) {
    TComponent* last = FComponents.back();
    FComponents.pop_back();
    // With the owner cleared, the child's destructor does not call RemoveComponent back into this
    // half-destroyed owner. Marking it first makes Destroying true across its whole subtree before
    // any deletion.
    last->FOwner = nullptr;
    last->MarkDestroying();
    delete last;
  }
  if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::SetName(std::string_view name) {
  FName.Assign(name);
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount()) return nullptr;
  return FComponents[static_cast<std::size_t>(index)];
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  // An empty name never matches, not even unnamed components.
  if (name.empty()) return nullptr;
  for (TComponent* c : FComponents)
    if (SameText(c->Name(), name)) return c;
  return nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
  if (!component || component == this) return;
  // Leaving the old owner first sends it an opRemove notification.
  if (component->FOwner) component->FOwner->RemoveComponent(component);
  // Owners mostly own many (a window owns its controls): room for several at once.
  if (FComponents.empty()) FComponents.reserve(16);
  FComponents.push_back(component);
  component->FOwner = this;
}

void TComponent::RemoveComponent(TComponent* component) {
  // Components mostly go last made first: look from the end.
  auto rit = std::find(FComponents.rbegin(), FComponents.rend(), component);
  if (rit == FComponents.rend()) return;
  // prev(base) turns the reverse iterator into the forward position of the found element.
  FComponents.erase(std::prev(rit.base()));
  component->FOwner = nullptr;
  Notification(component, opRemove);
}

void TComponent::FreeNotification(TComponent* component) {
  if (!component || component == this) return;
  // Each list holds a partner at most once, and the link is recorded on both sides.
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component) == FFreeNotifies.end())
    FFreeNotifies.push_back(component);
  auto& theirs = component->FFreeNotifies;
  if (std::find(theirs.begin(), theirs.end(), this) == theirs.end()) theirs.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  std::erase(FFreeNotifies, component);
  if (component) std::erase(component->FFreeNotifies, this);
}

void TComponent::MarkDestroying() {
  // Subtrees that are already marked are not walked again.
  if (FDestroying) return;
  FDestroying = true;
  for (TComponent* c : FComponents)
    c->MarkDestroying();
}

void TComponent::AbandonComponents() {
  for (TComponent* c : FComponents)
    c->FOwner = nullptr;
  FComponents.clear();
}

void TComponent::Free() {
  // BeforeDestruction runs while the tree is still unmarked and whole, so handlers there can still
  // fire events.
  BeforeDestruction();
  MarkDestroying();
  delete this;
}
