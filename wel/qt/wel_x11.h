#pragma once

// The few things the layer says to an X server itself, on Qt's own connection, where Qt has no word for
// them. Every property another client wrote is read as untrusted: its type, format and length are checked
// before a value is used. Only the layer includes this.

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wel_x11 {

// What xcb hands over, given back with free().
struct FREE {
    void operator()(void* memory) const;
};
template <class T>
using REPLY = std::unique_ptr<T, FREE>;

// Whether the X display DISPLAY names answers a connection of the layer's own within `wait`; a refused
// connection is an answer too. The connection is closed at once. Where the display never answers, a thread
// is left waiting on it for good.
bool display_answers_within(std::chrono::milliseconds wait);

// Qt's connection, or none when the program runs on another window system.
xcb_connection_t* connection();
// The name of the X server Qt's connection goes to, as DISPLAY names it.
std::string display_name();

xcb_atom_t atom(xcb_connection_t* connection, std::string_view name, bool only_if_exists);

// Whether any client owns the selection of this name ("CLIPBOARD", "PRIMARY").
bool selection_owned(xcb_connection_t* connection, std::string_view selection);

// A property of 32-bit items of exactly this type, at most `most` of them; empty when it is anything else.
std::vector<std::uint32_t> items(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                 xcb_atom_t type, std::uint32_t most);

// WM_CLASS: the name the window system files the window under, and its capitalised form as the class.
void set_class(xcb_connection_t* connection, xcb_window_t window, std::string_view name);

// Returns once Qt has handled every event the X server sent before this call: a property change of a window
// of our own comes back after all of them. Waits at most a few seconds.
void handle_events_sent_so_far(xcb_connection_t* connection);

// Has Xlib, which Qt's connection also goes through, call `lost` instead of ending the process itself when
// the connection breaks.
void when_lost(void (*lost)());

// A text in COMPOUND_TEXT, the encoding older programs offer a selection in, as UTF-8; empty when it is none.
std::string compound_text_to_utf8(std::string_view encoded);

} // namespace wel_x11
