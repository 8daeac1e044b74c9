// The templates of an SCL file's DataTypeTemplates, read once into plain records by kind and id,
// the chain of templates being expanded (so that a template reaching itself ends), and what one
// logical-node type expands to: its count, and its shape laid out once for every node of the type.
#pragma once

#include "platform/Xml.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// A child of a template that the parser reads: a DO of a node type, an SDO or DA of a data-object
// type, a BDA of an attribute type.
struct TSclChild {
  bool SubObject = false; // an SDO (or a DO), else an attribute
  bool HasType = false;
  bool HasFC = false;
  std::string Name, Type, bType, FC;
  // The children of the templates Type names (data-object types for sub-objects, attribute types
  // for attributes), found once when the templates are read; none when no template has that id.
  const std::vector<TSclChild>* Expansion = nullptr;
  std::size_t SubObjects = 0, Attributes = 0; // of the expansion
};

class TSclTemplates {
public:
  enum TKind { LNodeType, DOType, DAType };
  explicit TSclTemplates(const TXmlNode& dataTypeTemplates);
  // The children of every template of the kind with this id, one template after the other in file
  // order (a duplicated id gives its children twice).
  const std::vector<TSclChild>& Find(TKind kind, std::string_view id) const;

private:
  // Looked up by the file's own views, without a text made per lookup.
  struct THash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  std::array<std::unordered_map<std::string, std::vector<TSclChild>, THash, std::equal_to<>>, 3> ById;
};

// The templates being expanded, each by its children (one id of one kind has one list).
using TSclChain = std::vector<const std::vector<TSclChild>*>;

// Enters a template for the lifetime of the step; a template already on the chain, or one past the
// depth limit, is not entered and its object stays a leaf.
class TSclChainStep {
public:
  TSclChainStep(TSclChain& chain, const std::vector<TSclChild>* expansion);
  ~TSclChainStep();
  TSclChainStep(const TSclChainStep&) = delete;
  TSclChainStep& operator=(const TSclChainStep&) = delete;
  bool Entered() const { return FEntered; }

private:
  TSclChain& FChain;
  bool FEntered = false;
};

// The data objects and attributes one logical node of a type expands to (its `objects`, the node
// type's children); counting stops once it passes `limit`.
std::size_t Count_Scl_Expansion(const std::vector<TSclChild>& objects, std::size_t limit);

// What a logical node of one type expands to, with every list as a run of slots and every
// reference as the suffix after the node's own: all nodes of a type expand alike (each expansion
// starts on an empty chain), so it is laid out once and copied per node. An attribute's reference
// is the start of its first leaf's (a structure's members extend its name), so only the leaves'
// references are written out. The views are the templates' own.
struct TSclShape {
  struct TObject {
    std::string_view Name;
    std::uint32_t Subs = 0, SubCount = 0;   // in ObjectSlots
    std::uint32_t Attrs = 0, AttrCount = 0; // in AttributeSlots
  };
  struct TAttribute {
    std::string_view Name, bType, FC;
    std::uint32_t Members = 0, MemberCount = 0; // in AttributeSlots
    std::uint32_t Leaf = 0;                     // the leaf whose reference starts with this one's
    std::uint32_t SuffixSize = 0;               // the length of this one's suffix
  };
  struct TLeaf {
    std::uint32_t Suffix = 0, SuffixSize = 0; // in Suffixes
  };
  std::vector<TObject> Objects;           // in the order they are met, depth first
  std::vector<TAttribute> Attributes;     // likewise
  std::vector<TLeaf> Leaves;              // the attributes without members, likewise
  std::vector<std::uint32_t> ObjectSlots; // the node's own objects first (Top of them)
  std::vector<std::uint32_t> AttributeSlots;
  std::size_t Top = 0;
  std::string Suffixes; // ".DO.SDO.DA.BDA" of every leaf, one after the other
};

// The shape of `objects`; call it only for an expansion counted within the limit.
TSclShape Scl_Shape(const std::vector<TSclChild>& objects);
