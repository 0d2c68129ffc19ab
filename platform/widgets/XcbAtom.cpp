/*
 * Asks the X server for an atom by name and waits for the answer; the 0 passed as only_if_exists
 * makes the server create a missing atom.
 */
#include "XcbAtom.h"

#include <QByteArray>
#include <cstdlib>

namespace platform {

xcb_atom_t InternXcbAtom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    // The caller owns an xcb reply and must free it; free() accepts the null of a failed request.
    free(reply);
    return atom;
}

} // namespace platform
