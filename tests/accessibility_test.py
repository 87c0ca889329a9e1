#!/usr/bin/python3
"""The built program as a screen reader reads and drives it: through AT-SPI, with the same library Orca and
dogtail read with.

Run on buses of its own with accessibility switched on as a desktop does for a screen reader, and on a
display: on X11 under a window manager (so that the window gets the focus a person's click would give it),
or with --wayland under a Wayland compositor, where a screen reader's interface is the only way to drive the
program at all:

    scripts/with-xvfb --wm scripts/with-accessibility-bus tests/accessibility_test.py build/plaudertor
    scripts/with-weston scripts/with-accessibility-bus tests/accessibility_test.py --wayland build/plaudertor

The system's Python is named outright: the Atspi bindings are Debian packages (gir1.2-atspi-2.0,
python3-gi), which another Python on PATH does not see.
"""

import os
import re
import subprocess
import sys
import tempfile
import time
import unittest
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# tests/accessibility_test.py [--wayland] BINARY [unittest's arguments, such as the name of one test]
WAYLAND = "--wayland" in sys.argv[1:]
BINARY, *UNITTEST_ARGUMENTS = [arg for arg in sys.argv[1:] if arg != "--wayland"]
LAYOUT_HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window", "layout.h")
TITLE = "Demonstration: Plaudertor (Mediator)"
# Where the window draws the status panel's white box, in its client area.
PANEL = (290, 15, 120, 95)


def layout():
    """The window's items as the program lays them out: name -> (text, x, y, width, height)."""
    with open(LAYOUT_HEADER, encoding="utf-8") as header:
        rows = re.findall(r'LAYOUT_ZEILE\{"(\w+)",\s*"([^"]*)",\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)\}', header.read())
    return {name: (text, int(x), int(y), int(w), int(h)) for name, text, x, y, w, h in rows}


def pump(seconds=0.0):
    """Lets the bus deliver what it has (events, and the registry's news of programs) for a while."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.005)


def wait_until(condition, what, timeout=10.0):
    """Waits on what the test expects to see, never for a fixed time."""
    deadline = time.monotonic() + timeout
    while True:
        pump()
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise AssertionError(f"not within {timeout} s: {what}")
        time.sleep(0.01)


def children(node):
    return [node.get_child_at_index(i) for i in range(node.get_child_count())]


def states(node):
    return {state.value_nick for state in node.get_state_set().get_states()}


def text_of(node):
    return Atspi.Text.get_text(node, 0, -1)


def place(node, frame):
    """Where the node reports itself, in the client area of the window `frame`. Read on the screen and taken
    relative to the frame: Qt 6.4 reports places relative to the window with their width and height grown by
    the window's own place on the screen."""
    extents = node.get_extents(Atspi.CoordType.SCREEN)
    origin = frame.get_extents(Atspi.CoordType.SCREEN)
    return (extents.x - origin.x, extents.y - origin.y, extents.width, extents.height)


class Events:
    """Every event of the kinds a screen reader listens to, as they arrive."""

    KINDS = ["object:children-changed", "focus:", "object:state-changed:focused", "object:state-changed:selected"]

    def __init__(self):
        self.seen = []
        self._listener = Atspi.EventListener.new(self._heard)
        for kind in self.KINDS:
            self._listener.register(kind)

    def _heard(self, event):
        data = event.any_data
        try:
            data = data.get_name() if isinstance(data, Atspi.Accessible) else data
        except GLib.Error:
            # A program that has ended since cannot be asked any more.
            data = None
        self.seen.append((event.type, event.source, event.detail1, data))

    def close(self):
        for kind in self.KINDS:
            self._listener.deregister(kind)

    def find(self, kind, source, detail=None, child=None):
        for seen_kind, seen_source, seen_detail, seen_child in self.seen:
            if (seen_kind.startswith(kind) and seen_source == source and (detail is None or seen_detail == detail)
                    and (child is None or seen_child == child)):
                return True
        return False


class Program:
    """The built program, started as a desktop starts it, and found on the accessibility bus by its process."""

    def __init__(self, env=None):
        self.process = subprocess.Popen([BINARY], env=env, stderr=subprocess.PIPE)
        try:
            self.app = wait_until(self._on_bus, "the program on the accessibility bus")
            # Read every property afresh: what changed must show as it is now, not as a cache remembers it.
            self.app.set_cache_mask(Atspi.Cache.NONE)
            self.frame = wait_until(
                lambda: next((c for c in children(self.app) if c.get_role_name() == "frame"), None),
                "the program's frame")
            wait_until(lambda: "showing" in states(self.frame), "the frame on screen")
        except BaseException:
            self.process.kill()
            self.process.communicate()
            raise
        self.groups = {}
        for node in children(self.frame):
            if node.get_role_name() == "panel":
                self.groups[node.get_name()] = node

    def _on_bus(self):
        if self.process.poll() is not None:
            raise AssertionError(f"the program ended with {self.process.returncode}: {self.process.stderr.read()!r}")
        desktop = Atspi.get_desktop(0)
        return next((app for app in children(desktop) if app is not None and app.get_process_id() == self.process.pid),
                    None)

    def colleague(self, number):
        """A colleague's five controls, by kind."""
        group = self.groups[f"Kollege {number}"]
        controls = {}
        for node in children(group):
            role = node.get_role_name()
            if role == "push button":
                controls[node.get_name().lower()] = node
            else:
                controls[role] = node
        return controls

    def press(self, number, caption):
        button = self.colleague(number)[caption.lower()]
        with warnings.catch_warnings():
            # Deprecated in favour of a name this version's bindings do not offer yet.
            warnings.simplefilter("ignore", DeprecationWarning)
            actions = [Atspi.Action.get_action_name(button, i) for i in range(Atspi.Action.get_n_actions(button))]
        Atspi.Action.do_action(button, actions.index("Press"))

    def lines(self, number):
        return [item.get_name() for item in children(self.colleague(number)["list"])]

    def panel(self):
        """The texts the window drew on its client area itself, in the order drawn."""
        return [text_of(node) for node in children(self.frame)
                if node.get_role_name() == "label" and is_inside(place(node, self.frame), PANEL)]

    def close(self):
        self.process.terminate()
        _, error = self.process.communicate(timeout=10)
        return error.decode()


def is_inside(inner, outer):
    return (inner[0] >= outer[0] and inner[1] >= outer[1] and inner[0] + inner[2] <= outer[0] + outer[2]
            and inner[1] + inner[3] <= outer[1] + outer[3])


class AccessibilityTest(unittest.TestCase):
    def setUp(self):
        self.events = Events()
        self.program = Program()
        self.layout = layout()

    def tearDown(self):
        self.events.close()
        if self.program.process.poll() is None:
            self.assertEqual(self.program.close(), "")

    def test_window_reads_as_a_frame_with_every_control_grouped_and_in_its_place(self):
        program = self.program
        self.assertEqual(program.app.get_name(), "plaudertor")
        self.assertEqual(program.frame.get_name(), TITLE)
        self.assertIn("showing", states(program.frame))

        frame = program.frame
        labels = {node.get_name(): place(node, frame) for node in children(program.frame) if node.get_role_name() == "label"}
        for name in ("kurze_beschreibung", "kurze_anleitung"):
            text, *where = self.layout[name]
            self.assertEqual(labels.get(text), tuple(where), name)

        self.assertEqual(sorted(program.groups), ["Kollege 1", "Kollege 2", "Kollege 3"])
        for number in (1, 2, 3):
            with self.subTest(colleague=number):
                self.assertEqual(place(program.groups[f"Kollege {number}"], frame), self.layout[f"rahmen_{number}"][1:])
                controls = program.colleague(number)
                self.assertEqual(len(children(program.groups[f"Kollege {number}"])), 5)
                for caption, item in (("anmelden", "anmelden"), ("abmelden", "abmelden"), ("senden", "senden")):
                    text, *where = self.layout[f"{item}_{number}_button"]
                    self.assertEqual(controls[caption].get_name(), text)
                    self.assertEqual(place(controls[caption], frame), tuple(where), caption)
                text, *where = self.layout[f"edit_{number}"]
                field = controls["text"]
                self.assertIn("editable", states(field))
                self.assertEqual(text_of(field), text)
                self.assertEqual(place(field, frame), tuple(where))
                # The list keeps whole lines: its height is trimmed to them, never grown.
                _, x, y, width, height = self.layout[f"kollege_{number}"]
                listed = place(controls["list"], frame)
                self.assertEqual(listed[:3], (x, y, width))
                self.assertTrue(height / 2 < listed[3] <= height, listed)
                self.assertEqual(program.lines(number), [])

        self.assertEqual(program.panel(), ["Plaudertor"])

    def test_a_chat_held_through_the_screen_readers_interface_reads_back_as_shown(self):
        program, events = self.program, self.events
        first = program.colleague(1)

        program.press(1, "Anmelden")
        wait_until(lambda: program.panel() == ["Plaudertor", "1 angemeldet"], "colleague 1 in the panel")
        wait_until(lambda: program.lines(1) == ["1 neu im chat"], "the newcomer's line")
        wait_until(lambda: events.find("object:children-changed:add", first["list"], child="1 neu im chat"),
                   "the list telling of its new line")
        wait_until(lambda: events.find("object:children-changed:add", program.frame, child="1 angemeldet"),
                   "the window telling of the panel's new text")

        # What a screen reader types in: only the first line, as for any text that reaches the field.
        self.assertTrue(Atspi.EditableText.set_text_contents(first["text"], "Grüße 🦊 שלום\nzweite Zeile"))
        wait_until(lambda: text_of(first["text"]) == "Grüße 🦊 שלום", "the field's first line")
        program.press(1, "Senden")
        wait_until(lambda: program.lines(1) == ["1 neu im chat", "1: Grüße 🦊 שלום"], "the sent line")
        wait_until(lambda: text_of(first["text"]) == "", "the field emptied")

        program.press(2, "Anmelden")
        wait_until(lambda: program.lines(2) == ["2 neu im chat"], "colleague 2 in")
        second = program.colleague(2)
        Atspi.EditableText.insert_text(second["text"], 0, "Hallo", len("Hallo"))
        wait_until(lambda: text_of(second["text"]) == "Hallo...", "the inserted text")
        program.press(2, "Senden")
        program.press(1, "Abmelden")
        wait_until(lambda: program.lines(2) == ["2 neu im chat", "2: Hallo...", "1 verlässt chat"], "colleague 2's list")
        self.assertEqual(program.lines(1),
                         ["1 neu im chat", "1: Grüße 🦊 שלום", "2 neu im chat", "2: Hallo...", "1 verlässt chat"])
        self.assertEqual(program.lines(3), [])
        wait_until(lambda: program.panel() == ["Plaudertor", "2 angemeldet"], "the panel after colleague 1 left")

        # Each line sits where it shows, one under the other inside its list.
        listed = place(first["list"], program.frame)
        items = [place(item, program.frame) for item in children(first["list"])]
        for index, item in enumerate(items):
            self.assertTrue(is_inside(item, listed), (index, item, listed))
            self.assertEqual(item[1], items[0][1] + index * items[0][3])

    def test_runs_as_a_wayland_client(self):
        if not WAYLAND:
            self.skipTest("runs on X11 here")
        self.assertNotIn("DISPLAY", os.environ)
        with open(f"/proc/{self.program.process.pid}/maps", encoding="utf-8") as maps:
            loaded = maps.read()
        self.assertIn("libQt6WaylandClient", loaded)
        self.assertNotIn("libQt6XcbQpa", loaded)
        frame = self.program.frame.get_extents(Atspi.CoordType.SCREEN)
        self.assertGreater(frame.width * frame.height, 0)

    def test_focus_and_selection_are_told(self):
        if WAYLAND:
            self.skipTest("a compositor without a seat gives no window the focus")
        program, events = self.program, self.events
        wait_until(lambda: "active" in states(program.frame), "the window manager activating the window")
        first = program.colleague(1)

        self.assertTrue(Atspi.Component.grab_focus(first["text"]))
        wait_until(lambda: events.find("focus:", first["text"]), "the focus event of the field")
        self.assertIn("focused", states(first["text"]))

        program.press(1, "Anmelden")
        program.press(1, "Senden")
        wait_until(lambda: len(program.lines(1)) == 2, "two lines")
        # A person's click on the second line: the line is selected, and the focus follows it.
        line = children(first["list"])[1]
        where = line.get_extents(Atspi.CoordType.SCREEN)
        Atspi.generate_mouse_event(where.x + where.width // 2, where.y + where.height // 2, "b1c")
        line = wait_until(lambda: next((item for item in children(first["list"]) if "selected" in states(item)), None),
                          "a selected line")
        self.assertEqual(line.get_name(), "1: hier schreiben")
        wait_until(lambda: events.find("object:state-changed:selected", line, detail=1), "the selection event")
        wait_until(lambda: events.find("focus:", line), "the focus moving to the line")
        self.assertIn("focused", states(line))

    def test_the_panel_reads_as_drawn_while_the_window_is_minimised(self):
        if WAYLAND:
            self.skipTest("the headless compositor minimises no window on request")
        program = self.program
        window = wait_until(lambda: xdotool("search", "--onlyvisible", "--classname", "plaudertor"), "the window")
        xdotool("windowminimize", "--sync", window)
        # Nothing is painted while the window is not on screen; what the window drew changed all the same.
        program.press(1, "Anmelden")
        wait_until(lambda: program.lines(1) == ["1 neu im chat"], "the newcomer's line")
        self.assertEqual(program.panel(), ["Plaudertor", "1 angemeldet"])

    def test_closed_by_the_window_manager_it_ends_cleanly(self):
        if WAYLAND:
            self.skipTest("the headless compositor closes no window on request")
        program = self.program
        program.press(1, "Anmelden")
        wait_until(lambda: program.lines(1) == ["1 neu im chat"], "the newcomer's line")
        close_by_window_manager()
        _, error = program.process.communicate(timeout=10)
        self.assertEqual((program.process.returncode, error.decode()), (0, ""))


class WithoutSessionBusTest(unittest.TestCase):
    """A person may start the program where no session bus runs: it starts as before, quietly, and leaves no
    bus of its own behind."""

    def test_starts_quietly_and_leaves_no_bus_behind(self):
        if WAYLAND:
            self.skipTest("the check reads the X display's windows")
        env = dict(os.environ)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        display = os.environ["DISPLAY"]
        before = bus_processes(display)
        with tempfile.TemporaryDirectory() as runtime:
            env["XDG_RUNTIME_DIR"] = runtime
            process = subprocess.Popen([BINARY], env=env, stderr=subprocess.PIPE)
            try:
                # Closed as a person closes it: by then the program has made every connection it makes at start.
                close_by_window_manager()
                _, error = process.communicate(timeout=10)
            finally:
                if process.poll() is None:
                    process.kill()
                    process.communicate()
        self.assertEqual((process.returncode, error.decode()), (0, ""))
        self.assertEqual(bus_processes(display) - before, set())


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], capture_output=True, text=True).stdout.strip()


def close_by_window_manager():
    """Asks the window manager to close the program's window, as its close button does. Not by alt+F4: under
    load, openbox now and then lets the key pass without closing anything."""
    window = wait_until(lambda: xdotool("search", "--onlyvisible", "--classname", "plaudertor"), "the window on screen")
    subprocess.run(["wmctrl", "-i", "-c", window], check=True)


def bus_processes(display):
    """Message bus processes started for this display."""
    found = set()
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/comm", encoding="utf-8") as comm:
                name = comm.read().strip()
            with open(f"/proc/{pid}/environ", "rb") as environ:
                variables = environ.read().split(b"\0")
        except OSError:
            continue
        if name in ("dbus-launch", "dbus-daemon") and f"DISPLAY={display}".encode() in variables:
            found.add(int(pid))
    return found


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v", *UNITTEST_ARGUMENTS])
