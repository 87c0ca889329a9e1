// Another program on the same X server offers what the person pastes or drops into the built program, and it
// is hostile or merely slow: far more than a field holds, handed over incrementally (INCR) under a size that
// lies or none, a transfer that stalls or trickles, older encodings of many megabytes, replies of the wrong
// form, properties and notices forged onto the program's own windows. Each time the program must come out
// unharmed (running, answering, not spinning, no giant allocation, closing cleanly) with its field holding
// valid UTF-8 cut to the field's limit at a whole character, or nothing.
//
// PLAUDERTOR_TOOL, when set, holds command words the program is run under, such as valgrind's.

#include "tests/support/chat_model.h"
#include "tests/support/demo_program.h"
#include "tests/support/hostile_texts.h"
#include "tests/support/x_input.h"
#include "tests/support/x_screen.h"
#include "window/layout.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>
// After GoogleTest's headers, which Xlib's macros would break.
#include "tests/support/selection_notify.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using CLOCK = std::chrono::steady_clock;

const std::vector<std::string> utf8_locale = {"LC_ALL", "LC_CTYPE", "LANG=C.UTF-8"};
// A character of each length in UTF-8: a text cut anywhere but between two characters shows it.
const std::string every_length = "aä€😀";

// What an owner offers for one target, and how it hands it over. The text is `head`, then `pattern` over
// and over up to `size` bytes, made only as it is read, so that an offer of a hundred megabytes costs
// nothing until then.
struct OFFER {
    std::string target = "UTF8_STRING";
    std::string head;
    std::string pattern;
    std::size_t size = 0;
    // The property's type and format, whatever was asked for.
    std::string type = target;
    int format = 8;
    // INCR: the property first names a size (or, without one, holds no item), then the chunks follow, each
    // after the requestor deleted the one before and the pause has passed; the owner falls silent for
    // good after `chunks_before_stall` of them.
    bool incremental = false;
    std::optional<std::uint32_t> named_size;
    std::size_t chunk = 0;
    int pause_ms = 0;
    std::size_t chunks_before_stall = SIZE_MAX;
    std::optional<std::string> targets_as_bytes;
    bool silent = false;

    static OFFER text(std::string pattern, std::size_t size, std::string target = "UTF8_STRING",
                      std::string head = {}) {
        OFFER offer;
        offer.target = target;
        offer.type = std::move(target);
        offer.head = std::move(head);
        offer.pattern = std::move(pattern);
        offer.size = size;
        return offer;
    }
    OFFER in_chunks(std::size_t bytes, std::optional<std::uint32_t> named = std::nullopt) const {
        OFFER offer = *this;
        offer.incremental = true;
        offer.chunk = bytes;
        offer.named_size = named;
        return offer;
    }
    OFFER pausing(int ms) const {
        OFFER offer = *this;
        offer.pause_ms = ms;
        return offer;
    }
    OFFER stalling_after(std::size_t chunks) const {
        OFFER offer = *this;
        offer.chunks_before_stall = chunks;
        return offer;
    }
    OFFER typed(std::string as, int bits) const {
        OFFER offer = *this;
        offer.type = std::move(as);
        offer.format = bits;
        return offer;
    }
    OFFER listing_targets_as(std::string bytes) const {
        OFFER offer = *this;
        offer.targets_as_bytes = std::move(bytes);
        return offer;
    }
    OFFER never_answering() const {
        OFFER offer = *this;
        offer.silent = true;
        return offer;
    }

    // The pattern is repeated by doubling what is already there: a byte at a time, megabytes take the
    // owner (in the sanitizer build) longer than the program's patience, and the test would measure itself.
    std::string bytes(std::size_t offset, std::size_t count) const {
        const std::size_t end = std::min(offset + count, size);
        std::string out;
        out.reserve(end > offset ? end - offset : 0);
        if (offset < head.size()) {
            out.append(head, offset, std::min(head.size(), end) - offset);
        }
        const std::size_t from = std::max(offset, head.size());
        if (from >= end) {
            return out;
        }
        const std::size_t start = out.size();
        const std::size_t phase = (from - head.size()) % pattern.size();
        out.append(pattern, phase, std::min(pattern.size() - phase, end - from));
        out.append(pattern, 0, std::min(phase, end - from - (out.size() - start)));
        while (out.size() - start < end - from) {
            out.append(out, start, std::min(out.size() - start, end - from - (out.size() - start)));
        }
        return out;
    }
    std::string whole() const { return bytes(0, size); }
};

// Owns CLIPBOARD, PRIMARY and the drag-and-drop selection on a connection of its own and answers requests
// from a thread of its own, as another program would: the program under test waits for the answers.
class HOSTILE_OWNER {
public:
    explicit HOSTILE_OWNER(OFFER offer)
        : offer_(std::move(offer)), display_(static_cast<Display*>(connection_.display())),
          window_(XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0)),
          target_(XInternAtom(display_, offer_.target.c_str(), False)),
          type_(XInternAtom(display_, offer_.type.c_str(), False)),
          targets_(XInternAtom(display_, "TARGETS", False)), incr_(XInternAtom(display_, "INCR", False)),
          server_([this] { serve(); }) {
        take();
    }
    ~HOSTILE_OWNER() {
        stop_ = true;
        server_.join();
        XDestroyWindow(display_, window_);
        // Errors still on their way are ignored only while the connection is open.
        XSync(display_, False);
    }
    HOSTILE_OWNER(const HOSTILE_OWNER&) = delete;
    HOSTILE_OWNER& operator=(const HOSTILE_OWNER&) = delete;

    // Takes the selections (again), and returns once they are its own: a field that selects its text
    // takes the primary selection.
    void take() {
        taking_ = true;
        while (taking_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::size_t bytes_sent() const { return sent_; }
    int requests() const { return requests_; }

private:
    struct TRANSFER {
        std::size_t offset = 0;
        std::size_t chunks = 0;
        bool done = false;
        std::optional<CLOCK::time_point> due;
    };

    void serve() {
        while (!stop_) {
            if (taking_) {
                for (const char* selection : {"CLIPBOARD", "PRIMARY", "XdndSelection"}) {
                    XSetSelectionOwner(display_, XInternAtom(display_, selection, False), window_,
                                       CurrentTime);
                }
                XSync(display_, False);
                taking_ = false;
            }
            int wait_ms = 10;
            for (const auto& [to, transfer] : transfers_) {
                if (transfer.due) {
                    const auto left =
                        std::chrono::ceil<std::chrono::milliseconds>(*transfer.due - CLOCK::now());
                    wait_ms = std::clamp(int(left.count()), 0, wait_ms);
                }
            }
            if (XPending(display_) == 0) {
                pollfd connection{ConnectionNumber(display_), POLLIN, 0};
                poll(&connection, 1, wait_ms);
            }
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == SelectionRequest) {
                    ++requests_;
                    if (!offer_.silent) {
                        answer(event.xselectionrequest);
                    }
                } else if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete) {
                    const auto found = transfers_.find({event.xproperty.window, event.xproperty.atom});
                    if (found != transfers_.end() && !found->second.done &&
                        found->second.chunks < offer_.chunks_before_stall) {
                        found->second.due = CLOCK::now() + std::chrono::milliseconds(offer_.pause_ms);
                    }
                }
            }
            for (auto& [to, transfer] : transfers_) {
                if (transfer.due && *transfer.due <= CLOCK::now()) {
                    transfer.due.reset();
                    const std::string chunk = offer_.bytes(transfer.offset, offer_.chunk);
                    write(to.first, to.second, chunk, PropModeReplace);
                    transfer.offset += chunk.size();
                    transfer.done = chunk.empty();
                    ++transfer.chunks;
                }
            }
            XFlush(display_);
        }
    }

    void write(Window to, Atom property, const std::string& bytes, int mode) {
        XChangeProperty(display_, to, property, type_, offer_.format, mode,
                        reinterpret_cast<const unsigned char*>(bytes.data()),
                        int(bytes.size() * 8) / offer_.format);
        sent_ += bytes.size();
    }

    void answer(const XSelectionRequestEvent& request) {
        XEvent reply = selection_notify(request);
        const Window to = request.requestor;
        const Atom property = reply.xselection.property;
        if (request.target == targets_ && offer_.targets_as_bytes) {
            XChangeProperty(display_, to, property, XA_ATOM, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offer_.targets_as_bytes->data()),
                            int(offer_.targets_as_bytes->size()));
        } else if (request.target == targets_) {
            const Atom offered[] = {targets_, target_};
            XChangeProperty(display_, to, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offered), 2);
        } else if (request.target != target_) {
            reply.xselection.property = None;
        } else if (offer_.incremental) {
            XSelectInput(display_, to, PropertyChangeMask);
            const long named = offer_.named_size.value_or(0);
            XChangeProperty(display_, to, property, incr_, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&named), offer_.named_size ? 1 : 0);
            transfers_[{to, property}] = TRANSFER{};
        } else {
            // More than the largest request carries is appended in pieces of that size; the server copies
            // the whole property each time.
            const long words = std::max(XExtendedMaxRequestSize(display_), XMaxRequestSize(display_));
            const auto piece = std::size_t(words) * 4 - 64;
            for (std::size_t offset = 0; offset == 0 || offset < offer_.size; offset += piece) {
                write(to, property, offer_.bytes(offset, piece),
                      offset == 0 ? PropModeReplace : PropModeAppend);
            }
        }
        XSendEvent(display_, to, False, NoEventMask, &reply);
    }

    OFFER offer_;
    // A connection of the test's, whose errors are ignored: the program may destroy its windows at any time.
    X_SCREEN connection_;
    Display* display_;
    Window window_;
    Atom target_, type_, targets_, incr_;
    std::map<std::pair<Window, Atom>, TRANSFER> transfers_;
    std::atomic<std::size_t> sent_ = 0;
    std::atomic<int> requests_ = 0;
    std::atomic<bool> taking_ = false;
    std::atomic<bool> stop_ = false;
    std::thread server_;
};

// The program's processor time so far in clock ticks, all its threads together (utime + stime).
long cpu_ticks(int pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The fields after the program's name, which may hold anything up to its last ')', begin with the
    // third; utime and stime are the 14th and the 15th.
    std::istringstream fields(stat.substr(stat.rfind(')') + 1));
    std::string field;
    long ticks = 0;
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        ticks += number >= 14 ? std::stol(field) : 0;
    }
    return ticks;
}

// A line of /proc/PID/status in KiB: VmPeak, the most address space the program ever reserved, or VmHWM,
// the most memory it ever had in use.
long status_kib(int pid, const std::string& name) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(file, line);) {
        if (line.rfind(name + ":", 0) == 0) {
            return std::stol(line.substr(name.size() + 1));
        }
    }
    return -1;
}

bool valid_utf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80         ? 1
                                   : lead >> 5 == 0x6  ? 2
                                   : lead >> 4 == 0xE  ? 3
                                   : lead >> 3 == 0x1E ? 4
                                                       : 0;
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

std::vector<std::string> words(const char* text) {
    std::vector<std::string> all;
    std::istringstream in(text != nullptr ? text : "");
    for (std::string word; in >> word;) {
        all.push_back(word);
    }
    return all;
}

class HostileSelectionTest : public ::testing::Test {
protected:
    enum class WAY { ctrl_v, shift_insert, middle_click };

    void SetUp() override { start(); }
    void TearDown() override { close_cleanly(); }

    void start() {
        program.emplace(screen, PLAUDERTOR_BINARY, SCALED{}, utf8_locale, tool);
        ASSERT_NE(program->window(), 0u) << "the window never appeared";
        ASSERT_TRUE(program->wait_for_start_picture());
        peak_at_start = status_kib(pid(), "VmPeak");
        used_at_start = status_kib(pid(), "VmHWM");
    }

    // Whatever was done to it, the program reserved no giant memory, and closes as ever, without a word
    // (and, under valgrind, without an error found).
    void close_cleanly() {
        if (!program || program->window() == 0) {
            return;
        }
        ASSERT_TRUE(program->process().running())
            << "the program ended: " << program->process().error_output();
        if (tool.empty()) {
            EXPECT_LT(status_kib(pid(), "VmPeak") - peak_at_start, 256 * 1024) << "KiB more address space";
        }
        input.request_close(program->window());
        EXPECT_EQ(program->process().wait_for_exit(tool.empty() ? 10000 : 60000), 0);
        EXPECT_EQ(program->process().error_output(), "");
    }

    Display* display() { return static_cast<Display*>(screen.display()); }
    int pid() { return program->process().pid(); }
    const LAYOUT_ZEILE& field() { return LAYOUT[finde_zeile("edit_1")]; }

    // Empties field 1 and pastes what the owner offers into it. Returns at once: the program may still be
    // reading.
    void paste(HOSTILE_OWNER& owner, WAY way = WAY::ctrl_v) {
        program->click(input, "edit_1");
        input.select_all_and_delete();
        owner.take();
        switch (way) {
        case WAY::ctrl_v:
            input.key(XK_v, {XK_Control_L});
            break;
        case WAY::shift_insert:
            input.key(XK_Insert, {XK_Shift_L});
            break;
        case WAY::middle_click:
            input.click(program->window(), field().x + 20, field().y + 12, 2);
            break;
        }
    }

    // Whether the program has come back to its event loop and painted within the time.
    bool answers(int timeout_ms = 15000) { return program->round_trip(timeout_ms); }

    // Field 1's whole text, as another program gets it by copy and paste: empty when the field is.
    std::string field_text() {
        const Atom clipboard = XInternAtom(display(), "CLIPBOARD", False);
        XSetSelectionOwner(display(), clipboard, mine, CurrentTime);
        XSync(display(), False);
        program->click(input, "edit_1");
        input.key(XK_a, {XK_Control_L});
        input.key(XK_c, {XK_Control_L});
        // Once the program has painted after the keys it has taken them in; an empty field copies nothing.
        if (!answers() || XGetSelectionOwner(display(), clipboard) == mine) {
            return {};
        }
        const Atom property = XInternAtom(display(), "PLAUDERTOR_TEST_FIELD", False);
        XConvertSelection(display(), clipboard, XInternAtom(display(), "UTF8_STRING", False), property, mine,
                          CurrentTime);
        XEvent event{};
        if (!input.until(
                [&] { return XCheckTypedWindowEvent(display(), mine, SelectionNotify, &event) != 0; },
                10000) ||
            event.xselection.property == None) {
            ADD_FAILURE() << "the program did not hand over its field";
            return {};
        }
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* value = nullptr;
        std::string text;
        if (XGetWindowProperty(display(), mine, property, 0, 1 << 20, True, AnyPropertyType, &type, &format,
                               &count, &after, &value) == Success &&
            value != nullptr) {
            text.assign(reinterpret_cast<const char*>(value), count);
            XFree(value);
        }
        return text;
    }

    // What a field shows of a text pasted into it when empty.
    static std::string kept_of(const OFFER& offer) {
        return CHAT_MODEL::single_line(offer.bytes(0, CHAT_MODEL::field_limit + 4));
    }

    // The windows of the program's connection to the X server: its main window and those Qt and the layer
    // keep out of sight, all children of the root window with identifiers from the program's range.
    std::vector<Window> program_windows() {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        const Window range = xcb_get_setup(connection)->resource_id_mask;
        xcb_disconnect(connection);
        std::vector<Window> windows;
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        XQueryTree(display(), screen.root(), &root, &parent, &children, &count);
        for (unsigned int i = 0; i < count; ++i) {
            if ((children[i] & ~range) == (program->window() & ~range)) {
                windows.push_back(children[i]);
            }
        }
        XFree(children);
        return windows;
    }

    // What a drag-and-drop source sends when the person lets go of a text over field 1; the text is then
    // fetched from the owner of the drag-and-drop selection. Any client can send this.
    void drop_on_field(HOSTILE_OWNER& owner) {
        owner.take();
        program->click(input, "edit_1");
        input.select_all_and_delete();
        // Qt hands a drop on at once, but keys only in their turn: the keys are taken in first.
        ASSERT_TRUE(answers());
        Display* d = display();
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(d, program->window(), screen.root(), field().x + 20, field().y + 12, &x, &y,
                              &child);
        const auto send = [&](const char* message, long second, long third, long fourth, long fifth) {
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = program->window();
            event.xclient.message_type = XInternAtom(d, message, False);
            event.xclient.format = 32;
            event.xclient.data.l[0] = long(mine);
            event.xclient.data.l[1] = second;
            event.xclient.data.l[2] = third;
            event.xclient.data.l[3] = fourth;
            event.xclient.data.l[4] = fifth;
            XSendEvent(d, program->window(), False, NoEventMask, &event);
            XSync(d, False);
        };
        send("XdndEnter", 5L << 24, long(XInternAtom(d, "UTF8_STRING", False)), long(XA_STRING), 0);
        send("XdndPosition", 0, long(x) << 16 | y, CurrentTime,
             long(XInternAtom(d, "XdndActionCopy", False)));
        ASSERT_TRUE(answers());
        send("XdndDrop", 0, CurrentTime, 0, 0);
    }

    const std::vector<std::string> tool = words(std::getenv("PLAUDERTOR_TOOL"));
    X_SCREEN screen;
    X_INPUT input{screen};
    std::optional<DEMO_PROGRAM> program;
    const Window mine = XCreateSimpleWindow(display(), screen.root(), 0, 0, 1, 1, 0, 0, 0);
    long peak_at_start = 0;
    long used_at_start = 0;
};

TEST_F(HostileSelectionTest, AMegabytePastedIncrementallyArrivesEveryTime) {
    const OFFER megabyte = OFFER::text(every_length, 1 << 20);
    const struct {
        const char* name;
        OFFER offer;
        WAY way;
    } cases[] = {
        {"4 KiB chunks, Ctrl+V", megabyte.in_chunks(4096), WAY::ctrl_v},
        {"64 KiB chunks, middle click", megabyte.in_chunks(65536), WAY::middle_click},
        {"256 KiB chunks, Shift+Insert", megabyte.in_chunks(262144), WAY::shift_insert},
        {"100-byte chunks, Ctrl+V", megabyte.in_chunks(100), WAY::ctrl_v},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HOSTILE_OWNER owner(c.offer);
        paste(owner, c.way);
        ASSERT_TRUE(answers());
        const std::string kept = field_text();
        EXPECT_EQ(kept.size(), CHAT_MODEL::field_limit - 1);
        EXPECT_TRUE(kept == kept_of(c.offer)) << "the field begins with " << kept.substr(0, 40);
    }
}

// However much is offered, the program reads what the field can keep and leaves the rest.
TEST_F(HostileSelectionTest, AVeryLargePasteLeavesAValidStartInTheField) {
    const OFFER hundred_megabytes = OFFER::text(every_length, 100 << 20);
    const struct {
        const char* name;
        OFFER offer;
    } cases[] = {
        {"100 MB in 1 MB chunks, its size named", hundred_megabytes.in_chunks(1 << 20, 100 << 20)},
        {"100 MB in 64 KiB chunks, no size named", hundred_megabytes.in_chunks(65536)},
        {"8 MB at once", OFFER::text(every_length, 8 << 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t sent = 0;
        {
            HOSTILE_OWNER owner(c.offer);
            paste(owner);
            ASSERT_TRUE(answers());
            sent = owner.bytes_sent();
        }
        const std::string kept = field_text();
        EXPECT_TRUE(valid_utf8(kept));
        EXPECT_TRUE(kept == kept_of(c.offer)) << "the field holds " << kept.size() << " bytes";
        if (c.offer.incremental) {
            EXPECT_LE(sent, 2u << 20) << "bytes handed over";
        }
        EXPECT_LT(status_kib(pid(), "VmHWM") - used_at_start, 64 * 1024) << "KiB more in use";
    }
}

// The program waits for a stalled owner without using the processor, and gives it up after a few seconds;
// the next paste arrives as ever.
TEST_F(HostileSelectionTest, AStalledOrTricklingOwnerCostsNoProcessorTimeAndIsGivenUp) {
    const OFFER text = OFFER::text(every_length, 5000);
    const struct {
        const char* name;
        OFFER offer;
    } cases[] = {
        {"never answers", text.never_answering()},
        {"announces chunks and sends none", text.in_chunks(1000).stalling_after(0)},
        {"sends a byte every half second", OFFER::text("x", 1 << 30).in_chunks(1).pausing(500)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            HOSTILE_OWNER owner(c.offer);
            paste(owner);
            const long before = cpu_ticks(pid());
            const auto start = CLOCK::now();
            ASSERT_TRUE(answers(20000)) << "not given up";
            const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(CLOCK::now() - start);
            if (tool.empty()) {
                EXPECT_LE(cpu_ticks(pid()) - before, 25)
                    << "clock ticks while waiting " << waited.count() << " ms";
            }
            EXPECT_LT(waited, std::chrono::seconds(10));
        }
        EXPECT_EQ(field_text(), "");
        HOSTILE_OWNER honest(text);
        paste(honest);
        ASSERT_TRUE(answers());
        EXPECT_TRUE(field_text() == text.whole()) << "the next paste did not arrive";
    }
}

// An incremental transfer begins with a size, which the owner may make up: nothing is reserved for it.
TEST_F(HostileSelectionTest, SizesAnOwnerNamesAreNotBelieved) {
    const OFFER text = OFFER::text(every_length, 5000);
    for (const std::uint32_t named : {0xFFFFFFFFu, 0x7FFFFFFEu, 0x40000000u, 10u, 0u}) {
        SCOPED_TRACE(named);
        HOSTILE_OWNER owner(text.in_chunks(1000, named));
        paste(owner);
        ASSERT_TRUE(answers());
        EXPECT_TRUE(field_text() == text.whole());
        EXPECT_LT(status_kib(pid(), "VmPeak") - peak_at_start, 256 * 1024) << "KiB more address space";
    }
}

// Any client may write properties onto the program's windows and send it selection notices that answer
// nothing it asked: the program goes on as before, and its next paste is not what was planted.
TEST_F(HostileSelectionTest, PropertiesAndNoticesForgedOntoTheProgramsWindowsAreIgnored) {
    const OFFER text = OFFER::text("abc", 3);
    {
        // A first paste, so that every window a paste needs exists.
        HOSTILE_OWNER owner(text);
        paste(owner);
        ASSERT_TRUE(answers());
    }
    Display* d = display();
    const std::vector<Window> windows = program_windows();
    ASSERT_GE(windows.size(), 2u);
    for (const Window window : windows) {
        for (const char* name :
             {"_PLAUDERTOR_SELECTION", "_QT_SELECTION", "CLIPBOARD", "PRIMARY", "XdndSelection"}) {
            const Atom property = XInternAtom(d, name, False);
            for (const long named : {0xFFFFFFFFL, 0x7FFFFFFEL}) {
                XChangeProperty(d, window, property, XInternAtom(d, "INCR", False), 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(&named), 1);
                XEvent notice{};
                notice.xselection.type = SelectionNotify;
                notice.xselection.requestor = window;
                notice.xselection.selection = XInternAtom(d, "CLIPBOARD", False);
                notice.xselection.target = XInternAtom(d, "UTF8_STRING", False);
                notice.xselection.property = property;
                notice.xselection.time = CurrentTime;
                XSendEvent(d, window, False, NoEventMask, &notice);
            }
        }
    }
    XSync(d, False);
    ASSERT_TRUE(answers());
    HOSTILE_OWNER owner(OFFER::text("xyz", 3));
    paste(owner);
    ASSERT_TRUE(answers());
    EXPECT_EQ(field_text(), "xyz");
}

// A drop from another program is fetched as a paste is, and any client can send the messages of one.
TEST_F(HostileSelectionTest, ADropFromAnotherProgramIsReadAsAPasteIs) {
    const OFFER hundred_megabytes = OFFER::text(every_length, 100 << 20).in_chunks(1 << 20, 100 << 20);
    {
        HOSTILE_OWNER owner(hundred_megabytes);
        drop_on_field(owner);
        ASSERT_TRUE(answers());
    }
    const std::string kept = field_text();
    EXPECT_TRUE(kept == kept_of(hundred_megabytes))
        << "the field holds " << kept.size() << " bytes, beginning with " << kept.substr(0, 40);
    {
        HOSTILE_OWNER owner(OFFER::text("x", 5000).in_chunks(1000, 0x7FFFFFFEu).stalling_after(0));
        drop_on_field(owner);
        ASSERT_TRUE(answers(20000)) << "not given up";
    }
    EXPECT_EQ(field_text(), "");
}

TEST_F(HostileSelectionTest, OlderEncodingsOfEightMegabytesArriveAsTheCharactersShown) {
    constexpr std::size_t eight_megabytes = 8 << 20;
    const OFFER latin2 = OFFER::text("\xb9", eight_megabytes, "COMPOUND_TEXT", "\x1b-B");
    const struct {
        const char* name;
        OFFER offer;
        std::string shown;
    } cases[] = {
        {"Latin-2 COMPOUND_TEXT", latin2, repeated("š", 16383)},
        {"Latin-2 COMPOUND_TEXT in chunks", latin2.in_chunks(100000), repeated("š", 16383)},
        {"Latin-1 STRING", OFFER::text("\xe4", eight_megabytes, "STRING"), repeated("ä", 16383)},
        {"COMPOUND_TEXT switching sets before every character",
         OFFER::text("\x1b-B\xb9\x1b(Ba", eight_megabytes, "COMPOUND_TEXT"), repeated("ša", 10922)},
        {"COMPOUND_TEXT switching sets without end",
         OFFER::text("\x1b(B", eight_megabytes, "COMPOUND_TEXT", "\x1b-B\xb9\xb9"), "šš"},
    };
    {
        // The first large text in an older encoding has Xlib load its converters and the allocator (in the
        // sanitizer build) set up its larger blocks, which takes what it takes once.
        HOSTILE_OWNER owner(OFFER::text("\xb9", 1 << 20, "COMPOUND_TEXT", "\x1b-B"));
        paste(owner);
        ASSERT_TRUE(answers());
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HOSTILE_OWNER owner(c.offer);
        paste(owner);
        const long before = cpu_ticks(pid());
        ASSERT_TRUE(answers());
        if (tool.empty()) {
            EXPECT_LE(cpu_ticks(pid()) - before, 50) << "clock ticks to take it in";
        }
        const std::string kept = field_text();
        EXPECT_TRUE(kept == c.shown) << "the field begins with " << kept.substr(0, 40);
    }
}

// Replies of another form than asked for, and a property of another length than the protocol has, are
// not read past their ends (PLAUDERTOR_TOOL runs this under valgrind's memcheck): text of no text's form
// is not taken, and a list of targets that is none is no reason not to ask for text.
TEST_F(HostileSelectionTest, RepliesAndPropertiesOfTheWrongFormAreNotTrusted) {
    const OFFER text = OFFER::text(every_length, 100);
    const struct {
        const char* name;
        OFFER offer;
        std::string kept;
    } cases[] = {
        {"TARGETS of one 8-bit item", text.listing_targets_as("\x04"), text.whole()},
        {"TARGETS of five 8-bit items", text.listing_targets_as(std::string("\x04\x1f\x00\x00\x05", 5)),
         text.whole()},
        {"TARGETS of seven 8-bit items", text.listing_targets_as(std::string(7, '\xff')), text.whole()},
        {"text as 32-bit items", text.typed("UTF8_STRING", 32), ""},
        {"text as 16-bit items in chunks", text.typed("UTF8_STRING", 16).in_chunks(20), ""},
        {"text of the type INTEGER", text.typed("INTEGER", 8), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HOSTILE_OWNER owner(c.offer);
        paste(owner);
        ASSERT_TRUE(answers());
        EXPECT_TRUE(field_text() == c.kept);
    }

    // The work area is a desktop's four numbers; here it is one, set while the program runs and when it
    // starts.
    Display* d = display();
    const Atom work_area = XInternAtom(d, "_NET_WORKAREA", False);
    for (const long one : {0L, 640L}) {
        XChangeProperty(d, screen.root(), work_area, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&one), 1);
        XSync(d, False);
        ASSERT_TRUE(answers());
    }
    close_cleanly();
    start();
    XDeleteProperty(d, screen.root(), work_area);
    program->click(input, "anmelden_1_button");
    EXPECT_TRUE(answers());
}

// The field's menu shows whether there is something to paste without reading it; Paste in it reads it as
// every other way of pasting does.
TEST_F(HostileSelectionTest, TheFieldsMenuReadsNothingUntilPasteIsChosen) {
    HOSTILE_OWNER owner(OFFER::text(every_length, 100 << 20).in_chunks(1 << 20, 0x7FFFFFFEu));
    program->click(input, "edit_1");
    input.select_all_and_delete();
    owner.take();
    input.click(program->window(), field().x + 20, field().y + 12, 3);
    ASSERT_TRUE(answers());
    EXPECT_EQ(owner.requests(), 0) << "the owner was asked as the menu opened";
    input.key(XK_p);
    ASSERT_TRUE(answers());
    EXPECT_TRUE(field_text() == kept_of(OFFER::text(every_length, 100 << 20)));
}

} // namespace
