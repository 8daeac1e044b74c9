#include "energy_it/SclTemplates.h"

#include "energy_it/UIEC_Client_Decode.h"

namespace {

constexpr std::string_view ChildNames[] = {"name", "type", "bType", "fc"};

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
        if (child.SubObject ? child.Type.empty() : !child.HasType) continue;
        const auto& expansion = Find(child.SubObject ? DOType : DAType, child.Type);
        if (expansion.empty()) continue;
        child.Expansion = &expansion;
        for (const TSclChild& grand : expansion)
          ++(grand.SubObject ? child.SubObjects : child.Attributes);
      }
}

const std::vector<TSclChild>& TSclTemplates::Find(TKind kind, const std::string& id) const {
  static const std::vector<TSclChild> none;
  auto found = ById[kind].find(id);
  return found == ById[kind].end() ? none : found->second;
}

TSclChainStep::TSclChainStep(TSclChain& chain, const std::vector<TSclChild>* expansion) : FChain(chain) {
  if (chain.size() >= SclDepthLimit) return;
  for (const auto* entered : chain)
    if (entered == expansion) return;
  chain.push_back(expansion);
  FEntered = true;
}

TSclChainStep::~TSclChainStep() {
  if (FEntered) FChain.pop_back();
}

namespace {

// Walks the same way the decoder builds, without building.
class TSclCounter {
public:
  TSclCounter(const TSclTemplates& templates, std::size_t limit) : Templates(templates), Limit(limit) {}

  std::size_t Server(const TXmlNode& server) {
    for (TXmlNode ld = server.FirstChildElement(); ld && Count <= Limit; ld = ld.NextSiblingElement()) {
      if (ld.Name() != "LDevice") continue;
      ++Count;
      for (TXmlNode ln = ld.FirstChildElement(); ln && Count <= Limit; ln = ln.NextSiblingElement()) {
        const std::string name = ln.Name();
        if (name != "LN0" && name != "LN") continue;
        ++Count;
        const std::string type = ln.Attribute("lnType");
        if (type.empty()) continue;
        // Every logical node of a type expands alike (its walk starts on an empty chain): walked
        // once, counted again for the others.
        const auto& objects = Templates.Find(TSclTemplates::LNodeType, type);
        const auto [known, first] = Per_Type.try_emplace(&objects, 0);
        if (!first) {
          Count += known->second;
          continue;
        }
        const std::size_t before = Count;
        for (const TSclChild& object : objects) {
          if (Count > Limit) break;
          Object(object);
        }
        known->second = Count - before;
      }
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

  const TSclTemplates& Templates;
  std::size_t Limit;
  std::size_t Count = 0;
  TSclChain Chain;
  std::unordered_map<const std::vector<TSclChild>*, std::size_t> Per_Type;
};

} // namespace

std::size_t Count_Scl_Objects(const TSclTemplates& templates, const TXmlNode& server, std::size_t limit) {
  return TSclCounter(templates, limit).Server(server);
}
