#pragma once

// What a selection owner of a test sends back for a request: the notice that names the property it wrote
// the answer to, or None where it refuses. Owners of their own in tests answer as the protocol asks, so
// that what they test is only what they offer.

#include <X11/Xlib.h>

inline XEvent selection_notify(const XSelectionRequestEvent& request) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    // An old client names no property; the answer then goes to one named after the target.
    reply.xselection.property = request.property != None ? request.property : request.target;
    return reply;
}
