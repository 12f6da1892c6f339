#!/usr/bin/python3
"""Reads a running program's accessible tree from the accessibility bus, as a screen reader
does, and prints one line per object: depth, role, name in quotes, the states that matter and,
for a scroll bar, its value.
    atspi_tree.py APP [--focus NAME_PREFIX]
APP is the program's name on the bus (its executable's name). With --focus, the first object
whose name starts with NAME_PREFIX is given the keyboard focus before the tree is printed.
Exits 1 when the program does not appear on the bus within ten seconds."""
import sys
import time

import pyatspi

STATES = {
    pyatspi.STATE_FOCUSED: "focused",
    pyatspi.STATE_FOCUSABLE: "focusable",
    pyatspi.STATE_CHECKED: "checked",
    pyatspi.STATE_ENABLED: "enabled",
    pyatspi.STATE_SHOWING: "showing",
}


def find_app(name):
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    return None


def line(node, depth):
    states = node.getState()
    shown = [word for state, word in STATES.items() if states.contains(state)]
    text = f"{depth} {node.getRoleName()} \"{node.name}\" [{' '.join(shown)}]"
    if node.getRole() == pyatspi.ROLE_SCROLL_BAR:
        text += f" value={node.queryValue().currentValue:g}"
    return text


def walk(node, depth, out):
    out.append((node, line(node, depth)))
    for child in node:
        if child is not None:
            walk(child, depth + 1, out)


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    app = find_app(argv[1])
    if app is None:
        print(f"{argv[1]} is not on the accessibility bus", file=sys.stderr)
        return 1
    nodes = []
    walk(app, 0, nodes)
    if len(argv) == 4 and argv[2] == "--focus":
        for node, _ in nodes:
            if node.name.startswith(argv[3]):
                node.queryComponent().grabFocus()
                time.sleep(0.3)
                nodes = []
                walk(app, 0, nodes)
                break
    for _, text in nodes:
        print(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
