#!/usr/bin/env python3
"""Lists circles among the product's units: a unit is a header and its source (Name.h, Name.cpp,
Name_p.h); unit A depends on unit B when a file of A includes a header of B. Prints each circle
and exits 1, or prints nothing and exits 0.
Usage: scripts/include-cycles.py [FOLDER ...]   (default: platform tariff meter resources)"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def unit_of(path):
    stem = os.path.splitext(os.path.basename(path))[0]
    return stem[:-2] if stem.endswith("_p") else stem


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folders = sys.argv[1:] or ["platform", "tariff", "meter", "resources"]
    files = []
    for folder in folders:
        for base, _, names in os.walk(os.path.join(root, folder)):
            files += [os.path.join(base, n) for n in names if n.endswith((".h", ".cpp"))]
    headers = {os.path.basename(f): unit_of(f) for f in files if f.endswith(".h")}
    graph = {}
    for f in files:
        unit = unit_of(f)
        graph.setdefault(unit, set())
        with open(f, encoding="utf-8") as text:
            for name in INCLUDE.findall(text.read()):
                target = headers.get(os.path.basename(name))
                if target and target != unit:
                    graph[unit].add(target)
    # Tarjan's strongly connected components: every component of more than one unit is a circle.
    index, low, stack, on_stack, circles = {}, {}, [], set(), []

    def visit(unit):
        index[unit] = low[unit] = len(index)
        stack.append(unit)
        on_stack.add(unit)
        for target in sorted(graph[unit]):
            if target not in index:
                visit(target)
                low[unit] = min(low[unit], low[target])
            elif target in on_stack:
                low[unit] = min(low[unit], index[target])
        if low[unit] == index[unit]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == unit:
                    break
            if len(component) > 1:
                circles.append(sorted(component))

    sys.setrecursionlimit(10000)
    for unit in sorted(graph):
        if unit not in index:
            visit(unit)
    for circle in circles:
        print("circle: " + " <-> ".join(circle))
    return 1 if circles else 0


if __name__ == "__main__":
    sys.exit(main())
