// The templates of an SCL file's DataTypeTemplates, read once into plain records by kind and id,
// the chain of templates being expanded (so that a template reaching itself ends), and the count
// of what a server expands to.
#pragma once

#include "platform/Xml.h"

#include <array>
#include <cstddef>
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
  const std::vector<TSclChild>& Find(TKind kind, const std::string& id) const;

private:
  std::array<std::unordered_map<std::string, std::vector<TSclChild>>, 3> ById;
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

// Logical devices, logical nodes, data objects and attributes the server's LDevice elements expand
// to; counting stops once it passes `limit`.
std::size_t Count_Scl_Objects(const TSclTemplates& templates, const TXmlNode& server, std::size_t limit);
