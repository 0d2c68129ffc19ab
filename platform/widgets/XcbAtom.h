#pragma once

#include <xcb/xcb.h>

namespace platform {

// The X server's atom of that name; XCB_ATOM_NONE when it gives none.
xcb_atom_t InternXcbAtom(xcb_connection_t* connection, const char* name);

} // namespace platform
