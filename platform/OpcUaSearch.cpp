#include "platform/OpcUaSearch.h"

#include <utility>

namespace {

// The library does not exist on this platform.
TOpcUaSearchLoad Not_Found(std::string_view, std::unique_ptr<TOpcUaSearchLibrary>& library) {
  library.reset();
  return TOpcUaSearchLoad::NotFound;
}

TOpcUaSearchLoader& Loader() {
  static TOpcUaSearchLoader loader = Not_Found;
  return loader;
}

} // namespace

TOpcUaSearchLoad Load_OPC_UA_Search(std::unique_ptr<TOpcUaSearchLibrary>& library) {
  library.reset();
  return Loader()(OPC_UA_Search, library);
}

TOpcUaSearchLoader SetOpcUaSearchLoader(TOpcUaSearchLoader loader) {
  TOpcUaSearchLoader previous = std::move(Loader());
  Loader() = loader ? std::move(loader) : TOpcUaSearchLoader(Not_Found);
  return previous;
}
