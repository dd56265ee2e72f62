#!/usr/bin/env python3
"""Keeps the tree's layers honest: game -> kits -> engine, never upward.

Fails (exit 1, one line per problem as `file:line: reason`) when
  - a file includes a layer above its own (engine -> kits or game, kits -> game),
  - two or more folders of one layer include each other, directly or round a longer loop,
  - a file outside engine/app reaches into the program shell (engine/app).
Only quoted includes of the project's own folders count; tests and benchmarks may include
anything.

Known loops still to be broken are listed, one folder edge a line (`game/level -> game/menu`),
in ROOT/tools/layer-exceptions.txt; those edges are left out of the loop search, so a new edge
that closes another loop still fails. An edge listed but no longer present fails too, so the list
never hides a loop that comes back after it was broken.

Usage: tools/check-layers.py [ROOT]   (ROOT defaults to the checkout holding this script)
"""
import os
import re
import sys

LAYERS = ["engine", "kits", "game"]  # lowest first
SHELL = "engine/app"
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(path):
    """'engine/core/Scene.h' -> 'engine/core'; files straight under a layer are their own folder."""
    parts = path.split("/")
    return "/".join(parts[:2]) if len(parts) > 2 else parts[0]


def read_includes(root):
    """Yields (file, line number, included path) for every project include in the layers."""
    for layer in LAYERS:
        for dirpath, _, names in os.walk(os.path.join(root, layer)):
            for name in sorted(names):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                full = os.path.join(dirpath, name)
                rel = os.path.relpath(full, root).replace(os.sep, "/")
                with open(full, encoding="utf-8", errors="replace") as source:
                    for number, text in enumerate(source, 1):
                        match = INCLUDE.match(text)
                        if match and match.group(1).split("/")[0] in LAYERS:
                            yield rel, number, match.group(1)


def find_cycles(edges):
    """Strongly connected groups of more than one folder (Tarjan), each sorted, in sorted order."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(edges.get(node, ())):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for node in sorted(edges):
        if node not in index:
            visit(node)
    return sorted(groups)


def read_exceptions(root):
    """The folder edges a loop may still use, from tools/layer-exceptions.txt when it exists."""
    edges = set()
    path = os.path.join(root, "tools", "layer-exceptions.txt")
    if not os.path.exists(path):
        return edges
    with open(path, encoding="utf-8") as listing:
        for text in listing:
            text = text.split("#", 1)[0].strip()
            if text:
                source, _, dest = (part.strip() for part in text.partition("->"))
                edges.add((source, dest))
    return edges


def check(root):
    problems = []
    exceptions = read_exceptions(root)
    edges = {}  # folder -> folders of the same layer it includes
    witness = {}  # (folder, folder) -> first "file:line" making that edge
    for rel, number, target in read_includes(root):
        place = f"{rel}:{number}"
        own_layer, target_layer = rel.split("/")[0], target.split("/")[0]
        if LAYERS.index(target_layer) > LAYERS.index(own_layer):
            problems.append(f'{place}: include "{target}" points up ({own_layer} -> {target_layer})')
            continue
        source, dest = folder_of(rel), folder_of(target)
        if dest == SHELL and source != SHELL:
            problems.append(f'{place}: include "{target}" reaches into the program shell ({SHELL})')
        if own_layer == target_layer and source != dest:
            witness.setdefault((source, dest), place)
            if (source, dest) not in exceptions:
                edges.setdefault(source, set()).add(dest)
    for source, dest in sorted(exceptions - set(witness)):
        problems.append(f"tools/layer-exceptions.txt: {source} -> {dest} is listed but no longer included; remove the line")
    for group in find_cycles(edges):
        members = set(group)
        links = [f"{a} -> {b} ({witness[(a, b)]})"
                 for a in group for b in sorted(edges.get(a, ())) if b in members]
        problems.append(f"folders include each other: {', '.join(group)}: " + "; ".join(links))
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if not os.path.isdir(root):
        print(f"check-layers: {root}: not a folder", file=sys.stderr)
        return 2
    problems = check(root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"check-layers: {len(problems)} problem(s); includes must point down: game -> kits -> engine")
        return 1
    print("check-layers: layers and folders are in order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
