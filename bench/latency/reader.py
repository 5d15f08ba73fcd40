#!/usr/bin/python3
# A listening screen reader, for timing keystrokes beside one: it takes every text change and
# caret move the editor reports, and for each caret move reads the character and the line at
# the caret back from the editor, as a reader that speaks them does (not with --listen-only).
# With --windows-only it listens to window events alone: the editor then sends no text events,
# while the toolkit still hands every key to the accessibility registry first, as it does
# whenever anyone listens. Prints "listening" once
# its listeners are registered, then runs until killed.
import sys

import pyatspi

heard = 0
reads = "--listen-only" not in sys.argv


def on_change(event):
    global heard
    heard += 1


def on_caret(event):
    global heard
    heard += 1
    if not reads:
        return
    try:
        text = event.source.queryText()
        text.getTextAtOffset(event.detail1, pyatspi.TEXT_BOUNDARY_CHAR)
        text.getTextAtOffset(event.detail1, pyatspi.TEXT_BOUNDARY_LINE_START)
    except Exception:
        pass


if "--windows-only" in sys.argv:
    pyatspi.Registry.registerEventListener(on_change, "window:activate")
else:
    pyatspi.Registry.registerEventListener(on_change, "object:text-changed")
    pyatspi.Registry.registerEventListener(on_caret, "object:text-caret-moved")
print("listening", flush=True)
pyatspi.Registry.start()
