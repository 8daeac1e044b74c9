/*
 * Loads a shared library by name, looks up its two entry points and wraps them in a
 * TOpcUaSearchLibrary that unloads the library when destroyed. Load_OPC_UA_Search goes through a
 * replaceable loader kept in a function-local static. SetOpcUaSearchLoader swaps that loader and
 * returns the previous one. Passing an empty loader restores the dlopen-based default.
 */
#include "platform/OpcUaSearch.h"

#include "platform/Files.h"

#include <dlfcn.h>

#include <string>
#include <utility>

namespace {

using TBegin = std::int32_t (*)(opcua_server_to_discover);
using TReturnVariable = void (*)(opcua_structure*, std::int32_t);

// The library while it is loaded; unloading it ends the life of every text it handed out.
class TSharedOpcUaSearch final : public TOpcUaSearchLibrary {
public:
  TSharedOpcUaSearch(void* handle, TBegin begin, TReturnVariable returnVariable)
      : FHandle(handle), FBegin(begin), FReturnVariable(returnVariable) {}
  // The handle closes exactly once, which is why copying is deleted.
  ~TSharedOpcUaSearch() override { dlclose(FHandle); }
  TSharedOpcUaSearch(const TSharedOpcUaSearch&) = delete;
  TSharedOpcUaSearch& operator=(const TSharedOpcUaSearch&) = delete;

  std::int32_t opcua_client_begin(opcua_server_to_discover server) override { return FBegin(server); }
  void opcua_return_variable(opcua_structure* buffer, std::int32_t index) override {
    FReturnVariable(buffer, index);
  }

private:
  void* FHandle;
  TBegin FBegin;
  TReturnVariable FReturnVariable;
};

// The program folder first, then the system's library path (a bare name is looked up there).
void* Open_Library(std::string_view name) {
  const std::string base(name);
  // "lib<name>.so" is tried before "<name>.so", first in the program folder, then as bare names
  // that dlopen resolves along the system search path. RTLD_NOW resolves every symbol at load
  // time, so an unresolved dependency fails here rather than at the first call.
  const std::string files[] = {"lib" + base + ".so", base + ".so"};
  for (const std::string& file : files)
    if (void* handle = dlopen(JoinPath(ProgramFolder(), file).c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
  for (const std::string& file : files)
    if (void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
  return nullptr;
}

TOpcUaSearchLoad Load_Shared(std::string_view name, std::unique_ptr<TOpcUaSearchLibrary>& library) {
  library.reset();
  void* handle = Open_Library(name);
  if (!handle) return TOpcUaSearchLoad::NotFound;
  auto begin = reinterpret_cast<TBegin>(dlsym(handle, "opcua_client_begin"));
  auto returnVariable = reinterpret_cast<TReturnVariable>(dlsym(handle, "opcua_return_variable"));
  // If either entry point is missing, the handle is closed and library stays empty.
  if (!begin || !returnVariable) {
    dlclose(handle);
    return TOpcUaSearchLoad::EntryPointMissing;
  }
  library = std::make_unique<TSharedOpcUaSearch>(handle, begin, returnVariable);
  return TOpcUaSearchLoad::Loaded;
}

TOpcUaSearchLoader& Loader() {
  static TOpcUaSearchLoader loader = Load_Shared;
  return loader;
}

} // namespace

TOpcUaSearchLoad Load_OPC_UA_Search(std::unique_ptr<TOpcUaSearchLibrary>& library) {
  // library is empty when the loader starts, whatever it held before.
  library.reset();
  return Loader()(OPC_UA_Search, library);
}

TOpcUaSearchLoader SetOpcUaSearchLoader(TOpcUaSearchLoader loader) {
  TOpcUaSearchLoader previous = std::move(Loader());
  // An empty function brings back Load_Shared, so Loader() never holds an empty loader.
  Loader() = loader ? std::move(loader) : TOpcUaSearchLoader(Load_Shared);
  return previous;
}
