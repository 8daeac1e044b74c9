/*
 * Reads an SCL file's DataTypeTemplates into per-kind maps of child records and links each child
 * to the children of the template its type names. It then walks a logical-node type's children
 * depth first, either counting them or laying them out as a TSclShape. TSclCounter and TSclShaper
 * branch alike: both stop at a child without an expansion, at an enumeration, or at a template
 * that TSclChainStep refuses. So a count within the limit equals the objects plus attributes the
 * shape will hold.
 */
#include "energy_it/SclTemplates.h"

#include "energy_it/UIEC_Client_Decode.h"

namespace {

constexpr std::string_view ChildNames[] = {"name", "type", "bType", "fc"};

// Keeps the first of each of name, type, bType and fc. HasType and HasFC tell an empty value apart
// from a missing attribute.
TSclChild Child_Of(const TXmlNode& element, bool subObject) {
  std::string_view values[4];
  bool present[4] = {};
  for (TXmlAttribute a = element.FirstAttribute(); a; a = a.Next())
    for (std::size_t i = 0; i < 4; ++i)
      if (!present[i] && a.IsNamed(ChildNames[i])) {
        values[i] = a.Value();
        present[i] = true;
        break;
      }
  TSclChild child;
  child.SubObject = subObject;
  child.Name = values[0];
  child.HasType = present[1];
  child.Type = values[1];
  child.bType = values[2];
  child.HasFC = present[3];
  child.FC = values[3];
  return child;
}

} // namespace

// The first pass files every template by kind and id. Linking children to expansions has to wait
// until every template has been read.
TSclTemplates::TSclTemplates(const TXmlNode& dataTypeTemplates) {
  for (TXmlNode t = dataTypeTemplates.FirstChildElement(); t; t = t.NextSiblingElement()) {
    if (!t.HasAttribute("id")) continue;
    const std::string name = t.Name();
    // The children each kind expands to; comments and other elements are passed over.
    TKind kind;
    std::string_view object, attribute;
    if (name == "LNodeType") {
      kind = LNodeType, object = "DO";
    } else if (name == "DOType") {
      kind = DOType, object = "SDO", attribute = "DA";
    } else if (name == "DAType") {
      kind = DAType, attribute = "BDA";
    } else {
      continue;
    }
    // operator[] creates the list for a new id, or appends to the list of an id seen before. Map
    // nodes keep their address and the lists are not resized after this pass, so the Expansion
    // pointers taken below stay valid.
    std::vector<TSclChild>& children = ById[kind][t.Attribute("id")];
    for (TXmlNode c = t.FirstChildElement(); c; c = c.NextSiblingElement()) {
      const std::string childName = c.Name();
      if (!object.empty() && childName == object)
        children.push_back(Child_Of(c, true));
      else if (!attribute.empty() && childName == attribute)
        children.push_back(Child_Of(c, false));
    }
  }
  // Every child's expansion is looked up once here rather than at each of its objects.
  for (auto& kind : ById)
    for (auto& [id, children] : kind)
      for (TSclChild& child : children) {
        // A sub-object is skipped when its type is empty; an attribute is skipped only when it has
        // no type attribute at all.
        if (child.SubObject ? child.Type.empty() : !child.HasType) continue;
        // An unknown id gives Find's empty list, which leaves Expansion null and the child a leaf.
        const auto& expansion = Find(child.SubObject ? DOType : DAType, child.Type);
        if (expansion.empty()) continue;
        child.Expansion = &expansion;
        // These counts let the shaper reserve its slot runs before recursing. For example, two
        // SDOs and three DAs give SubObjects 2 and Attributes 3.
        for (const TSclChild& grand : expansion)
          ++(grand.SubObject ? child.SubObjects : child.Attributes);
      }
}

const std::vector<TSclChild>& TSclTemplates::Find(TKind kind, std::string_view id) const {
  static const std::vector<TSclChild> none;
  auto found = ById[kind].find(id);
  return found == ById[kind].end() ? none : found->second;
}

TSclChainStep::TSclChainStep(TSclChain& chain, const std::vector<TSclChild>* expansion) : FChain(chain) {
  if (chain.size() >= SclDepthLimit) return;
  // A template already on the chain is not entered, so a type that reaches itself ends as a leaf.
  for (const auto* entered : chain)
    if (entered == expansion) return;
  chain.push_back(expansion);
  FEntered = true;
}

TSclChainStep::~TSclChainStep() {
  if (FEntered) FChain.pop_back();
}

namespace {

// Walks the same way the shape is laid out, without building.
class TSclCounter {
public:
  explicit TSclCounter(std::size_t limit) : Limit(limit) {}

  // Returns at most limit + 1. With limit 3 and one DO expanding to five DAs, it counts the DO and
  // three DAs and returns 4.
  std::size_t Node(const std::vector<TSclChild>& objects) {
    for (const TSclChild& object : objects) {
      if (Count > Limit) break;
      Object(object);
    }
    return Count;
  }

private:
  void Object(const TSclChild& object) {
    ++Count;
    if (!object.Expansion || Count > Limit) return;
    TSclChainStep step(Chain, object.Expansion);
    if (!step.Entered()) return;
    for (const TSclChild& child : *object.Expansion) {
      if (Count > Limit) return;
      if (child.SubObject)
        Object(child);
      else
        Attribute(child);
    }
  }

  void Attribute(const TSclChild& attribute) {
    ++Count;
    if (Count > Limit || !attribute.Expansion || attribute.bType == "Enum") return;
    TSclChainStep step(Chain, attribute.Expansion);
    if (!step.Entered()) return;
    for (const TSclChild& member : *attribute.Expansion) {
      if (Count > Limit) return;
      Attribute(member);
    }
  }

  std::size_t Limit;
  std::size_t Count = 0;
  TSclChain Chain;
};

// Lays out a node type's expansion: a data object's reference is its parent's, ".", its name; an
// attribute's constraint is its own `fc` or else the one it inherits; an enumeration stays a leaf.
class TSclShaper {
public:
  explicit TSclShaper(TSclShape& shape) : S(shape) {}

  void Node(const std::vector<TSclChild>& objects) {
    S.Top = objects.size();
    // The top-level objects take slots 0 to Top - 1 first, so the runs that nested objects reserve
    // land after them.
    S.ObjectSlots.resize(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i)
      S.ObjectSlots[i] = Decode_DO(objects[i]);
  }

private:
  static std::uint32_t Index(std::size_t i) { return static_cast<std::uint32_t>(i); }

  std::uint32_t Decode_DO(const TSclChild& element) {
    const std::uint32_t index = Index(S.Objects.size());
    S.Objects.push_back({element.Name});
    if (!element.Expansion) return index;
    TSclChainStep step(Chain, element.Expansion);
    if (!step.Entered()) return index;
    const std::size_t parent = Path.size();
    Path.append(".").append(element.Name);
    const std::size_t subs = S.ObjectSlots.size(), attributes = S.AttributeSlots.size();
    // Reserves this object's runs in one piece, so its children stay contiguous even though their
    // own recursion appends further slots.
    S.ObjectSlots.resize(subs + element.SubObjects);
    S.AttributeSlots.resize(attributes + element.Attributes);
    std::size_t s = subs, a = attributes;
    for (const TSclChild& child : *element.Expansion) {
      if (child.SubObject)
        S.ObjectSlots[s++] = Decode_DO(child);
      else
        S.AttributeSlots[a++] = Decode_DA(child, {});
    }
    // Fetched again by index because the push_back calls in the recursion may have moved
    // S.Objects.
    TSclShape::TObject& object = S.Objects[index];
    object.Subs = Index(subs);
    object.SubCount = Index(element.SubObjects);
    object.Attrs = Index(attributes);
    object.AttrCount = Index(element.Attributes);
    Path.resize(parent);
    return index;
  }

  std::uint32_t Decode_DA(const TSclChild& element, std::string_view fc) {
    const std::uint32_t index = Index(S.Attributes.size());
    const std::size_t parent = Path.size();
    Path.append(".").append(element.Name);
    TSclShape::TAttribute attribute;
    attribute.Name = element.Name;
    attribute.bType = element.bType;
    // A DA under a data object gets the empty fc that Decode_DO passes; a BDA without its own fc
    // takes its structure's.
    attribute.FC = element.HasFC ? std::string_view(element.FC) : fc;
    attribute.SuffixSize = Index(Path.size());
    S.Attributes.push_back(attribute);
    std::size_t members = 0;
    if (element.Expansion && attribute.bType != "Enum") {
      TSclChainStep step(Chain, element.Expansion);
      if (step.Entered()) {
        const std::vector<TSclChild>& children = *element.Expansion;
        const std::size_t first = S.AttributeSlots.size();
        S.AttributeSlots.resize(first + children.size());
        for (std::size_t i = 0; i < children.size(); ++i)
          S.AttributeSlots[first + i] = Decode_DA(children[i], attribute.FC);
        members = children.size();
        S.Attributes[index].Members = Index(first);
        S.Attributes[index].MemberCount = Index(members);
        // A structure shares its first member's leaf. For Oper with members ctlVal and origin,
        // Oper gets ctlVal's leaf; its text ".Pos.Oper.ctlVal", cut to Oper's SuffixSize of 9,
        // gives ".Pos.Oper".
        S.Attributes[index].Leaf = S.Attributes[S.AttributeSlots[first]].Leaf;
      }
    }
    // Enumerations and unexpanded or refused types end here as leaves, each appending its whole
    // suffix to Suffixes.
    if (members == 0) {
      S.Attributes[index].Leaf = Index(S.Leaves.size());
      S.Leaves.push_back({Index(S.Suffixes.size()), Index(Path.size())});
      S.Suffixes.append(Path);
    }
    Path.resize(parent);
    return index;
  }

  TSclShape& S;
  TSclChain Chain;
  std::string Path;
};

} // namespace

std::size_t Count_Scl_Expansion(const std::vector<TSclChild>& objects, std::size_t limit) {
  return TSclCounter(limit).Node(objects);
}

TSclShape Scl_Shape(const std::vector<TSclChild>& objects) {
  TSclShape shape;
  TSclShaper(shape).Node(objects);
  return shape;
}
