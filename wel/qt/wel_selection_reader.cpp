#include "wel/qt/wel_selection_reader.h"

#include <poll.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using CLOCK = std::chrono::steady_clock;

// How many bytes of an encoding are enough for `utf8_bytes` bytes of UTF-8. A byte of UTF-8 or Latin-1
// never gives less than one byte of UTF-8, and four more complete a character that begins just before
// the limit. COMPOUND_TEXT spends bytes on switching character sets, which give nothing: a text that
// switches before every character still fits eight times over.
std::size_t enough(WEL_SELECTION_READER::ENCODING encoding, std::size_t utf8_bytes) {
    const std::size_t whole = utf8_bytes + 4;
    return encoding == WEL_SELECTION_READER::ENCODING::compound_text ? 8 * whole : whole;
}

// A NUL or a line break in the bytes ends what a one-line field can keep, in each of the encodings read.
bool ends_first_line(std::string_view bytes) {
    return bytes.find_first_of(std::string_view("\0\n\r", 3)) != std::string_view::npos;
}

// COMPOUND_TEXT cut short may end inside an escape sequence (ESC, or CSI 0x9B, with at most five bytes
// after it), which Xlib would show as characters: it goes.
void drop_unfinished_escape(std::string& bytes) {
    const std::size_t tail = bytes.size() - std::min<std::size_t>(bytes.size(), 6);
    const std::size_t escape = bytes.find_last_of("\x1b\x9b");
    if (escape != std::string::npos && escape >= tail) {
        bytes.resize(escape);
    }
}

} // namespace

WEL_SELECTION_READER::WEL_SELECTION_READER(const std::string& display)
    : connection_(xcb_connect(display.c_str(), nullptr)) {
    if (xcb_connection_has_error(connection_) != 0) {
        return;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    window_ = xcb_generate_id(connection_);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    property_ = atom("_PLAUDERTOR_SELECTION");
    incr_ = atom("INCR");
    utf8_string_ = atom("UTF8_STRING");
    compound_text_ = atom("COMPOUND_TEXT");
    text_ = atom("TEXT");
}

// An owner still sending to the window gets an error for it, which is its own affair.
WEL_SELECTION_READER::~WEL_SELECTION_READER() {
    xcb_disconnect(connection_);
}

xcb_atom_t WEL_SELECTION_READER::atom(std::string_view name) {
    return wel_x11::atom(connection_, name, false);
}

WEL_SELECTION_READER::EVENT WEL_SELECTION_READER::next_event() {
    xcb_flush(connection_);
    for (;;) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            return EVENT(event);
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - CLOCK::now()).count();
        if (left <= 0 || xcb_connection_has_error(connection_) != 0) {
            return nullptr;
        }
        pollfd readable{xcb_get_file_descriptor(connection_), POLLIN, 0};
        poll(&readable, 1, int(left));
    }
}

bool WEL_SELECTION_READER::convert(xcb_atom_t selection, xcb_atom_t target) {
    xcb_delete_property(connection_, window_, property_);
    xcb_convert_selection(connection_, window_, selection, target, property_, XCB_CURRENT_TIME);
    while (const EVENT event = next_event()) {
        if ((event->response_type & 0x7F) == XCB_SELECTION_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
            if (notify->requestor == window_ && notify->selection == selection && notify->target == target) {
                return notify->property == property_;
            }
        }
    }
    return false;
}

std::optional<WEL_SELECTION_READER::ENCODING> WEL_SELECTION_READER::encoding_of(xcb_atom_t type) const {
    if (type == utf8_string_) {
        return ENCODING::utf8;
    }
    if (type == compound_text_) {
        return ENCODING::compound_text;
    }
    // TEXT as a type names no encoding; Latin-1 is what STRING, its oldest form, holds.
    if (type == XCB_ATOM_STRING || type == text_) {
        return ENCODING::latin1;
    }
    return std::nullopt;
}

std::optional<WEL_SELECTION_READER::TEXT_VIEW>
WEL_SELECTION_READER::text_in(const xcb_get_property_reply_t& property) const {
    const auto encoding = encoding_of(property.type);
    const int length = xcb_get_property_value_length(&property);
    if (!encoding || property.format != 8 || length < 0 || std::uint32_t(length) != property.value_len) {
        return std::nullopt;
    }
    return TEXT_VIEW{*encoding, std::string_view(static_cast<const char*>(xcb_get_property_value(&property)),
                                                 std::size_t(length))};
}

std::optional<WEL_SELECTION_READER::TEXT> WEL_SELECTION_READER::read(std::string_view selection,
                                                                     std::size_t utf8_bytes,
                                                                     std::chrono::milliseconds patience) {
    if (window_ == XCB_NONE) {
        return std::nullopt;
    }
    deadline_ = CLOCK::now() + patience;
    if (!wel_x11::selection_owned(connection_, selection)) {
        return std::nullopt;
    }
    const xcb_atom_t chosen = atom(selection);

    // The best text the owner lists; an owner that lists nothing readable is asked for the commonest two.
    std::vector<xcb_atom_t> targets;
    constexpr std::uint32_t most_targets = 256;
    if (convert(chosen, atom("TARGETS"))) {
        const std::vector<std::uint32_t> listed =
            wel_x11::items(connection_, window_, property_, XCB_ATOM_ATOM, most_targets);
        for (const xcb_atom_t wanted : {utf8_string_, compound_text_, xcb_atom_t(XCB_ATOM_STRING), text_}) {
            if (std::find(listed.begin(), listed.end(), wanted) != listed.end()) {
                targets.push_back(wanted);
            }
        }
    }
    if (targets.empty()) {
        targets = {utf8_string_, XCB_ATOM_STRING};
    }
    for (const xcb_atom_t target : targets) {
        if (CLOCK::now() >= deadline_) {
            break;
        }
        if (convert(chosen, target)) {
            return take_property(utf8_bytes);
        }
    }
    return std::nullopt;
}

std::optional<WEL_SELECTION_READER::TEXT> WEL_SELECTION_READER::take_property(std::size_t utf8_bytes) {
    const auto words = std::uint32_t(enough(ENCODING::compound_text, utf8_bytes) / 4 + 1);
    const wel_x11::REPLY<xcb_get_property_reply_t> value(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window_, property_, XCB_ATOM_ANY, 0, words), nullptr));
    xcb_delete_property(connection_, window_, property_);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->type == incr_) {
        return take_increments(utf8_bytes);
    }
    const auto held = text_in(*value);
    if (!held) {
        return std::nullopt;
    }
    TEXT text{held->encoding, std::string(held->bytes)};
    const std::size_t most = enough(text.encoding, utf8_bytes);
    if (text.bytes.size() > most || value->bytes_after > 0) {
        text.bytes.resize(std::min(text.bytes.size(), most));
        if (text.encoding == ENCODING::compound_text) {
            drop_unfinished_escape(text.bytes);
        }
    }
    return text;
}

// The owner has named a size, which is not believed: the chunks come as they come, each once the last
// one has been deleted, and an empty one ends them. Once enough has come, the rest is left unread.
std::optional<WEL_SELECTION_READER::TEXT> WEL_SELECTION_READER::take_increments(std::size_t utf8_bytes) {
    std::optional<TEXT> text;
    while (const EVENT event = next_event()) {
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) {
            continue;
        }
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
        if (notify->window != window_ || notify->atom != property_ ||
            notify->state != XCB_PROPERTY_NEW_VALUE) {
            continue;
        }
        const std::size_t room = text ? enough(text->encoding, utf8_bytes) - text->bytes.size()
                                      : enough(ENCODING::compound_text, utf8_bytes);
        const wel_x11::REPLY<xcb_get_property_reply_t> chunk(
            xcb_get_property_reply(connection_,
                                   xcb_get_property(connection_, 0, window_, property_, XCB_ATOM_ANY, 0,
                                                    std::uint32_t(room / 4 + 1)),
                                   nullptr));
        // A notice for a property that is gone again, sent by anyone, carries nothing.
        if (chunk == nullptr || chunk->type == XCB_ATOM_NONE) {
            continue;
        }
        xcb_delete_property(connection_, window_, property_);
        const auto held = text_in(*chunk);
        if (!held || (text && text->encoding != held->encoding)) {
            return std::nullopt;
        }
        if (!text) {
            text = TEXT{held->encoding, {}};
        }
        const std::string_view bytes = held->bytes;
        if (bytes.empty()) {
            return text;
        }
        const std::size_t most = enough(text->encoding, utf8_bytes);
        const std::size_t kept = std::min(bytes.size(), most - std::min(most, text->bytes.size()));
        text->bytes.append(bytes.substr(0, kept));
        if (text->bytes.size() >= most || kept < bytes.size() || chunk->bytes_after > 0) {
            if (text->encoding == ENCODING::compound_text) {
                drop_unfinished_escape(text->bytes);
            }
            return text;
        }
        if (ends_first_line(bytes)) {
            return text;
        }
    }
    return std::nullopt;
}
