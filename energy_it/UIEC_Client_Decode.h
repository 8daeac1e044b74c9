// The device tree of one IEC 61850 SCL file: the first IED's logical devices, logical nodes, data
// objects and attributes, and the datasets with the attributes they hold. Window-free; the client
// editor draws the tree and links each object to its tree entry.
//
// A substation file expands to tens of thousands of data objects and attributes: they, their lists
// and their texts live in blocks of the device's store, not in an allocation each, and go with the
// device.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TTreeEntry;
class TIEC_Store;

// The objects of a list in file order; the device's store holds the list and the objects.
template <class T> using TIEC_List = std::span<T* const>;

// The texts of data objects and attributes are views of the device's store: the references are
// kept there, the names, types and constraints are the templates' own, kept there too.
class TIEC_DA {
public:
  std::string_view fReference; // full object reference
  std::string_view fFC;        // functional constraint, inherited by structure members
  std::string_view fbType;     // basic type as written in the file
  std::string_view fName;
  TIEC_List<TIEC_DA> List_DA; // members of a structured attribute
  TTreeEntry* TreeNode = nullptr;

  // Depth-first over the members; with `FC` given only attributes of that constraint count.
  TIEC_DA* Find_DA(std::string_view Name, std::string_view FC = {});
  // The leftmost leaf below this attribute; none when it has no members.
  TIEC_DA* Find_First_DA();
};

class TIEC_DO {
public:
  std::string_view fName;
  TIEC_List<TIEC_DO> List_DO; // sub-data objects
  TIEC_List<TIEC_DA> List_DA;
  TTreeEntry* TreeNode = nullptr;

  TIEC_DO* Find_DO(std::string_view Name);
  // Attributes of this object only (not of its sub-data objects), depth-first over members.
  TIEC_DA* Find_DA(std::string_view Name, std::string_view FC = {});
  // Leftmost leaf of the first attribute (of the first one with constraint `FC` when given).
  TIEC_DA* Find_First_DA(std::string_view FC = {});
};

class TIEC_DataSet {
public:
  std::string fName;
  std::string fReference;
  std::string fGooseName;        // name of the GSEControl publishing it, empty when none
  std::vector<TIEC_DA*> List_DA; // members, owned by the data-object trees
  TTreeEntry* TreeNode = nullptr;
};

class TIEC_LN {
public:
  std::string flnClass;
  std::string flnType;
  std::string fPrefix;
  std::string fInst;
  TIEC_List<TIEC_DO> List_DO;
  std::vector<std::unique_ptr<TIEC_DataSet>> List_DataSet;
  TTreeEntry* TreeNode = nullptr;

  TIEC_DO* Find_DO(std::string_view Name);
};

class TIEC_LDevice {
public:
  std::string fName;             // the LDevice's inst
  std::vector<TIEC_LN*> List_LN; // the device's store holds the nodes
  TTreeEntry* TreeNode = nullptr;

  // The first logical node of the class; prefix and instance are not compared.
  TIEC_LN* Find_LN(std::string_view LN_Class);
  // The first logical node of the class with exactly this prefix and instance.
  TIEC_LN* Find_LN(std::string_view LN_Class, std::string_view Prefix, std::string_view Inst);
};

class TIEC_Device {
public:
  TIEC_Device();
  ~TIEC_Device();
  TIEC_Device(const TIEC_Device&) = delete;
  TIEC_Device& operator=(const TIEC_Device&) = delete;

  std::string fName;     // the IED's name, the base of every reference
  std::string fFileName; // the parsed file's name without its folder
  std::vector<std::unique_ptr<TIEC_LDevice>> List_LDevice;
  TTreeEntry* TreeNode = nullptr;

  TIEC_LDevice* Find_LDevice(std::string_view Name);

  // Where the data objects and attributes below the logical nodes live.
  TIEC_Store& Store() { return *FStore; }

private:
  std::unique_ptr<TIEC_Store> FStore;
};

// Why a file gave no device: the file, where in it (empty when the fault has no place) and why.
struct TSclError {
  std::string File;
  std::string Position;
  std::string Reason;
};

struct TSclResult {
  std::unique_ptr<TIEC_Device> Device; // none when Error is set
  std::optional<TSclError> Error;
  explicit operator bool() const { return Device != nullptr; }
};

// A device whose expansion passes this many objects is refused as too complex.
inline constexpr std::size_t SclNodeLimit = 1'000'000;
// Templates nested deeper than this end as leaves.
inline constexpr std::size_t SclDepthLimit = 64;
inline constexpr std::string_view SclTooComplex = "file too complex";

// Parses one SCL file. A missing file gives an empty device, as do a file without `SCL`, `IED` or
// `DataTypeTemplates`; a file the XML parser rejects, or one too complex to expand, gives the error.
TSclResult Create_IEC_Device(const std::string& FileName);
// The same from the file's bytes; FileName only names the device's file and the error.
TSclResult Decode_IEC_Device(std::string_view Bytes, const std::string& FileName);

// The attribute an FCDA names in the device, or none. With a prefix or an instance given the
// logical node must match class, prefix and instance; without either, the first node of the class.
// Dotted names are walked level by level; a given constraint must match.
struct TFCDA {
  std::string ldInst, prefix, lnClass, lnInst, doName, daName, fc;
};
TIEC_DA* Resolve_FCDA(TIEC_Device& Device, const TFCDA& Member);
