#!/usr/bin/python3
"""Checks every quoted #include of the tree against the layer table (scripts/layers.txt).

Each C++ file of src/ and tests/ belongs to the layer with the longest path that holds it; each
quoted include is followed to the file it reaches (beside the including file first, as the
compiler does, then under src/ and tests/, or config/NAME.in for the generated settings) and may
only reach a layer that the including file's layer lists. Prints one line per offending include,
as FILE:LINE, and exits 1 if there is any; includes that reach no file of the tree (a system
header spelled with quotes) are left to the compiler.

    scripts/check-layers.py [--root DIR] [--table FILE]
"""

import argparse
import os
import re
import sys
from dataclasses import dataclass

CPP_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
# The folders whose C++ files must each belong to a layer, so a new folder cannot slip past.
CHECKED_FOLDERS = ("src", "tests")
# Where an include's path is looked for after the including file's own folder.
INCLUDE_ROOTS = ("src", "tests")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
ROW = re.compile(r"^([A-Za-z0-9_-]+):\s*([^|]*)\|\s*(.*)$")


@dataclass
class Layer:
    name: str
    paths: list
    allowed: set


class TableError(Exception):
    pass


def read_table(path):
    layers = {}
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            match = ROW.match(line)
            if not match:
                raise TableError(f"{path}:{number}: not 'name: paths | layers': {line}")
            name, paths, allowed = match.group(1), match.group(2).split(), match.group(3).split()
            if name in layers:
                raise TableError(f"{path}:{number}: layer {name} is given twice")
            layers[name] = Layer(name, paths, set(allowed))
    for layer in layers.values():
        for other in layer.allowed - set(layers):
            raise TableError(f"{path}: layer {layer.name} may include {other}, which is no layer")
    return layers


def owner(layers, relative):
    """The layer holding the tree path `relative`, or None."""
    best, best_length = None, -1
    for layer in layers.values():
        for path in layer.paths:
            holds = relative.startswith(path) if path.endswith("/") else relative == path
            if holds and len(path) > best_length:
                best, best_length = layer, len(path)
    return best


def reached(root, including, spelled):
    """The tree path (relative to root) that `#include "spelled"` in `including` reaches."""
    candidates = [os.path.join(os.path.dirname(including), spelled)]
    candidates += [os.path.join(folder, spelled) for folder in INCLUDE_ROOTS]
    for candidate in candidates:
        candidate = os.path.normpath(candidate)
        if not candidate.startswith("..") and os.path.isfile(os.path.join(root, candidate)):
            return candidate.replace(os.sep, "/")
    generated = os.path.normpath(spelled + ".in")
    if os.path.isfile(os.path.join(root, generated)):
        return generated.replace(os.sep, "/")
    return None


def cpp_files(root):
    for folder in CHECKED_FOLDERS:
        for directory, subdirectories, files in os.walk(os.path.join(root, folder)):
            subdirectories[:] = sorted(d for d in subdirectories if d != "node_modules")
            for name in sorted(files):
                if name.endswith(CPP_SUFFIXES):
                    yield os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")


def check(root, layers):
    """Every fault as one line: FILE:LINE: what is wrong."""
    faults = []
    for relative in cpp_files(root):
        layer = owner(layers, relative)
        if layer is None:
            faults.append(f"{relative}:1: belongs to no layer of scripts/layers.txt")
            continue
        with open(os.path.join(root, relative), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = reached(root, relative, match.group(1))
                if target is None:
                    continue
                target_layer = owner(layers, target)
                if target_layer is None:
                    faults.append(f'{relative}:{number}: "{match.group(1)}" reaches {target}, '
                                  "which belongs to no layer")
                elif target_layer.name not in layer.allowed:
                    faults.append(
                        f'{relative}:{number}: {layer.name} may not include "{match.group(1)}" '
                        f"(layer {target_layer.name}); it may include "
                        f"{', '.join(sorted(layer.allowed))}")
    return faults


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(here), help="the tree to check")
    parser.add_argument("--table", help="the layer table (default: ROOT/scripts/layers.txt)")
    arguments = parser.parse_args()
    table = arguments.table or os.path.join(arguments.root, "scripts", "layers.txt")
    try:
        layers = read_table(table)
    except (OSError, TableError) as error:
        print(f"check-layers: {error}", file=sys.stderr)
        return 2
    faults = check(arguments.root, layers)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"check-layers: {len(faults)} include(s) cross a layer boundary "
              "(the table: scripts/layers.txt)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
