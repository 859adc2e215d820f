#!/usr/bin/env python3
"""Checks that the paint program's libraries are stacked: every file includes only headers of its own folder
and of lower layers, and every library links only libraries of lower layers, with no cycle.

    checklayers.py <source folder> [<link graph written by the build (linkgraph.txt)>]

Prints each breach and exits 1 when there is one."""
import os
import re
import sys

# The layers, bottom to top. Folders on one level are siblings: they include nothing of each other.
LAYERS = [
    (1, "image", "the image library"),
    (2, "filters/algorithms", "the filters' pixel code and their parameter record"),
    (3, "common/paths", "the per-user configuration and data folders"),
    (4, "frame/base", "the program's base: configuration, globals, strings, message boxes, paths, owner-draw"),
    (5, "common", "the shared interface library: themes, buttons, tips, logo, file dialogs, image files"),
    (6, "fills", "fill-style records and renderers, shadows"),
    (7, "frame/document", "the document model: record, colours, view geometry, undo, saving, clipboard images"),
    (8, "tools/toolparam", "the tool window record"),
    (9, "filters", "the filter table, menus and dialog"),
    (9, "frame/dialogs", "the dialogs of documents and of the configuration"),
    (10, "tools", "the tool table, tool windows, tool box and settings window"),
    (11, "frame/windows", "the windows: frame, documents, bar, status bar, commands, start-up"),
]
# Folders outside the program's layers whose headers any layer may use: resource ids, the drawing library's
# request record and the plug-ins' interface.
OUTSIDE = ["resources", "drawlib", "plugins"]
SOURCE = re.compile(r"\.(c|cpp|h)$")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer_of(folder):
    """The (level, folder) of the deepest layer folder holding this folder, or None."""
    best = None
    for level, name, _ in LAYERS:
        if folder == name or folder.startswith(name + "/"):
            if best is None or len(name) > len(best[1]):
                best = (level, name)
    return best


def sources(root, top):
    for base, dirs, files in os.walk(os.path.join(root, top)):
        dirs[:] = [d for d in dirs if not d.startswith(".")]
        for f in files:
            if SOURCE.search(f):
                yield os.path.relpath(os.path.join(base, f), root)


def check_includes(root):
    tops = sorted({name.split("/")[0] for _, name, _ in LAYERS} | set(OUTSIDE))
    headers = {}
    files = []
    for top in tops:
        for path in sources(root, top):
            files.append(path)
            if path.endswith(".h"):
                headers.setdefault(os.path.basename(path), []).append(os.path.dirname(path))
    breaches = []
    for path in files:
        mine = layer_of(os.path.dirname(path))
        if mine is None:
            continue
        with open(os.path.join(root, path), encoding="latin-1") as f:
            text = f.read()
        for name in INCLUDE.findall(text):
            places = headers.get(os.path.basename(name), [])
            if os.path.dirname(path) in places:
                continue
            for place in places:
                theirs = layer_of(place)
                if theirs is None or theirs[1] == mine[1]:
                    continue
                if theirs[0] >= mine[0]:
                    breaches.append("%s (%s) includes %s of %s, which is not below it" % (path, mine[1], name, theirs[1]))
    return breaches


def check_links(graph_file):
    folders, edges = {}, {}
    with open(graph_file) as f:
        for line in f:
            head, _, deps = line.rstrip("\n").partition(":")
            if not head:
                continue
            target, folder = head.split(" ", 1)
            folders[target] = folder
            edges[target] = [d.strip() for d in deps.split(",") if d.strip()]
    breaches = []
    for target, deps in edges.items():
        mine = layer_of(folders[target])
        for dep in deps:
            if dep not in folders:
                continue  # a system or outside library
            theirs = layer_of(folders[dep])
            if mine and theirs and theirs[1] != mine[1] and theirs[0] >= mine[0]:
                breaches.append("%s (%s) links %s (%s), which is not below it" % (target, mine[1], dep, theirs[1]))
    # No cycle anywhere in the graph of this tree's targets.
    state = {}

    def visit(node, trail):
        state[node] = 1
        for dep in edges.get(node, []):
            if dep not in folders:
                continue
            if state.get(dep) == 1:
                breaches.append("link cycle: " + " -> ".join(trail[trail.index(dep):] + [dep]))
            elif not state.get(dep):
                visit(dep, trail + [dep])
        state[node] = 2

    for node in sorted(edges):
        if not state.get(node):
            visit(node, [node])
    return breaches


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    root = sys.argv[1]
    breaches = check_includes(root)
    if len(sys.argv) > 2:
        breaches += check_links(sys.argv[2])
    for b in breaches:
        print(b)
    if breaches:
        print("%d breaches of the layer map" % len(breaches))
        return 1
    print("the layers hold: %d layer folders checked" % len(LAYERS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
