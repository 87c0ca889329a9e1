#include "wel/qt/wel_x11.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace wel_x11 {

namespace {

struct FREE {
    void operator()(void* memory) const { std::free(memory); }
};
template <class T>
using REPLY = std::unique_ptr<T, FREE>;

} // namespace

xcb_connection_t* connection() {
    auto* x11 = qApp != nullptr ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* connection, std::string_view name, bool only_if_exists) {
    const REPLY<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, only_if_exists, std::uint16_t(name.size()), name.data()),
        nullptr));
    return reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::vector<std::uint32_t> items(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                 xcb_atom_t type, std::uint32_t most) {
    const REPLY<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, most), nullptr));
    if (reply == nullptr || reply->type != type || reply->format != 32 || reply->value_len > most ||
        xcb_get_property_value_length(reply.get()) != int(reply->value_len * 4)) {
        return {};
    }
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + reply->value_len};
}

void set_class(xcb_connection_t* connection, xcb_window_t window, std::string_view name) {
    std::string both(name);
    both += '\0';
    both += name;
    both += '\0';
    both[name.size() + 1] = char(std::toupper(static_cast<unsigned char>(both[name.size() + 1])));
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        std::uint32_t(both.size()), both.data());
}

std::string compound_text_to_utf8(std::string_view encoded) {
    auto* x11 = qApp != nullptr ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr || encoded.empty() || encoded.size() > std::size_t(INT32_MAX)) {
        return {};
    }
    std::string bytes(encoded);
    XTextProperty property{};
    property.value = reinterpret_cast<unsigned char*>(bytes.data());
    property.encoding = XInternAtom(display, "COMPOUND_TEXT", False);
    property.format = 8;
    property.nitems = bytes.size();
    char** lines = nullptr;
    int count = 0;
    std::string text;
    if (Xutf8TextPropertyToTextList(display, &property, &lines, &count) >= Success && lines != nullptr) {
        // Each piece ends at a NUL character, which a one-line field cannot hold anyway.
        if (count > 0) {
            text = lines[0];
        }
        XFreeStringList(lines);
    }
    return text;
}

} // namespace wel_x11
