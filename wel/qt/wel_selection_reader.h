#pragma once

// Reads the text another X client offers as a selection, as ICCCM lays down (TARGETS, then the text, in
// one property or incrementally), on a connection of its own to the X server, so that nothing the owner
// or anyone else sends reaches the toolkit's. Every property is checked for its type, format and length
// before it is used, no size the owner announces is believed, no more is read than the caller can keep,
// and an owner that stalls or trickles is given up once the patience is spent, waited for without using
// the processor. Turning the bytes into characters is left to the caller (COMPOUND_TEXT takes Xlib), and
// so is the choice of which selection to read and when the program itself owns it. Only the layer
// includes this.

#include "wel/qt/wel_x11.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class WEL_SELECTION_READER {
public:
    enum class ENCODING { utf8, latin1, compound_text };
    struct TEXT {
        ENCODING encoding;
        std::string bytes;
    };

    // Connects to the X server named as in DISPLAY; without a connection every read finds nothing.
    explicit WEL_SELECTION_READER(const std::string& display);
    ~WEL_SELECTION_READER();
    WEL_SELECTION_READER(const WEL_SELECTION_READER&) = delete;
    WEL_SELECTION_READER& operator=(const WEL_SELECTION_READER&) = delete;

    // The start of the text the owner of `selection` ("CLIPBOARD", "PRIMARY") offers: enough to make
    // `utf8_bytes` bytes of UTF-8, less when the text or its first line ends sooner. Nothing when nobody
    // owns the selection, it offers no text, or it has not handed the text over within `patience`.
    std::optional<TEXT> read(std::string_view selection, std::size_t utf8_bytes,
                             std::chrono::milliseconds patience);

private:
    using EVENT = wel_x11::REPLY<xcb_generic_event_t>;
    // What a property holds when it is text: a type that names an encoding, items of 8 bits, and a length
    // that agrees with itself.
    struct TEXT_VIEW {
        ENCODING encoding;
        std::string_view bytes;
    };

    xcb_atom_t atom(std::string_view name);
    EVENT next_event();
    bool convert(xcb_atom_t selection, xcb_atom_t target);
    std::optional<ENCODING> encoding_of(xcb_atom_t type) const;
    std::optional<TEXT_VIEW> text_in(const xcb_get_property_reply_t& property) const;
    std::optional<TEXT> take_property(std::size_t utf8_bytes);
    std::optional<TEXT> take_increments(std::size_t utf8_bytes);

    xcb_connection_t* connection_;
    xcb_window_t window_ = XCB_NONE;
    xcb_atom_t property_ = XCB_NONE;
    xcb_atom_t incr_ = XCB_NONE, utf8_string_ = XCB_NONE, compound_text_ = XCB_NONE, text_ = XCB_NONE;
    std::chrono::steady_clock::time_point deadline_;
};
