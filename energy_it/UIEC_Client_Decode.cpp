#include "energy_it/UIEC_Client_Decode.h"

#include "energy_it/SclTemplates.h"
#include "platform/Files.h"
#include "platform/Xml.h"

#include <algorithm>
#include <unordered_map>

namespace {

std::vector<std::string_view> Split_Dotted(std::string_view name) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    std::size_t dot = name.find('.', start);
    parts.push_back(name.substr(start, dot - start));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

TIEC_DA* First_Leaf(TIEC_DA* da) {
  while (da && !da->List_DA.empty())
    da = da->List_DA.front().get();
  return da;
}

template <class TList> TIEC_DA* Find_DA_In(TList& list, std::string_view name, std::string_view fc) {
  for (auto& da : list) {
    if (!fc.empty() && da->fFC != fc) continue;
    if (da->fName == name) return da.get();
    if (TIEC_DA* found = Find_DA_In(da->List_DA, name, fc)) return found;
  }
  return nullptr;
}

TIEC_DO* Find_DO_In(std::vector<std::unique_ptr<TIEC_DO>>& list, std::string_view name) {
  for (auto& object : list) {
    if (object->fName == name) return object.get();
    if (TIEC_DO* found = Find_DO_In(object->List_DO, name)) return found;
  }
  return nullptr;
}

template <class TList> auto Direct_Child(TList& list, std::string_view name, std::string_view fc = {}) {
  for (auto& item : list) {
    if constexpr (requires { item->fFC; })
      if (!fc.empty() && item->fFC != fc) continue;
    if (item->fName == name) return item.get();
  }
  return static_cast<decltype(list.front().get())>(nullptr);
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
  return List_DA.empty() ? nullptr : First_Leaf(List_DA.front().get());
}

TIEC_DO* TIEC_DO::Find_DO(std::string_view Name) {
  return Find_DO_In(List_DO, Name);
}

TIEC_DA* TIEC_DO::Find_DA(std::string_view Name, std::string_view FC) {
  return Find_DA_In(List_DA, Name, FC);
}

TIEC_DA* TIEC_DO::Find_First_DA(std::string_view FC) {
  for (auto& da : List_DA)
    if (FC.empty() || da->fFC == FC) return First_Leaf(da.get());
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

// The data object and attribute an FCDA names inside its logical node.
TIEC_DA* Resolve_In_LN(TIEC_LN& ln, const TFCDA& Member) {
  TIEC_DO* object = nullptr;
  if (Member.doName.find('.') == std::string::npos) {
    object = ln.Find_DO(Member.doName);
  } else {
    auto parts = Split_Dotted(Member.doName);
    object = Direct_Child(ln.List_DO, parts.front());
    for (std::size_t i = 1; object && i < parts.size(); ++i)
      object = Direct_Child(object->List_DO, parts[i]);
  }
  if (!object) return nullptr;

  if (Member.daName.empty()) return object->Find_First_DA(Member.fc);
  if (Member.daName.find('.') == std::string::npos) return object->Find_DA(Member.daName, Member.fc);
  auto parts = Split_Dotted(Member.daName);
  TIEC_DA* da = Direct_Child(object->List_DA, parts.front(), Member.fc);
  for (std::size_t i = 1; da && i < parts.size(); ++i)
    da = Direct_Child(da->List_DA, parts[i]);
  return da;
}

bool Names_Exact_LN(const TFCDA& Member) {
  return !Member.prefix.empty() || !Member.lnInst.empty();
}

} // namespace

TIEC_DA* Resolve_FCDA(TIEC_Device& Device, const TFCDA& Member) {
  if (Member.ldInst.empty() || Member.lnClass.empty() || Member.doName.empty()) return nullptr;
  TIEC_LDevice* ld = Device.Find_LDevice(Member.ldInst);
  if (!ld) return nullptr;
  TIEC_LN* ln = Names_Exact_LN(Member) ? ld->Find_LN(Member.lnClass, Member.prefix, Member.lnInst)
                                       : ld->Find_LN(Member.lnClass);
  return ln ? Resolve_In_LN(*ln, Member) : nullptr;
}

namespace {

// The same lookups as Find_LDevice and the two Find_LN, answered from tables made once per file.
class TSclNodeIndex {
public:
  explicit TSclNodeIndex(TIEC_Device& device) {
    for (auto& ld : device.List_LDevice) {
      LDevices.try_emplace(ld->fName, ld.get());
      for (auto& ln : ld->List_LN) {
        ByClass.try_emplace(Key(ld.get(), ln->flnClass), ln.get());
        Exact.try_emplace(Key(ld.get(), ln->flnClass, ln->fPrefix, ln->fInst), ln.get());
      }
    }
  }

  TIEC_DA* Resolve(const TFCDA& Member) const {
    if (Member.ldInst.empty() || Member.lnClass.empty() || Member.doName.empty()) return nullptr;
    auto ld = LDevices.find(Member.ldInst);
    if (ld == LDevices.end()) return nullptr;
    const auto& table = Names_Exact_LN(Member) ? Exact : ByClass;
    auto ln =
        table.find(Names_Exact_LN(Member) ? Key(ld->second, Member.lnClass, Member.prefix, Member.lnInst)
                                          : Key(ld->second, Member.lnClass));
    return ln == table.end() ? nullptr : Resolve_In_LN(*ln->second, Member);
  }

private:
  static std::string Key(const TIEC_LDevice* ld, std::string_view lnClass, std::string_view prefix = {},
                         std::string_view inst = {}) {
    std::string key(reinterpret_cast<const char*>(&ld), sizeof ld);
    key.append(lnClass).append(1, '\0').append(prefix).append(1, '\0').append(inst);
    return key;
  }
  std::unordered_map<std::string, TIEC_LDevice*> LDevices;
  std::unordered_map<std::string, TIEC_LN*> ByClass, Exact;
};

std::string Joined(std::string_view a, std::string_view separator, std::string_view b) {
  std::string out;
  out.reserve(a.size() + separator.size() + b.size());
  return out.append(a).append(separator).append(b);
}

// One parse: the templates by id and the steps that fill each object from its element.
class TSclDecoder {
public:
  explicit TSclDecoder(TSclTemplates& templates) : Templates(templates) {}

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
    ln.List_DO.reserve(objects.size());
    for (const TSclChild& child : objects) {
      auto object = std::make_unique<TIEC_DO>();
      Decode_DO(*object, child);
      ln.List_DO.push_back(std::move(object));
    }
  }

  // Path holds the parent's reference while an object is decoded, and again when it is done.
  void Decode_DO(TIEC_DO& object, const TSclChild& element) {
    object.fName = element.Name;
    if (!element.Expansion) return;
    TSclChainStep step(Chain, element.Expansion);
    if (!step.Entered()) return;
    const std::size_t parent = Path.size();
    Path.append(".").append(object.fName);
    object.List_DO.reserve(element.SubObjects);
    object.List_DA.reserve(element.Attributes);
    for (const TSclChild& child : *element.Expansion) {
      if (child.SubObject) {
        auto sub = std::make_unique<TIEC_DO>();
        Decode_DO(*sub, child);
        object.List_DO.push_back(std::move(sub));
      } else {
        auto da = std::make_unique<TIEC_DA>();
        Decode_DA(*da, child, {});
        object.List_DA.push_back(std::move(da));
      }
    }
    Path.resize(parent);
  }

  void Decode_DA(TIEC_DA& da, const TSclChild& element, const std::string& fc) {
    da.fName = element.Name;
    const std::size_t parent = Path.size();
    Path.append(".").append(da.fName);
    da.fReference = Path;
    da.fbType = element.bType;
    da.fFC = element.HasFC ? element.FC : fc;
    if (element.Expansion && da.fbType != "Enum") {
      TSclChainStep step(Chain, element.Expansion);
      if (step.Entered()) {
        da.List_DA.reserve(element.Expansion->size());
        for (const TSclChild& child : *element.Expansion) {
          auto member = std::make_unique<TIEC_DA>();
          Decode_DA(*member, child, da.fFC);
          da.List_DA.push_back(std::move(member));
        }
      }
    }
    Path.resize(parent);
  }

  void Decode_LN_DataSet(TIEC_LN& ln, const TXmlNode& element, const TSclNodeIndex& index,
                         const std::string& ldReference) {
    ln.flnClass = element.Attribute("lnClass");
    if (!element.HasAttribute("lnType")) return;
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
      const TFCDA member{std::string(v[0]), std::string(v[1]), std::string(v[2]), std::string(v[3]),
                         std::string(v[4]), std::string(v[5]), std::string(v[6])};
      if (TIEC_DA* da = index.Resolve(member)) dataset.List_DA.push_back(da);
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

  TSclTemplates& Templates;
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
  TSclTemplates index(templates);
  // Counted before anything is built, so a file that would expand past the limit costs no memory.
  if (Count_Scl_Objects(index, server, SclNodeLimit) > SclNodeLimit) {
    result.Error = TSclError{FileName, {}, std::string(SclTooComplex)};
    return result;
  }
  TSclDecoder(index).Decode_Device(*device, server);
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
