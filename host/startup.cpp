// The start-up block that runs when the library is loaded. It builds objects that read the
// library's globals, so it must run after every static initialiser of the shared object: the
// linker fills the init array in link order, and this object is linked last (see the top
// CMakeLists.txt; tests/host/shared_library_test.cpp checks the built object).
#include "host/library.h"

namespace {
__attribute__((constructor)) void libraryLoaded() {
    pcp::AtExport([] { pcp::LibraryStartUp(); });
}
} // namespace
