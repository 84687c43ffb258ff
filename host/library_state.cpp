/*
 * Keeps one flag, private to this file, behind two functions.
 */
#include "host/library_state.h"

namespace pcp {
namespace {
bool created = false;
}

bool browseScreenCreated() { return created; }
void setBrowseScreenCreated() { created = true; }

} // namespace pcp
