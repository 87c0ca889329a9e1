#include "tests/support/x_input.h"

#include "tests/support/settle_until.h"

#include "tests/support/x_screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <stdexcept>
#include <thread>

namespace {

// How long a spare key keeps its borrowed character after the last key press. The program looks the
// character up when it handles the press, possibly asking the server for the mapping only then, so the
// mapping must outlive that; a program in another process gets its share of a busy machine first.
constexpr int borrowed_key_hold_ms = 300;

std::vector<unsigned long> code_points(const std::string& text) {
    std::vector<unsigned long> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80         ? 1
                           : lead >> 5 == 0x6  ? 2
                           : lead >> 4 == 0xE  ? 3
                           : lead >> 3 == 0x1E ? 4
                                               : 0;
        if (length == 0 || i + std::size_t(length) > text.size()) {
            throw std::invalid_argument("not UTF-8: " + text);
        }
        unsigned long point = length == 1 ? lead : lead & (0x7Fu >> length);
        for (int k = 1; k < length; ++k) {
            point = point << 6 | (static_cast<unsigned char>(text[i + std::size_t(k)]) & 0x3F);
        }
        points.push_back(point);
        i += std::size_t(length);
    }
    return points;
}

KeySym keysym_for(unsigned long point) {
    if (point == '\n') {
        return XK_Return;
    }
    if (point == '\t') {
        return XK_Tab;
    }
    // Latin-1 characters are their own keysyms; every other character has one derived from its code point.
    if ((point >= 0x20 && point <= 0x7E) || (point >= 0xA0 && point <= 0xFF)) {
        return KeySym(point);
    }
    return KeySym(0x01000000 | point);
}

} // namespace

X_INPUT::X_INPUT(X_SCREEN& screen, std::function<void()> settle)
    : screen_(screen), settle_(std::move(settle)) {
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(static_cast<Display*>(screen_.display()), &event_base, &error_base, &major,
                             &minor)) {
        throw std::runtime_error("the X server has no XTest extension");
    }
}

void X_INPUT::sync() {
    XSync(static_cast<Display*>(screen_.display()), False);
}

void X_INPUT::pause(int ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
        if (settle_) {
            settle_();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < deadline);
}

bool X_INPUT::until(const std::function<bool()>& condition, int timeout_ms) {
    return settle_until(settle_, condition, timeout_ms);
}

void X_INPUT::move(unsigned long window, int x, int y) {
    auto* display = static_cast<Display*>(screen_.display());
    int root_x = 0, root_y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &root_x, &root_y, &child);
    move_on_root(root_x, root_y);
}

void X_INPUT::move_on_root(int root_x, int root_y) {
    auto* display = static_cast<Display*>(screen_.display());
    XTestFakeMotionEvent(display, -1, root_x, root_y, CurrentTime);
    sync();
    // A window manager that grabs a button to focus on click freezes the pointer until it lets the click
    // through; meanwhile later pointer events wait in the server, but key presses would overtake them.
    // The pointer has arrived only once every earlier pointer event has been dealt with.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        Window root = 0, child = 0;
        int x = 0, y = 0, window_x = 0, window_y = 0;
        unsigned int mask = 0;
        XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &window_x, &window_y,
                      &mask);
        if (x == root_x && y == root_y) {
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            throw std::runtime_error("the pointer does not arrive at (" + std::to_string(root_x) + ", " +
                                     std::to_string(root_y) + ")");
        }
        pause(1);
    }
}

void X_INPUT::click(unsigned long window, int x, int y, unsigned int button) {
    auto* display = static_cast<Display*>(screen_.display());
    move(window, x, y);
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    sync();
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    sync();
    // Nudged by a pixel and back: returns once the click itself has gone through (see move_on_root).
    int root_x = 0, root_y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &root_x, &root_y, &child);
    move_on_root(root_x + 1, root_y);
    move_on_root(root_x, root_y);
}

void X_INPUT::double_click(unsigned long window, int x, int y) {
    click(window, x, y);
    click(window, x, y);
}

X_INPUT::STROKE X_INPUT::stroke_for(unsigned long keysym) {
    auto* display = static_cast<Display*>(screen_.display());
    // Asked of the server each time rather than of Xlib's copy, which a layout set by another program
    // leaves stale until this connection reads the notice of it.
    int min_keycode = 0, max_keycode = 0, per_keycode = 0;
    XDisplayKeycodes(display, &min_keycode, &max_keycode);
    KeySym* symbols =
        XGetKeyboardMapping(display, KeyCode(min_keycode), max_keycode - min_keycode + 1, &per_keycode);
    STROKE stroke{0, false};
    // Only the first two columns are certain: plain and with Shift. Anything further needs a modifier whose
    // place differs from one keyboard set-up to the next.
    for (int keycode = min_keycode; keycode <= max_keycode && stroke.keycode == 0; ++keycode) {
        const KeySym* row = symbols + std::size_t(keycode - min_keycode) * std::size_t(per_keycode);
        if (per_keycode > 0 && row[0] == keysym) {
            stroke = STROKE{unsigned(keycode), false};
        } else if (per_keycode > 1 && row[1] == keysym) {
            stroke = STROKE{unsigned(keycode), true};
        }
    }
    XFree(symbols);
    return stroke;
}

void X_INPUT::press(const STROKE& stroke) {
    auto* display = static_cast<Display*>(screen_.display());
    const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    if (stroke.shift) {
        XTestFakeKeyEvent(display, shift, True, CurrentTime);
    }
    XTestFakeKeyEvent(display, stroke.keycode, True, CurrentTime);
    XTestFakeKeyEvent(display, stroke.keycode, False, CurrentTime);
    if (stroke.shift) {
        XTestFakeKeyEvent(display, shift, False, CurrentTime);
    }
    sync();
}

void X_INPUT::key(unsigned long keysym, const std::vector<unsigned long>& modifiers) {
    auto* display = static_cast<Display*>(screen_.display());
    STROKE stroke = stroke_for(keysym);
    if (stroke.keycode == 0) {
        stroke = STROKE{XKeysymToKeycode(display, keysym), false};
    }
    if (stroke.keycode == 0) {
        throw std::invalid_argument("no key for keysym " + std::to_string(keysym));
    }
    std::vector<unsigned long> held = modifiers;
    if (stroke.shift) {
        held.push_back(XK_Shift_L);
    }
    for (const unsigned long modifier : held) {
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, modifier), True, CurrentTime);
    }
    XTestFakeKeyEvent(display, stroke.keycode, True, CurrentTime);
    XTestFakeKeyEvent(display, stroke.keycode, False, CurrentTime);
    // Let go in the reverse order, as fingers do.
    std::reverse(held.begin(), held.end());
    for (const unsigned long modifier : held) {
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, modifier), False, CurrentTime);
    }
    sync();
}

void X_INPUT::bind(const std::string& text, const std::vector<unsigned long>& keysyms) {
    auto* display = static_cast<Display*>(screen_.display());
    std::vector<unsigned long> wanted = keysyms;
    for (const unsigned long point : code_points(text)) {
        wanted.push_back(keysym_for(point));
    }
    std::vector<unsigned int> spare = spare_keycodes();
    for (const unsigned long keysym : wanted) {
        if (stroke_for(keysym).keycode != 0) {
            continue;
        }
        if (spare.empty()) {
            throw std::runtime_error("no spare key for keysym " + std::to_string(keysym));
        }
        KeySym both[2] = {keysym, keysym};
        XChangeKeyboardMapping(display, int(spare.back()), 2, both, 1);
        spare.pop_back();
    }
    sync();
}

std::vector<unsigned int> X_INPUT::spare_keycodes() {
    auto* display = static_cast<Display*>(screen_.display());
    int min_keycode = 0, max_keycode = 0, per_keycode = 0;
    XDisplayKeycodes(display, &min_keycode, &max_keycode);
    KeySym* symbols =
        XGetKeyboardMapping(display, KeyCode(min_keycode), max_keycode - min_keycode + 1, &per_keycode);
    std::vector<unsigned int> spare;
    for (int keycode = max_keycode; keycode >= min_keycode; --keycode) {
        const KeySym* row = symbols + std::size_t(keycode - min_keycode) * std::size_t(per_keycode);
        bool unused = true;
        for (int column = 0; column < per_keycode; ++column) {
            unused = unused && row[column] == NoSymbol;
        }
        if (unused) {
            spare.push_back(unsigned(keycode));
        }
    }
    XFree(symbols);
    return spare;
}

void X_INPUT::select_all_and_delete() {
    key(XK_Home);
    key(XK_End, {XK_Shift_L});
    key(XK_BackSpace);
}

void X_INPUT::type(const std::string& text) {
    auto* display = static_cast<Display*>(screen_.display());
    const std::vector<unsigned long> points = code_points(text);
    std::vector<unsigned int> spare;
    std::map<KeySym, unsigned int> borrowed;

    // Gives the spare keys back their empty mapping once the program has had time to read what they typed.
    const auto give_back = [&] {
        if (borrowed.empty()) {
            return;
        }
        pause(borrowed_key_hold_ms);
        for (const auto& [keysym, keycode] : borrowed) {
            KeySym none[2] = {NoSymbol, NoSymbol};
            XChangeKeyboardMapping(display, int(keycode), 2, none, 1);
            spare.push_back(keycode);
        }
        borrowed.clear();
        sync();
    };

    for (const unsigned long point : points) {
        const KeySym keysym = keysym_for(point);
        STROKE stroke = stroke_for(keysym);
        if (stroke.keycode == 0) {
            if (auto found = borrowed.find(keysym); found != borrowed.end()) {
                stroke = STROKE{found->second, false};
            } else {
                if (spare.empty() && borrowed.empty()) {
                    spare = spare_keycodes();
                }
                if (spare.empty()) {
                    give_back();
                }
                if (spare.empty()) {
                    throw std::runtime_error("no spare key to type U+" + std::to_string(point));
                }
                const unsigned int keycode = spare.back();
                spare.pop_back();
                // The same symbol on both levels, so that the server does not pair it with its other case.
                KeySym both[2] = {keysym, keysym};
                XChangeKeyboardMapping(display, int(keycode), 2, both, 1);
                sync();
                borrowed[keysym] = keycode;
                stroke = STROKE{keycode, false};
            }
        }
        press(stroke);
    }
    give_back();
}

void X_INPUT::request_close(unsigned long window) {
    auto* display = static_cast<Display*>(screen_.display());
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    sync();
}
