#include "energy_it/UIEC_Client_Decode.h"

#include "energy_it/SclTemplates.h"
#include "platform/Files.h"
#include "platform/Xml.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <type_traits>
#include <unordered_map>

// Blocks of about 64 KB each: below the size the allocator maps afresh, so a parse after a parse
// reuses the memory rather than faulting in new pages. A block is raw room: each object is made
// once, in place, by the one who takes it (they need no destroying). The templates stay here as
// well: the objects' names, types and constraints are views of theirs.
class TIEC_Store {
public:
  const TSclTemplates& Keep_Templates(const TXmlNode& dataTypeTemplates) {
    return Templates.emplace(dataTypeTemplates);
  }
  TIEC_Store() = default;
  TIEC_Store(const TIEC_Store&) = delete;
  TIEC_Store& operator=(const TIEC_Store&) = delete;
  ~TIEC_Store() { std::destroy_n(LN_Run, LN_Count); }

  // Room for the device's logical nodes, all in one run, made one after the other by New_LN.
  void Room_For_LNs(std::size_t n) { LN_Run = LNs.Take(n); }
  TIEC_LN& New_LN(std::string_view lnClass, std::string_view lnType, std::string_view prefix,
                  std::string_view inst) {
    TIEC_LN* ln = ::new (LN_Run + LN_Count) TIEC_LN{
        std::string(lnClass), std::string(lnType), std::string(prefix), std::string(inst), {}, {}, nullptr};
    ++LN_Count;
    return *ln;
  }
  // Room for n of each, still to be made.
  TIEC_DO* New_DOs(std::size_t n) { return DOs.Take(n); }
  TIEC_DA* New_DAs(std::size_t n) { return DAs.Take(n); }
  TIEC_DO** New_DO_List(std::size_t n) { return DO_Lists.Take(n); }
  TIEC_DA** New_DA_List(std::size_t n) { return DA_Lists.Take(n); }
  char* New_Text(std::size_t n) { return Texts.Take(n); }

private:
  static_assert(std::is_trivially_destructible_v<TIEC_DO> && std::is_trivially_destructible_v<TIEC_DA>);

  // Room taken from the end of the newest block; a request the block cannot hold starts a new one.
  template <class T> class TBlocks {
  public:
    T* Take(std::size_t n) {
      if (n == 0) return nullptr;
      if (FUsed + n > FSize) [[unlikely]]
        New_Block(n);
      T* first = reinterpret_cast<T*>(FBlocks.back().get()) + FUsed;
      FUsed += n;
      return first;
    }

  private:
    [[gnu::noinline]] void New_Block(std::size_t n) {
      FSize = std::max(n, Block_Items);
      FBlocks.push_back(std::make_unique_for_overwrite<TRoom[]>(FSize));
      FUsed = 0;
    }

    struct TRoom {
      alignas(T) std::byte Bytes[sizeof(T)];
    };
    static constexpr std::size_t Block_Items = std::max<std::size_t>(65536 / sizeof(T), 16);
    std::vector<std::unique_ptr<TRoom[]>> FBlocks;
    std::size_t FUsed = 0, FSize = 0;
  };

  TBlocks<TIEC_DO> DOs;
  TBlocks<TIEC_DA> DAs;
  TBlocks<TIEC_DO*> DO_Lists;
  TBlocks<TIEC_DA*> DA_Lists;
  TBlocks<char> Texts;
  TBlocks<TIEC_LN> LNs;
  TIEC_LN* LN_Run = nullptr;
  std::size_t LN_Count = 0;
  std::optional<TSclTemplates> Templates;
};

TIEC_Device::TIEC_Device() : FStore(std::make_unique<TIEC_Store>()) {}
TIEC_Device::~TIEC_Device() = default;

namespace {

// Walks a dotted name part by part: the first part found by `first`, each further one by `next`
// in what the part before found, as long as something is found.
template <class T, class TFirst, class TNext>
T* Walk_Dotted(std::string_view name, TFirst first, TNext next) {
  std::size_t dot = name.find('.');
  T* found = first(name.substr(0, dot));
  while (found && dot != std::string_view::npos) {
    const std::size_t start = dot + 1;
    dot = name.find('.', start);
    found = next(*found, name.substr(start, dot - start));
  }
  return found;
}

TIEC_DA* First_Leaf(TIEC_DA* da) {
  while (da && !da->List_DA.empty())
    da = da->List_DA.front();
  return da;
}

TIEC_DA* Find_DA_In(TIEC_List<TIEC_DA> list, std::string_view name, std::string_view fc) {
  for (TIEC_DA* da : list) {
    if (!fc.empty() && da->fFC != fc) continue;
    if (da->fName == name) return da;
    if (TIEC_DA* found = Find_DA_In(da->List_DA, name, fc)) return found;
  }
  return nullptr;
}

TIEC_DO* Find_DO_In(TIEC_List<TIEC_DO> list, std::string_view name) {
  for (TIEC_DO* object : list) {
    if (object->fName == name) return object;
    if (TIEC_DO* found = Find_DO_In(object->List_DO, name)) return found;
  }
  return nullptr;
}

template <class T> T* Direct_Child(TIEC_List<T> list, std::string_view name, std::string_view fc = {}) {
  for (T* item : list) {
    if constexpr (requires { item->fFC; })
      if (!fc.empty() && item->fFC != fc) continue;
    if (item->fName == name) return item;
  }
  return nullptr;
}

// Splits the parser's "reason at line L, column C" into reason and position.
TSclError Load_Error(const std::string& file, const std::string& error) {
  TSclError result{file, {}, error};
  std::size_t at = error.rfind(" at line ");
  if (at != std::string::npos) {
    result.Reason = error.substr(0, at);
    result.Position = error.substr(at + 4);
  }
  return result;
}

} // namespace

TIEC_DA* TIEC_DA::Find_DA(std::string_view Name, std::string_view FC) {
  return Find_DA_In(List_DA, Name, FC);
}

TIEC_DA* TIEC_DA::Find_First_DA() {
  return List_DA.empty() ? nullptr : First_Leaf(List_DA.front());
}

TIEC_DO* TIEC_DO::Find_DO(std::string_view Name) {
  return Find_DO_In(List_DO, Name);
}

TIEC_DA* TIEC_DO::Find_DA(std::string_view Name, std::string_view FC) {
  return Find_DA_In(List_DA, Name, FC);
}

TIEC_DA* TIEC_DO::Find_First_DA(std::string_view FC) {
  for (TIEC_DA* da : List_DA)
    if (FC.empty() || da->fFC == FC) return First_Leaf(da);
  return nullptr;
}

TIEC_DO* TIEC_LN::Find_DO(std::string_view Name) {
  return Find_DO_In(List_DO, Name);
}

TIEC_LN* TIEC_LDevice::Find_LN(std::string_view LN_Class) {
  for (auto& ln : List_LN)
    if (ln->flnClass == LN_Class) return ln;
  return nullptr;
}

TIEC_LN* TIEC_LDevice::Find_LN(std::string_view LN_Class, std::string_view Prefix, std::string_view Inst) {
  for (auto& ln : List_LN)
    if (ln->flnClass == LN_Class && ln->fPrefix == Prefix && ln->fInst == Inst) return ln;
  return nullptr;
}

TIEC_LDevice* TIEC_Device::Find_LDevice(std::string_view Name) {
  for (auto& ld : List_LDevice)
    if (ld->fName == Name) return ld.get();
  return nullptr;
}

namespace {

// An FCDA's attributes as they stand in the file or in a TFCDA.
struct TFCDA_Names {
  std::string_view ldInst, prefix, lnClass, lnInst, doName, daName, fc;
};

// The data object and attribute an FCDA names inside its logical node.
TIEC_DA* Resolve_In_LN(TIEC_LN& ln, const TFCDA_Names& Member) {
  TIEC_DO* object = nullptr;
  if (Member.doName.find('.') == std::string_view::npos)
    object = ln.Find_DO(Member.doName);
  else
    object = Walk_Dotted<TIEC_DO>(
        Member.doName, [&](std::string_view part) { return Direct_Child(ln.List_DO, part); },
        [](TIEC_DO& o, std::string_view part) { return Direct_Child(o.List_DO, part); });
  if (!object) return nullptr;

  if (Member.daName.empty()) return object->Find_First_DA(Member.fc);
  if (Member.daName.find('.') == std::string_view::npos) return object->Find_DA(Member.daName, Member.fc);
  return Walk_Dotted<TIEC_DA>(
      Member.daName, [&](std::string_view part) { return Direct_Child(object->List_DA, part, Member.fc); },
      [](TIEC_DA& da, std::string_view part) { return Direct_Child(da.List_DA, part); });
}

bool Names_Exact_LN(const TFCDA_Names& Member) {
  return !Member.prefix.empty() || !Member.lnInst.empty();
}

} // namespace

TIEC_DA* Resolve_FCDA(TIEC_Device& Device, const TFCDA& Fcda) {
  const TFCDA_Names Member{Fcda.ldInst, Fcda.prefix, Fcda.lnClass, Fcda.lnInst,
                           Fcda.doName, Fcda.daName, Fcda.fc};
  if (Member.ldInst.empty() || Member.lnClass.empty() || Member.doName.empty()) return nullptr;
  TIEC_LDevice* ld = Device.Find_LDevice(Member.ldInst);
  if (!ld) return nullptr;
  TIEC_LN* ln = Names_Exact_LN(Member) ? ld->Find_LN(Member.lnClass, Member.prefix, Member.lnInst)
                                       : ld->Find_LN(Member.lnClass);
  return ln ? Resolve_In_LN(*ln, Member) : nullptr;
}

namespace {

// One logical-node type: what a node of it expands to, its shape laid out when first built.
struct TExpansion {
  std::string_view Id;
  const std::vector<TSclChild>* Objects = nullptr;
  std::size_t Count = 0;
  std::optional<TSclShape> Shape;
};

// An LDevice element as read; the view is the document's own.
struct TLDeviceEntry {
  std::string_view Inst;
  std::size_t First; // its first node
};

// An LN0 or LN element as read (the views are the document's own) and what became of it.
struct TNodeEntry {
  TXmlNode Element;
  std::size_t LD; // its LDevice
  std::string_view Class, Type, Prefix, Inst;
  bool Sets = false;               // it has lnType and a DataSet or GSEControl child
  TExpansion* Expansion = nullptr; // none when the type is empty
  TIEC_LN* Object = nullptr;       // made in the store's run of nodes
  TIEC_DA* Attributes = nullptr;   // the run of its attributes in the store, in the shape's order
};

// Equal short names, compared in line (a call to compare costs more than the names).
[[gnu::always_inline]] inline bool Same(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// Short names hashed a byte at a time, each ended by a byte no name holds, then spread.
struct TNameHash {
  std::uint64_t H = 0x9E3779B97F4A7C15ull;
  TNameHash& operator<<(std::string_view part) {
    for (const char c : part)
      H = std::rotl(H, 5) ^ static_cast<unsigned char>(c);
    H = std::rotl(H, 5) ^ 0xFFu;
    return *this;
  }
  TNameHash& operator<<(std::uint64_t value) {
    H = std::rotl(H, 17) ^ value;
    return *this;
  }
  std::uint64_t Spread() const { return (H ^ (H >> 31)) * 0x9E3779B97F4A7C15ull; }
};

// An open-addressed table of at least twice as many slots as it may hold; the first entry of a
// key keeps its slot.
template <class T, class TKey, class TSame> class TSlotTable {
public:
  explicit TSlotTable(std::size_t most) {
    std::size_t size = 16;
    while (size < 2 * most)
      size *= 2;
    Slots.resize(size);
    Shift = static_cast<unsigned>(64 - std::countr_zero(size));
  }
  void Insert(const TKey& key, std::uint64_t hash, T* item) {
    for (std::size_t i = hash >> Shift;; i = (i + 1) & (Slots.size() - 1)) {
      if (!Slots[i]) {
        Slots[i] = item;
        return;
      }
      if (TSame()(*Slots[i], key)) return;
    }
  }
  T* Find(const TKey& key, std::uint64_t hash) const {
    for (std::size_t i = hash >> Shift;; i = (i + 1) & (Slots.size() - 1)) {
      if (!Slots[i]) return nullptr;
      if (TSame()(*Slots[i], key)) return Slots[i];
    }
  }

private:
  std::vector<T*> Slots;
  unsigned Shift = 60;
};

// The same lookups as Find_LDevice and the two Find_LN, answered from tables of the nodes as read
// (the first node of each class in a device, and each node by device, class, prefix and instance),
// each made when first asked. An FCDA's member is found once per node type: every node of a type
// is a copy of one shape, so what one node's names lead to stands at the same place in all.
class TSclNodeIndex {
public:
  TSclNodeIndex(const std::vector<TLDeviceEntry>& lds, std::vector<TNodeEntry>& nodes) : Nodes(nodes) {
    for (std::size_t k = 0; k < lds.size(); ++k)
      LDevices.try_emplace(lds[k].Inst, k);
  }

  TIEC_DA* Resolve(const TFCDA_Names& Member) {
    if (Member.ldInst.empty() || Member.lnClass.empty() || Member.doName.empty()) return nullptr;
    auto ld = LDevices.find(Member.ldInst);
    if (ld == LDevices.end()) return nullptr;
    const TKey key{ld->second, Member.lnClass, Member.prefix, Member.lnInst};
    TNodeEntry* node = Names_Exact_LN(Member) ? Table<true>().Find(key, Hash<true>(key))
                                              : Table<false>().Find(key, Hash<false>(key));
    if (!node) return nullptr;
    if (!node->Attributes) return Resolve_In_LN(*node->Object, Member);
    auto [known, first] = Found.try_emplace({node->Expansion, Member.doName, Member.daName, Member.fc}, -1);
    if (first)
      if (TIEC_DA* da = Resolve_In_LN(*node->Object, Member)) known->second = da - node->Attributes;
    return known->second < 0 ? nullptr : node->Attributes + known->second;
  }

private:
  struct TKey {
    std::size_t LD;
    std::string_view Class, Prefix, Inst;
  };
  template <bool Exact> struct TSame {
    bool operator()(const TNodeEntry& node, const TKey& key) const {
      return node.LD == key.LD && Same(node.Class, key.Class) &&
             (!Exact || (Same(node.Prefix, key.Prefix) && Same(node.Inst, key.Inst)));
    }
  };
  template <bool Exact> using TTable = TSlotTable<TNodeEntry, TKey, TSame<Exact>>;

  template <bool Exact> static std::uint64_t Hash(const TKey& key) {
    TNameHash hash;
    hash << key.LD << key.Class;
    if constexpr (Exact) hash << key.Prefix << key.Inst;
    return hash.Spread();
  }

  template <bool Exact> const TTable<Exact>& Table() {
    std::optional<TTable<Exact>>& table = [this]() -> auto& {
      if constexpr (Exact)
        return ExactTable;
      else
        return ClassTable;
    }
    ();
    if (!table) {
      table.emplace(Nodes.size());
      for (TNodeEntry& node : Nodes) {
        const TKey key{node.LD, node.Class, node.Prefix, node.Inst};
        table->Insert(key, Hash<Exact>(key), &node);
      }
    }
    return *table;
  }

  // A member's names within a node type, and where they led: an attribute's place in the run, or
  // -1 for none.
  struct TFound {
    const TExpansion* Type;
    std::string_view doName, daName, fc;
    bool operator==(const TFound& o) const {
      return Type == o.Type && Same(doName, o.doName) && Same(daName, o.daName) && Same(fc, o.fc);
    }
  };
  struct TFoundHash {
    std::size_t operator()(const TFound& f) const {
      TNameHash hash;
      hash << reinterpret_cast<std::uintptr_t>(f.Type) << f.doName << f.daName << f.fc;
      return static_cast<std::size_t>(hash.Spread());
    }
  };

  std::vector<TNodeEntry>& Nodes;
  struct TNameHasher {
    std::size_t operator()(std::string_view name) const { return (TNameHash() << name).Spread(); }
  };
  struct TSameName {
    bool operator()(std::string_view a, std::string_view b) const { return Same(a, b); }
  };
  std::unordered_map<std::string_view, std::size_t, TNameHasher, TSameName> LDevices;
  std::optional<TTable<false>> ClassTable;
  std::optional<TTable<true>> ExactTable;
  std::unordered_map<TFound, std::ptrdiff_t, TFoundHash> Found;
};

// Copies a few dozen bytes a word at a time, the last word overlapping the one before, without a
// call: references are copied tens of thousands of times a file. Answers the end of the copy.
[[gnu::always_inline]] inline char* Copy_Short(char* to, const char* from, std::size_t n) {
  const auto word = [](char* t, const char* f, auto type) {
    decltype(type) w;
    std::memcpy(&w, f, sizeof w);
    std::memcpy(t, &w, sizeof w);
  };
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8)
      word(to + i, from + i, std::uint64_t());
    word(to + n - 8, from + n - 8, std::uint64_t());
  } else if (n >= 4) {
    word(to, from, std::uint32_t());
    word(to + n - 4, from + n - 4, std::uint32_t());
  } else if (n > 0) {
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
  return to + n;
}

std::string Joined(std::string_view a, std::string_view separator, std::string_view b) {
  std::string out;
  out.reserve(a.size() + separator.size() + b.size());
  return out.append(a).append(separator).append(b);
}

// One parse. The server's LDevice and LN0/LN elements are read once and what they expand to is
// counted, nothing built yet; within the limit every logical node is built as a copy of its type's
// shape; then come the datasets, whose members are looked up anywhere in the IED.
class TSclDecoder {
public:
  TSclDecoder(const TSclTemplates& templates, TIEC_Device& device)
      : Templates(templates), Store(device.Store()), Device(device) {}

  // False when the server expands past the limit.
  bool Read(const TXmlNode& server) {
    std::size_t count = 0;
    for (TXmlNode ld = server.FirstChildElement(); ld; ld = ld.NextSiblingElement()) {
      if (!ld.IsNamed("LDevice")) continue;
      if (++count > SclNodeLimit) return false;
      static constexpr std::string_view inst[] = {"inst"};
      std::string_view name[1];
      ld.AttributeValues(inst, name);
      LDevices.push_back({name[0], Nodes.size()});
      for (TXmlNode ln = ld.FirstChildElement(); ln; ln = ln.NextSiblingElement()) {
        if (!ln.IsNamed("LN") && !ln.IsNamed("LN0")) continue;
        if (++count > SclNodeLimit) return false;
        // The lnType slot starts on a view of nothing, which stays when the element lacks it.
        static constexpr char absent = 0;
        static constexpr std::string_view names[] = {"prefix", "lnClass", "inst", "lnType"};
        std::string_view values[4] = {{}, {}, {}, {&absent, 0}};
        ln.AttributeValues(names, values);
        TNodeEntry& node = Nodes.emplace_back();
        node.Element = ln;
        node.LD = LDevices.size() - 1;
        node.Prefix = values[0];
        node.Class = values[1];
        node.Inst = values[2];
        node.Type = values[3];
        // Whether the dataset pass has anything to do here, seen while the node is at hand.
        if (values[3].data() != &absent)
          for (TXmlNode child = ln.FirstChildElement(); child && !node.Sets;
               child = child.NextSiblingElement())
            node.Sets = child.IsNamed("DataSet") || child.IsNamed("GSEControl");
      }
    }
    // Each type is looked up once in the templates and counted once.
    TSlotTable<TExpansion, std::string_view, TSameType> types(Nodes.size());
    for (TNodeEntry& node : Nodes) {
      if (node.Type.empty()) continue;
      const std::uint64_t hash = (TNameHash() << node.Type).Spread();
      node.Expansion = types.Find(node.Type, hash);
      if (!node.Expansion) {
        TExpansion& type = Expansions.emplace_back();
        type.Id = node.Type;
        type.Objects = &Templates.Find(TSclTemplates::LNodeType, node.Type);
        type.Count = Count_Scl_Expansion(*type.Objects, SclNodeLimit);
        types.Insert(node.Type, hash, &type);
        node.Expansion = &type;
      }
      count += node.Expansion->Count;
      if (count > SclNodeLimit) return false;
    }
    return true;
  }

  // Structure pass: every logical device as read, with its logical nodes.
  void Decode_Device() {
    TIEC_Device& device = Device;
    Store.Room_For_LNs(Nodes.size());
    device.List_LDevice.reserve(LDevices.size());
    for (std::size_t k = 0; k < LDevices.size(); ++k) {
      auto ld = std::make_unique<TIEC_LDevice>();
      Decode_LDevice(*ld, k);
      device.List_LDevice.push_back(std::move(ld));
    }
  }

  // Members are looked up anywhere in the IED, so datasets come after every data-object tree.
  void Decode_DataSets() {
    const TIEC_Device& device = Device;
    for (std::size_t k = 0; k < LDevices.size(); ++k) {
      const std::string reference = device.fName + std::string(LDevices[k].Inst);
      for (std::size_t i = LDevices[k].First; i < End_Of(k); ++i)
        if (Nodes[i].Sets) Decode_LN_DataSet(*Nodes[i].Object, Nodes[i].Element, reference);
    }
  }

private:
  std::size_t End_Of(std::size_t ld) const {
    return ld + 1 < LDevices.size() ? LDevices[ld + 1].First : Nodes.size();
  }

  void Decode_LDevice(TIEC_LDevice& ld, std::size_t k) {
    ld.fName = LDevices[k].Inst;
    const std::size_t base = Path.assign(Device.fName).append(ld.fName).append("/").size();
    ld.List_LN.reserve(End_Of(k) - LDevices[k].First);
    for (std::size_t i = LDevices[k].First; i < End_Of(k); ++i) {
      TNodeEntry& node = Nodes[i];
      TIEC_LN& ln = Store.New_LN(node.Class, node.Type, node.Prefix, node.Inst);
      Decode_LN(ln, node, base);
      node.Object = &ln;
      ld.List_LN.push_back(&ln);
    }
  }

  // A node without a type, or of a type that expands to nothing, has no data objects.
  void Decode_LN(TIEC_LN& ln, TNodeEntry& node, std::size_t base) {
    if (ln.flnType.empty() || node.Expansion->Count == 0) return;
    // The node's reference after the device's, written in place.
    Path.resize(base + node.Prefix.size() + node.Class.size() + node.Inst.size());
    char* at = Copy_Short(Path.data() + base, node.Prefix.data(), node.Prefix.size());
    at = Copy_Short(at, node.Class.data(), node.Class.size());
    Copy_Short(at, node.Inst.data(), node.Inst.size());
    node.Attributes = Stamp(ln, Shape_Of(*node.Expansion), Path);
  }

  const TSclShape& Shape_Of(TExpansion& expansion) {
    if (!expansion.Shape) expansion.Shape = Scl_Shape(*expansion.Objects);
    return *expansion.Shape;
  }

  // The node's objects, attributes, lists and references in runs of the store, each the shape's
  // own at the same place.
  TIEC_DA* Stamp(TIEC_LN& ln, const TSclShape& shape, std::string_view reference) {
    TIEC_DO* const objects = Store.New_DOs(shape.Objects.size());
    TIEC_DA* const attributes = Store.New_DAs(shape.Attributes.size());
    TIEC_DO** const objectSlots = Store.New_DO_List(shape.ObjectSlots.size());
    TIEC_DA** const attributeSlots = Store.New_DA_List(shape.AttributeSlots.size());
    char* text = Store.New_Text(shape.Leaves.size() * reference.size() + shape.Suffixes.size());
    Leaf_Texts.resize(shape.Leaves.size());
    for (std::size_t i = 0; i < shape.Leaves.size(); ++i) {
      Leaf_Texts[i] = text;
      text = Copy_Short(text, reference.data(), reference.size());
      text = Copy_Short(text, shape.Suffixes.data() + shape.Leaves[i].Suffix, shape.Leaves[i].SuffixSize);
    }
    for (std::size_t i = 0; i < shape.ObjectSlots.size(); ++i)
      objectSlots[i] = objects + shape.ObjectSlots[i];
    for (std::size_t i = 0; i < shape.AttributeSlots.size(); ++i)
      attributeSlots[i] = attributes + shape.AttributeSlots[i];
    for (std::size_t i = 0; i < shape.Objects.size(); ++i) {
      const TSclShape::TObject& from = shape.Objects[i];
      ::new (objects + i) TIEC_DO{from.Name,
                                  {objectSlots + from.Subs, from.SubCount},
                                  {attributeSlots + from.Attrs, from.AttrCount},
                                  nullptr};
    }
    for (std::size_t i = 0; i < shape.Attributes.size(); ++i) {
      const TSclShape::TAttribute& from = shape.Attributes[i];
      ::new (attributes + i)
          TIEC_DA{{Leaf_Texts[from.Leaf], reference.size() + from.SuffixSize}, from.FC, from.bType, from.Name,
                  {attributeSlots + from.Members, from.MemberCount},           nullptr};
    }
    ln.List_DO = {objectSlots, shape.Top};
    return attributes;
  }

  void Decode_LN_DataSet(TIEC_LN& ln, const TXmlNode& element, const std::string& ldReference) {
    std::string base;
    bool goose = false;
    for (TXmlNode child = element.FirstChildElement(); child; child = child.NextSiblingElement()) {
      if (!child.IsNamed("DataSet")) {
        goose = goose || child.IsNamed("GSEControl");
        continue;
      }
      if (base.empty()) base = ldReference + "/" + ln.flnClass;
      auto dataset = std::make_unique<TIEC_DataSet>();
      Decode_DataSet(*dataset, child, base);
      ln.List_DataSet.push_back(std::move(dataset));
    }
    // After every dataset of the node, as a control may come before the dataset it names.
    if (goose)
      for (TXmlNode child = element.FirstChildElement(); child; child = child.NextSiblingElement())
        if (child.IsNamed("GSEControl")) Decode_LN_Goose(ln, child);
  }

  void Decode_DataSet(TIEC_DataSet& dataset, const TXmlNode& element, const std::string& base) {
    dataset.fName = element.Attribute("name");
    dataset.fReference = Joined(base, ".", dataset.fName);
    static constexpr std::string_view names[] = {"ldInst", "prefix", "lnClass", "lnInst",
                                                 "doName", "daName", "fc"};
    for (TXmlNode fcda = element.FirstChildElement(); fcda; fcda = fcda.NextSiblingElement()) {
      if (!fcda.IsNamed("FCDA")) continue;
      std::string_view v[7];
      fcda.AttributeValues(names, v);
      if (!Index) Index.emplace(LDevices, Nodes);
      if (TIEC_DA* da = Index->Resolve({v[0], v[1], v[2], v[3], v[4], v[5], v[6]}))
        dataset.List_DA.push_back(da);
    }
  }

  void Decode_LN_Goose(TIEC_LN& ln, const TXmlNode& element) {
    const std::string name = element.Attribute("name");
    const std::string dataset = element.Attribute("datSet");
    if (name.empty() || dataset.empty()) return;
    for (auto& ds : ln.List_DataSet)
      if (ds->fName == dataset) {
        ds->fGooseName = name;
        return;
      }
  }

  const TSclTemplates& Templates;
  TIEC_Store& Store;
  TIEC_Device& Device;
  std::vector<TLDeviceEntry> LDevices;
  std::vector<TNodeEntry> Nodes;
  struct TSameType {
    bool operator()(const TExpansion& type, std::string_view id) const { return Same(type.Id, id); }
  };
  std::deque<TExpansion> Expansions;
  // Made at the first member looked up: a file without datasets needs none.
  std::optional<TSclNodeIndex> Index;
  std::string Path;
  std::vector<const char*> Leaf_Texts; // where each leaf's reference starts, in the node being built
};

} // namespace

TSclResult Decode_IEC_Device(std::string_view Bytes, const std::string& FileName) {
  TSclResult result;
  TXmlDocument doc;
  if (TXmlLoadResult loaded = doc.LoadFromBytes(Bytes); !loaded) {
    result.Error = Load_Error(FileName, loaded.Error);
    return result;
  }
  auto device = std::make_unique<TIEC_Device>();
  device->fFileName = ExtractFileName(FileName);

  TXmlNode scl = doc.DocumentElement();
  TXmlNode ied = scl && scl.Name() == "SCL" ? scl.Child("IED") : TXmlNode();
  TXmlNode templates = scl && scl.Name() == "SCL" ? scl.Child("DataTypeTemplates") : TXmlNode();
  if (!ied || !templates) {
    result.Device = std::move(device);
    return result;
  }
  device->fName = ied.Attribute("name");
  TXmlNode server = ied.Child("AccessPoint").Child("Server");
  if (!server) {
    result.Device = std::move(device);
    return result;
  }
  TSclDecoder decoder(device->Store().Keep_Templates(templates), *device);
  // Counted before anything is built, so a file that would expand past the limit costs no memory.
  if (!decoder.Read(server)) {
    result.Error = TSclError{FileName, {}, std::string(SclTooComplex)};
    return result;
  }
  decoder.Decode_Device();
  decoder.Decode_DataSets();
  result.Device = std::move(device);
  return result;
}

TSclResult Create_IEC_Device(const std::string& FileName) {
  if (!FileExists(FileName)) {
    TSclResult result;
    result.Device = std::make_unique<TIEC_Device>();
    result.Device->fFileName = ExtractFileName(FileName);
    return result;
  }
  std::string bytes;
  if (!ReadFileBytes(FileName, bytes)) {
    TSclResult result;
    result.Error = TSclError{FileName, {}, "the file cannot be read"};
    return result;
  }
  return Decode_IEC_Device(bytes, FileName);
}
