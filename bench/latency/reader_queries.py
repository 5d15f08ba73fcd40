#!/usr/bin/python3
# Times a screen reader's queries of the editor's text over the accessibility bus, each the
# round trip from this process and back: the character count, the caret's offset, the line
# at the caret, a word, a character's rectangle. Prints one "name median max" line (ms) each.
# usage: reader_queries.py PID [TIMES]
import statistics
import sys
import time

import pyatspi

pid, times = int(sys.argv[1]), int(sys.argv[2]) if len(sys.argv) > 2 else 50


def textarea():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == pid:
            return pyatspi.findDescendant(app, lambda o: o.getRole() == pyatspi.ROLE_TEXT)
    return None


text = textarea().queryText()
caret = text.caretOffset
queries = {
    "character count": lambda: text.characterCount,
    "caret offset": lambda: text.caretOffset,
    "line at the caret": lambda: text.getTextAtOffset(caret, pyatspi.TEXT_BOUNDARY_LINE_START),
    "word at the caret": lambda: text.getTextAtOffset(caret - 3, pyatspi.TEXT_BOUNDARY_WORD_START),
    "character rectangle": lambda: text.getCharacterExtents(caret - 3, pyatspi.DESKTOP_COORDS),
}
for name, query in queries.items():
    spent = []
    for _ in range(times):
        start = time.perf_counter()
        query()
        spent.append((time.perf_counter() - start) * 1000)
    print(f"{name}|{statistics.median(spent):.3f}|{max(spent):.3f}")
