/*
 * Keeps one set of shared pointers, all null at first, and a one-way flag.
 */
#include "session/library_state.h"

namespace pcp {
namespace {
bool created = false;
}

LibraryObjects& library() {
    static LibraryObjects objects;
    return objects;
}

bool browseScreenCreated() {
    return created;
}
void setBrowseScreenCreated() {
    created = true;
}

} // namespace pcp
