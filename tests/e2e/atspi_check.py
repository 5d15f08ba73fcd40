#!/usr/bin/python3
# Reads and follows the running program as a screen reader does, through the desktop's
# accessibility bus: the document's text, typing and its events, the caret, a selection, a
# Thai word, the menus, the mouse palette and the About box. Prints "ok:" or "FAIL:" per check;
# the exit status is the number of failures.
# usage: atspi_check.py PID WINDOW FILE
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

pid, window, path = int(sys.argv[1]), sys.argv[2], sys.argv[3]
failures = 0
events = []


def check(what, ok, detail=""):
    global failures
    print(("ok: " if ok else "FAIL: ") + what + ("" if ok else "  " + detail))
    failures += 0 if ok else 1


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait(condition, seconds=15):
    """The condition's value once it is true, or its last value after that long."""
    until = time.monotonic() + seconds
    while True:
        pump()
        value = condition()
        if value or time.monotonic() > until:
            return value
        time.sleep(0.05)


def keys(*names):
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=False)
    subprocess.run(["xdotool", "key", "--delay", "40", *names], check=True)


def typein(text):
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=False)
    subprocess.run(["xdotool", "type", "--delay", "150", text], check=True)


def descendants(node, depth=0):
    if node is None or depth > 8:
        return
    yield node
    for i in range(node.childCount):
        yield from descendants(node.getChildAtIndex(i), depth + 1)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


def find(role, name=None, within=None):
    root = within or application()
    for node in descendants(root):
        try:
            if node.getRole() == role and (name is None or node.name == name):
                return node
        except Exception:
            pass
    return None


def on_event(event):
    events.append((event.type, event.detail1, event.any_data))


pyatspi.Registry.registerEventListener(
    on_event, "object:text-changed:insert", "object:text-changed:delete",
    "object:text-caret-moved", "object:text-selection-changed")

# ---- the document ----
with open(path, "rb") as f:
    expected = f.read().decode("cp874").replace("\r\n", "\n")
area = wait(lambda: find(pyatspi.ROLE_TEXT))
check("the text area is an editable text named after the document",
      area is not None and area.name == path.rsplit("/", 1)[-1]
      and area.getState().contains(pyatspi.STATE_EDITABLE),
      area and repr(area.name))
check("the text area has the keyboard focus",
      wait(lambda: area.getState().contains(pyatspi.STATE_FOCUSED)))
text = area.queryText()
check("its text is the file's text as Unicode",
      text.getText(0, -1) == expected, repr(text.getText(0, -1)))
check("its character count counts CR LF as one", text.characterCount == len(expected),
      str(text.characterCount))
word = text.getTextAtOffset(1, pyatspi.TEXT_BOUNDARY_WORD_START)
check("a Thai word is read by the program's segmentation", tuple(word) == ("สวัสดี", 0, 6),
      repr(word))
line = text.getTextAtOffset(len(expected.split("\n")[0]) + 2, pyatspi.TEXT_BOUNDARY_LINE_START)
second = expected.split("\n")[1] + "\n"
check("a line is read with its line break", line[0] == second, repr(line))

# ---- typing ----
events.clear()
typein("aก")
got = wait(lambda: text.caretOffset == 2 and
           [e for e in events if e[0] == "object:text-changed:insert"])
inserts = [(e[1], e[2]) for e in events if e[0] == "object:text-changed:insert"]
check("typed characters are reported where they went in", inserts == [(0, "a"), (1, "ก")],
      repr(events))
check("the caret follows the typing", text.caretOffset == 2, str(text.caretOffset))
check("the text holds what was typed", text.getText(0, 3) == "aกส", repr(text.getText(0, 3)))
check("the caret moves are reported",
      wait(lambda: ("object:text-caret-moved", 2) in [(e[0], e[1]) for e in events]),
      repr(events))

events.clear()
keys("BackSpace")
wait(lambda: [e for e in events if e[0] == "object:text-changed:delete"])
deletes = [(e[1], e[2]) for e in events if e[0] == "object:text-changed:delete"]
check("a deleted character is reported", deletes == [(1, "ก")], repr(events))

# ---- a selection: two cells, the second with its stacked vowel ----
events.clear()
keys("shift+Right", "shift+Right")
selected = wait(lambda: text.getNSelections() == 1 and text.getSelection(0) == (1, 4))
check("Shift+Right twice selects two cells",
      selected, repr(text.getNSelections() and text.getSelection(0)))
check("the selection's changes are reported",
      wait(lambda: [e for e in events if e[0] == "object:text-selection-changed"]), repr(events))

# ---- menus ----
keys("alt+e")
lines = len(expected.split("\n")) - 1
entry = wait(lambda: find(pyatspi.ROLE_MENU_ITEM, f"{lines} lines"))
check("the line-count entry reads as a count of lines", entry is not None)
cut = find(pyatspi.ROLE_MENU_ITEM, "Cut")
check("an entry is named by its caption, its shortcut apart",
      cut is not None and cut.queryAction().getKeyBinding(0) == "Ctrl+X",
      cut and repr(cut.queryAction().getKeyBinding(0)))
keys("Escape", "Escape")

# ---- the mouse palette ----
keys("F4")
bar = wait(lambda: find(pyatspi.ROLE_TOOL_BAR))
cell = bar and bar.getChildAtIndex(1)
check("a cell of the letter-group bar is a button named by its characters",
      cell is not None and cell.getRole() == pyatspi.ROLE_PUSH_BUTTON
      and cell.name == "า ั ะ ำ ใ ไ", cell and repr(cell.name))
if cell is not None:
    cell.queryAction().doAction(0)
    slot = wait(lambda: [b for b in descendants(application())
                         if b.getRole() == pyatspi.ROLE_PUSH_BUTTON and b.name == "า"])
    check("the popup's slots are buttons named by their character", bool(slot))
    if slot:
        events.clear()
        slot[0].queryAction().doAction(0)
        got = wait(lambda: [e for e in events if e[0] == "object:text-changed:insert"])
        check("pressing a slot types its character",
              [(e[1], e[2]) for e in events if e[0] == "object:text-changed:insert"][-1:]
              == [(4, "า")], repr(events))
keys("F4")

# ---- the About box ----
keys("alt+a")
label = wait(lambda: find(pyatspi.ROLE_LABEL, "KANOKPAD is a plain-text editor for Thai."))
check("the About box's texts are readable", label is not None)
keys("Return")

sys.exit(failures)
