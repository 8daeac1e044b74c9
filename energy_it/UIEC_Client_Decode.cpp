#include "energy_it/UIEC_Client_Decode.h"

#include "energy_it/SclTemplates.h"
#include "platform/Files.h"
#include "platform/Xml.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>

// Blocks of about 64 KB each: below the size the allocator maps afresh, so a parse after a parse
// reuses the memory rather than faulting in new pages. The templates stay here as well: the
// objects' names, types and constraints are views of theirs.
class TIEC_Store {
public:
  const TSclTemplates& Keep_Templates(const TXmlNode& dataTypeTemplates) {
    return Templates.emplace(dataTypeTemplates);
  }
  TIEC_DO& New_DO() { return DOs.Take(1)[0]; }
  TIEC_DA& New_DA() { return DAs.Take(1)[0]; }
  std::span<TIEC_DO*> New_DO_List(std::size_t n) { return DO_Lists.Take(n); }
  std::span<TIEC_DA*> New_DA_List(std::size_t n) { return DA_Lists.Take(n); }
  std::string_view Keep(std::string_view text) {
    const std::span<char> room = Texts.Take(text.size());
    std::copy(text.begin(), text.end(), room.begin());
    return {room.data(), room.size()};
  }

private:
  // Items taken from the end of the newest block; a request the block cannot hold starts a new one.
  template <class T> class TBlocks {
  public:
    std::span<T> Take(std::size_t n) {
      if (n == 0) return {};
      if (FUsed + n > FSize) [[unlikely]]
        New_Block(n);
      T* first = FBlocks.back().get() + FUsed;
      FUsed += n;
      return {first, n};
    }

  private:
    [[gnu::noinline]] void New_Block(std::size_t n) {
      FSize = std::max(n, Block_Items);
      FBlocks.push_back(std::make_unique_for_overwrite<T[]>(FSize));
      FUsed = 0;
    }

    static constexpr std::size_t Block_Items = std::max<std::size_t>(65536 / sizeof(T), 16);
    std::vector<std::unique_ptr<T[]>> FBlocks;
    std::size_t FUsed = 0, FSize = 0;
  };

  TBlocks<TIEC_DO> DOs;
  TBlocks<TIEC_DA> DAs;
  TBlocks<TIEC_DO*> DO_Lists;
  TBlocks<TIEC_DA*> DA_Lists;
  TBlocks<char> Texts;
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
    if (ln->flnClass == LN_Class) return ln.get();
  return nullptr;
}

TIEC_LN* TIEC_LDevice::Find_LN(std::string_view LN_Class, std::string_view Prefix, std::string_view Inst) {
  for (auto& ln : List_LN)
    if (ln->flnClass == LN_Class && ln->fPrefix == Prefix && ln->fInst == Inst) return ln.get();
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

// The same lookups as Find_LDevice and the two Find_LN, answered from tables made once per file.
// The keys are views of the objects' own texts, which stay put while the tables are used.
class TSclNodeIndex {
public:
  explicit TSclNodeIndex(TIEC_Device& device) {
    std::size_t nodes = 0;
    for (auto& ld : device.List_LDevice)
      nodes += ld->List_LN.size();
    ByClass.reserve(nodes);
    Exact.reserve(nodes);
    for (auto& ld : device.List_LDevice) {
      LDevices.try_emplace(ld->fName, ld.get());
      for (auto& ln : ld->List_LN) {
        ByClass.try_emplace(TKey{ld.get(), ln->flnClass, {}, {}}, ln.get());
        Exact.try_emplace(TKey{ld.get(), ln->flnClass, ln->fPrefix, ln->fInst}, ln.get());
      }
    }
  }

  TIEC_DA* Resolve(const TFCDA_Names& Member) const {
    if (Member.ldInst.empty() || Member.lnClass.empty() || Member.doName.empty()) return nullptr;
    auto ld = LDevices.find(Member.ldInst);
    if (ld == LDevices.end()) return nullptr;
    const bool exact = Names_Exact_LN(Member);
    const auto& table = exact ? Exact : ByClass;
    auto ln = table.find(exact ? TKey{ld->second, Member.lnClass, Member.prefix, Member.lnInst}
                               : TKey{ld->second, Member.lnClass, {}, {}});
    return ln == table.end() ? nullptr : Resolve_In_LN(*ln->second, Member);
  }

private:
  struct TKey {
    const TIEC_LDevice* LD;
    std::string_view Class, Prefix, Inst;
    bool operator==(const TKey&) const = default;
  };
  // FNV-1a over the short names, each ended by a byte no name holds, seeded with the device.
  struct THash {
    std::size_t operator()(const TKey& k) const {
      std::uint64_t h = 0xCBF29CE484222325ull ^ reinterpret_cast<std::uintptr_t>(k.LD);
      for (std::string_view part : {k.Class, k.Prefix, k.Inst}) {
        for (const char c : part)
          h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
        h = (h ^ 0xFFu) * 0x100000001B3ull;
      }
      return static_cast<std::size_t>(h);
    }
  };
  std::unordered_map<std::string_view, TIEC_LDevice*> LDevices;
  std::unordered_map<TKey, TIEC_LN*, THash> ByClass, Exact;
};

std::string Joined(std::string_view a, std::string_view separator, std::string_view b) {
  std::string out;
  out.reserve(a.size() + separator.size() + b.size());
  return out.append(a).append(separator).append(b);
}

// One parse: the templates by id and the steps that fill each object from its element.
class TSclDecoder {
public:
  TSclDecoder(const TSclTemplates& templates, TIEC_Store& store) : Templates(templates), Store(store) {}

  void Decode_Device(TIEC_Device& device, const TXmlNode& server) {
    for (TXmlNode ld = server.FirstChildElement(); ld; ld = ld.NextSiblingElement()) {
      if (ld.Name() != "LDevice") continue;
      auto object = std::make_unique<TIEC_LDevice>();
      Decode_LDevice(*object, ld, device.fName);
      device.List_LDevice.push_back(std::move(object));
    }
    // Members are looked up anywhere in the IED, so datasets come after every data-object tree.
    TSclNodeIndex index(device);
    std::size_t k = 0;
    for (TXmlNode ld = server.FirstChildElement(); ld; ld = ld.NextSiblingElement()) {
      if (ld.Name() != "LDevice") continue;
      if (k < device.List_LDevice.size())
        Decode_LDevice_DataSets(*device.List_LDevice[k], ld, index, device.fName);
      ++k;
    }
  }

private:
  static bool Is_LN(const TXmlNode& element) {
    const std::string name = element.Name();
    return name == "LN0" || name == "LN";
  }

  // Structure mode of an LDevice.
  void Decode_LDevice(TIEC_LDevice& ld, const TXmlNode& element, const std::string& base) {
    ld.fName = element.Attribute("inst");
    const std::string reference = base + ld.fName;
    for (TXmlNode ln = element.FirstChildElement(); ln; ln = ln.NextSiblingElement()) {
      if (!Is_LN(ln)) continue;
      auto object = std::make_unique<TIEC_LN>();
      Decode_LN(*object, ln, reference);
      ld.List_LN.push_back(std::move(object));
    }
  }

  // Dataset mode of an LDevice: the k-th LN0/LN element goes with the k-th logical node.
  void Decode_LDevice_DataSets(TIEC_LDevice& ld, const TXmlNode& element, const TSclNodeIndex& index,
                               const std::string& base) {
    const std::string reference = base + element.Attribute("inst");
    std::size_t k = 0;
    for (TXmlNode ln = element.FirstChildElement(); ln; ln = ln.NextSiblingElement()) {
      if (!Is_LN(ln)) continue;
      if (k < ld.List_LN.size()) Decode_LN_DataSet(*ld.List_LN[k], ln, index, reference);
      ++k;
    }
  }

  void Decode_LN(TIEC_LN& ln, const TXmlNode& element, const std::string& ldReference) {
    static constexpr std::string_view names[] = {"lnClass", "lnType", "prefix", "inst"};
    std::string_view values[4];
    element.AttributeValues(names, values);
    ln.flnClass = values[0];
    ln.flnType = values[1];
    ln.fPrefix = values[2];
    ln.fInst = values[3];
    if (ln.flnType.empty()) return;
    Path.assign(ldReference).append("/").append(ln.fPrefix).append(ln.flnClass).append(ln.fInst);
    const auto& objects = Templates.Find(TSclTemplates::LNodeType, ln.flnType);
    const std::span<TIEC_DO*> list = Store.New_DO_List(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i)
      Decode_DO(*(list[i] = &Store.New_DO()), objects[i]);
    ln.List_DO = list;
  }

  // Path holds the parent's reference while an object is decoded, and again when it is done.
  void Decode_DO(TIEC_DO& object, const TSclChild& element) {
    object.fName = element.Name;
    if (!element.Expansion) return;
    TSclChainStep step(Chain, element.Expansion);
    if (!step.Entered()) return;
    const std::size_t parent = Path.size();
    Path.append(".").append(object.fName);
    const std::span<TIEC_DO*> subs = Store.New_DO_List(element.SubObjects);
    const std::span<TIEC_DA*> attributes = Store.New_DA_List(element.Attributes);
    std::size_t s = 0, a = 0;
    for (const TSclChild& child : *element.Expansion) {
      if (child.SubObject)
        Decode_DO(*(subs[s++] = &Store.New_DO()), child);
      else
        Decode_DA(*(attributes[a++] = &Store.New_DA()), child, {});
    }
    object.List_DO = subs;
    object.List_DA = attributes;
    Path.resize(parent);
  }

  void Decode_DA(TIEC_DA& da, const TSclChild& element, std::string_view fc) {
    da.fName = element.Name;
    const std::size_t parent = Path.size();
    Path.append(".").append(da.fName);
    da.fReference = Store.Keep(Path);
    da.fbType = element.bType;
    da.fFC = element.HasFC ? element.FC : fc;
    if (element.Expansion && da.fbType != "Enum") {
      TSclChainStep step(Chain, element.Expansion);
      if (step.Entered()) {
        const std::vector<TSclChild>& members = *element.Expansion;
        const std::span<TIEC_DA*> list = Store.New_DA_List(members.size());
        for (std::size_t i = 0; i < members.size(); ++i)
          Decode_DA(*(list[i] = &Store.New_DA()), members[i], da.fFC);
        da.List_DA = list;
      }
    }
    Path.resize(parent);
  }

  void Decode_LN_DataSet(TIEC_LN& ln, const TXmlNode& element, const TSclNodeIndex& index,
                         const std::string& ldReference) {
    // A slot the element lacks keeps its view; the lnType slot starts on one of nothing here.
    static constexpr char absent = 0;
    static constexpr std::string_view names[] = {"lnClass", "lnType"};
    std::string_view values[2] = {{}, {&absent, 0}};
    element.AttributeValues(names, values);
    ln.flnClass = values[0];
    if (values[1].data() == &absent) return;
    const std::string base = ldReference + "/" + ln.flnClass;
    for (TXmlNode child = element.FirstChildElement(); child; child = child.NextSiblingElement()) {
      if (child.Name() != "DataSet") continue;
      auto dataset = std::make_unique<TIEC_DataSet>();
      Decode_DataSet(*dataset, child, index, base);
      ln.List_DataSet.push_back(std::move(dataset));
    }
    for (TXmlNode child = element.FirstChildElement(); child; child = child.NextSiblingElement())
      if (child.Name() == "GSEControl") Decode_LN_Goose(ln, child);
  }

  void Decode_DataSet(TIEC_DataSet& dataset, const TXmlNode& element, const TSclNodeIndex& index,
                      const std::string& base) {
    dataset.fName = element.Attribute("name");
    dataset.fReference = Joined(base, ".", dataset.fName);
    static constexpr std::string_view names[] = {"ldInst", "prefix", "lnClass", "lnInst",
                                                 "doName", "daName", "fc"};
    for (TXmlNode fcda = element.FirstChildElement(); fcda; fcda = fcda.NextSiblingElement()) {
      if (fcda.Name() != "FCDA") continue;
      std::string_view v[7];
      fcda.AttributeValues(names, v);
      if (TIEC_DA* da = index.Resolve({v[0], v[1], v[2], v[3], v[4], v[5], v[6]}))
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
  TSclChain Chain;
  std::string Path;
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
  const TSclTemplates& index = device->Store().Keep_Templates(templates);
  // Counted before anything is built, so a file that would expand past the limit costs no memory.
  if (Count_Scl_Objects(index, server, SclNodeLimit) > SclNodeLimit) {
    result.Error = TSclError{FileName, {}, std::string(SclTooComplex)};
    return result;
  }
  TSclDecoder(index, device->Store()).Decode_Device(*device, server);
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
