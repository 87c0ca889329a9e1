// Texts a person can paste or put into a field that toolkits like to misread: pasted from a real X selection
// with Ctrl+V, or put into a field and sent; typing them is demo_in_process_test's. Each must arrive in
// every logged-in list byte for byte, be drawn literally, and leave the window working.

#include "tests/support/chat_model.h"
#include "tests/support/demo_on_screen.h"
#include "tests/support/hostile_texts.h"
#include "wel/wel_application.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
// After Qt's headers, which Xlib's macros would break.
#include "tests/support/selection_notify.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

// Owns the CLIPBOARD selection on a connection of its own to the X server and hands its text to whoever
// asks, as another program the person copied from would. It answers from a thread of its own, since the
// window under test waits for the answer before it goes on.
class ZWISCHENABLAGE {
public:
    ZWISCHENABLAGE() : ZWISCHENABLAGE(XOpenDisplay(nullptr)) {}
    explicit ZWISCHENABLAGE(Display* display)
        : display_(display != nullptr ? display : throw std::runtime_error("no X server for the clipboard")),
          window_(XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)),
          clipboard_(XInternAtom(display, "CLIPBOARD", False)),
          targets_(XInternAtom(display, "TARGETS", False)),
          utf8_(XInternAtom(display, "UTF8_STRING", False)),
          server_([this] { bedienen(); }) {}
    ~ZWISCHENABLAGE() {
        stop_ = true;
        server_.join();
        XDestroyWindow(display_, window_);
        XCloseDisplay(display_);
    }
    ZWISCHENABLAGE(const ZWISCHENABLAGE&) = delete;
    ZWISCHENABLAGE& operator=(const ZWISCHENABLAGE&) = delete;

    // Returns once the selection is this text's.
    void kopieren(const std::string& text) {
        std::unique_lock lock(mutex_);
        text_ = text;
        owned_ = false;
        changed_.wait(lock, [this] { return owned_; });
    }

private:
    void bedienen() {
        while (!stop_) {
            {
                const std::lock_guard lock(mutex_);
                if (!owned_) {
                    XSetSelectionOwner(display_, clipboard_, window_, CurrentTime);
                    XSync(display_, False);
                    owned_ = true;
                    changed_.notify_all();
                }
            }
            pollfd connection{ConnectionNumber(display_), POLLIN, 0};
            if (XPending(display_) == 0) {
                poll(&connection, 1, 10);
            }
            XEvent event;
            while (XCheckTypedEvent(display_, SelectionRequest, &event)) {
                const std::lock_guard lock(mutex_);
                antworten(event.xselectionrequest);
            }
            XFlush(display_);
        }
    }

    void antworten(const XSelectionRequestEvent& request) {
        XEvent reply = selection_notify(request);
        if (request.target == targets_) {
            const Atom offered[] = {targets_, utf8_};
            XChangeProperty(display_, request.requestor, reply.xselection.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offered), 2);
        } else if (request.target == utf8_ || request.target == XA_STRING) {
            XChangeProperty(display_, request.requestor, reply.xselection.property, utf8_, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text_.data()), int(text_.size()));
        } else {
            reply.xselection.property = None;
        }
        XSendEvent(display_, request.requestor, False, NoEventMask, &reply);
    }

    Display* display_;
    Window window_;
    Atom clipboard_;
    Atom targets_;
    Atom utf8_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string text_;
    bool owned_ = true;
    std::atomic<bool> stop_ = false;
    std::thread server_;
};

class HostileTextTest : public ::testing::Test {
protected:
    HostileTextTest() {
        EXPECT_TRUE(shown.started()) << "the window never showed its first picture";
        f.anmelden_1_button.click();
        f.anmelden_2_button.click();
        WEL_APPLICATION::process_pending_messages();
    }

    std::string letzte_zeile(const WEL_SINGLE_SELECTION_LIST_BOX& liste) {
        return liste.i_th_text(liste.count() - 1);
    }

    // Clicks into field 1 and puts the cursor at the end of what it holds. The program takes in the
    // events in the order they come, so what is typed next lands there.
    void ins_feld() {
        input.click(f.item(), f.edit_1.x() + 20, f.edit_1.y() + 12);
        input.key(XK_End);
    }

    // Sends what field 1 holds, which must be something, and waits until the field has been emptied.
    void senden_klicken() {
        input.click(f.item(), f.senden_1_button.x() + 20, f.senden_1_button.y() + 10);
        EXPECT_TRUE(input.until([&] { return f.edit_1.text().empty(); })) << "nothing was sent";
    }

    ZWISCHENABLAGE ablage;
    DEMO_ON_SCREEN shown;
    ANWENDUNGS_FENSTER& f = shown.fenster;
    X_INPUT& input = shown.input;
};

TEST_F(HostileTextTest, ACharacterThatNoLongerFitsTheFieldIsNotTyped) {
    const std::string fast_voll(CHAT_MODEL::field_limit - 1, 'x');
    f.edit_1.set_text(fast_voll);
    ins_feld();
    // Both typed in turn: once the second has arrived, the first has been dealt with.
    input.type("ä");
    input.type("z");
    input.until([&] { return f.edit_1.text().size() == CHAT_MODEL::field_limit; });
    EXPECT_TRUE(f.edit_1.text() == fast_voll + "z") << "two bytes where one is left";
}

// A line far longer than the field shows its end; a click there puts the caret there, not where the same
// spot would be with the line's start in view, and a selection shows as one.
TEST_F(HostileTextTest, ALongLineIsEditedWhereThePersonClicks) {
    const std::string lang = repeated("x🦊", 300);
    f.edit_1.set_text(lang);
    input.click(f.item(), f.edit_1.x() + f.edit_1.width() - 6, f.edit_1.y() + f.edit_1.height() / 2);
    input.type("Z");
    ASSERT_TRUE(input.until([&] { return f.edit_1.text().size() == lang.size() + 1; }));
    EXPECT_GE(f.edit_1.text().find('Z'), lang.size() - 5 * std::string("x🦊").size()) << "typed far from the click";

    const auto inside = [&] {
        shown.until([] { return true; });
        return shown.screen.grab(f.item(), f.edit_1.x() + 2, f.edit_1.y() + 2, f.edit_1.width() - 4,
                                 f.edit_1.height() - 4);
    };
    const QColor colour = QGuiApplication::palette().color(QPalette::Highlight);
    const RGB highlight{colour.red(), colour.green(), colour.blue()};
    const X_IMAGE before = inside();
    EXPECT_EQ(before.count(0, 0, before.width(), before.height(), highlight), 0);
    input.key(XK_Home, {XK_Shift_L});
    input.pause(100);
    const X_IMAGE selected = inside();
    EXPECT_GT(selected.count(0, 0, selected.width(), selected.height(), highlight), selected.width())
        << "no selection shown";
}

TEST_F(HostileTextTest, PasteKeepsTheFirstLineAndWhatFitsTheField) {
    const std::string zehntausend_ae = repeated("ä", 20000);
    const std::size_t limit = CHAT_MODEL::field_limit;
    const struct {
        const char* name;
        std::string vorher;
        std::string kopiert;
        std::string im_feld;
    } faelle[] = {
        {"several lines", "", "erste Zeile\nzweite\r\ndritte", "erste Zeile"},
        {"CR only", "vor ", "eins\rzwei", "vor eins"},
        {"tab and markup stay", "", "@C1@b\tfett&", "@C1@b\tfett&"},
        {"longer than the field", "", std::string(limit + 5000, 'x'), std::string(limit, 'x')},
        {"longer than what is left", "abc", std::string(limit, 'y'), "abc" + std::string(limit - 3, 'y')},
        {"two-byte characters beyond the limit", "", zehntausend_ae, zehntausend_ae.substr(0, limit - 1)},
        {"two-byte characters beyond what is left", "ab", zehntausend_ae,
         "ab" + zehntausend_ae.substr(0, limit - 3)},
        {"a NUL ends the text", "", std::string("vor\0nach", 8), "vor"},
        {"a surrogate and a stray byte become U+FFFD", "", "x\xed\xa0\x80y\xffz",
         "x\uFFFD\uFFFD\uFFFDy\uFFFDz"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        f.edit_1.set_text(fall.vorher);
        ins_feld();
        ablage.kopieren(fall.kopiert);
        input.key(XK_v, {XK_Control_L});
        input.until([&] { return f.edit_1.text() == fall.im_feld; });
        const std::string im_feld = f.edit_1.text();
        EXPECT_EQ(im_feld.size(), fall.im_feld.size());
        EXPECT_TRUE(im_feld == fall.im_feld) << "field holds " << im_feld.substr(0, 80);
        senden_klicken();
        EXPECT_TRUE(letzte_zeile(f.kollege_2.liste_2()) == "1: " + fall.im_feld);
    }
}

TEST_F(HostileTextTest, EveryHostileTextSentFromAFieldArrivesExactlyAndIsDrawnLiterally) {
    const RGB markup_rot{255, 0, 0};
    for (const HOSTILE_TEXT& h : hostile_texts()) {
        SCOPED_TRACE(h.name);
        f.edit_2.set_text(h.text);
        f.senden_2_button.click();
        WEL_APPLICATION::process_pending_messages();
        const std::string erwartet = "2: " + CHAT_MODEL::single_line(h.text);
        EXPECT_TRUE(letzte_zeile(f.kollege_1.liste_1()) == erwartet);
        EXPECT_TRUE(letzte_zeile(f.kollege_2.liste_2()) == erwartet);
        EXPECT_EQ(f.kollege_3.liste_3().count(), 0);
        EXPECT_EQ(f.edit_2.text(), "");

        const X_IMAGE bild = shown.grab();
        for (const auto* liste : {&f.kollege_1.liste_1(), &f.kollege_2.liste_2()}) {
            EXPECT_EQ(bild.count(liste->x(), liste->y(), liste->width(), liste->height(), markup_rot), 0)
                << "read as markup";
        }
    }
    // Still answering: a log-out goes through as ever.
    f.abmelden_2_button.click();
    EXPECT_EQ(letzte_zeile(f.kollege_1.liste_1()), "2 verlässt chat");
    EXPECT_FALSE(f.koll_2_angemeldet());
}

} // namespace
