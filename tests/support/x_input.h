#pragma once

#include <functional>
#include <string>
#include <vector>

class X_SCREEN;

// Drives a window with real pointer and keyboard events through the XTest extension, as a person at the
// keyboard would, and asks it to close as a window manager does.
class X_INPUT {
public:
    // `settle` runs while waiting for the program to take in events; a test that shows its windows in its
    // own process passes a function that handles them there.
    explicit X_INPUT(X_SCREEN& screen, std::function<void()> settle = {});
    X_INPUT(const X_INPUT&) = delete;
    X_INPUT& operator=(const X_INPUT&) = delete;

    // Positions relative to the client area of `window`; buttons as X numbers them (2 is the middle one,
    // which pastes the primary selection, 3 the right one).
    void move(unsigned long window, int x, int y);
    void click(unsigned long window, int x, int y, unsigned int button = 1);
    void double_click(unsigned long window, int x, int y);

    // Presses and releases one key (an X keysym such as XK_Escape), with the given modifier keys held, and
    // Shift as well when the keysym is on a key's shifted level.
    void key(unsigned long keysym, const std::vector<unsigned long>& modifiers = {});
    // Selects all that the focused field holds, as a person does with Home and Shift+End, and deletes it.
    void select_all_and_delete();
    // Puts every character of `text` and every keysym that no key produces plainly or with Shift on a spare
    // key of its own for good. Done before the program starts, it spares `type` from changing the keyboard
    // while the program reads it: a program that reloads its copy of the keyboard just then misreads a key.
    void bind(const std::string& text, const std::vector<unsigned long>& keysyms = {});
    // Types UTF-8 text character by character. A character no key produces, or only with a modifier other
    // than Shift, is put on a spare key for the time it is typed.
    void type(const std::string& text);

    // The request a window manager sends when the user closes the window (WM_DELETE_WINDOW).
    void request_close(unsigned long window);

    // Waits about `ms` milliseconds, running the settle function meanwhile.
    void pause(int ms);
    // Runs the settle function until the condition holds; false if it did not within timeout_ms.
    bool until(const std::function<bool()>& condition, int timeout_ms = 5000);

private:
    struct STROKE {
        unsigned int keycode;
        bool shift;
    };

    void sync();
    void move_on_root(int root_x, int root_y);
    STROKE stroke_for(unsigned long keysym);
    void press(const STROKE& stroke);
    std::vector<unsigned int> spare_keycodes();

    X_SCREEN& screen_;
    std::function<void()> settle_;
};
