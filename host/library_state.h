#pragma once
// Library-wide state shared by the host routines and the screens.

namespace pcp {

// Set when any browse screen is created; never reset while the library is loaded.
bool browseScreenCreated();
void setBrowseScreenCreated();

} // namespace pcp
