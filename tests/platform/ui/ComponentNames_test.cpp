#include "platform/ui/Classes.h"

#include <gtest/gtest.h>

#include <string>

// Names are kept in place up to a length and on the heap past it: each length, and renaming from
// a part of the current name, must read back exactly and be found.
TEST(ComponentNames, EveryLengthReadsBackAndIsFound) {
  TComponent owner(nullptr);
  for (std::size_t length : {0u, 1u, 15u, 16u, 38u, 39u, 40u, 41u, 120u}) {
    SCOPED_TRACE(length);
    std::string name;
    for (std::size_t i = 0; i < length; ++i)
      name += static_cast<char>('a' + i % 26);
    auto* c = new TComponent(&owner);
    c->SetName(name);
    EXPECT_EQ(c->Name(), name);
    if (length > 0) {
      std::string upper = name;
      upper[0] = static_cast<char>(upper[0] - 'a' + 'A');
      EXPECT_EQ(owner.FindComponent(upper), c) << "letter case is ignored";
    }
    // From a part of itself, long to short, short to shorter and back to long.
    c->SetName(c->Name().substr(length / 2));
    EXPECT_EQ(c->Name(), name.substr(length / 2));
    c->SetName(name + name);
    EXPECT_EQ(c->Name(), name + name);
    c->SetName(c->Name().substr(length > 0 ? 1 : 0));
    EXPECT_EQ(c->Name(), (name + name).substr(length > 0 ? 1 : 0));
    delete c;
  }
  EXPECT_EQ(owner.ComponentCount(), 0);
}
