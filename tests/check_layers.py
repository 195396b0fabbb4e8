#!/usr/bin/env python3
"""Checks the layers: every source folder includes headers only from itself and from the
folders its layer uses, and Qt headers only from the Qt modules its layer uses.

Usage: check_layers.py LAYER_TABLE SOURCE_DIR

LAYER_TABLE is folvane_layers.txt from the build directory, written by
cmake/FolvaneLayers.cmake. Each forbidden include is printed as FILE:LINE: message; the exit
status is 1 when there is any.
"""

import os
import re
import sys

QUOTED = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
ANGLED = re.compile(r'^\s*#\s*include\s*<(Q[A-Za-z0-9_]*(?:/[A-Za-z0-9_.]+)?)>')
SOURCE_SUFFIXES = (".cpp", ".h")


class Layer:
    def __init__(self, folder, uses, qt):
        self.folder = folder
        self.uses = uses
        self.qt = qt


def read_table(path):
    """The layers by folder and the folder of Qt's headers ("" when unknown)."""
    layers = {}
    qt_headers = ""
    with open(path, encoding="utf-8") as table:
        for line in table:
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            if words[0] == "qt-headers":
                qt_headers = words[1] if len(words) > 1 else ""
            elif words[0] == "layer":
                # layer FOLDER uses FOLDER... qt MODULE...
                folder = words[1]
                uses_at, qt_at = words.index("uses"), words.index("qt")
                layers[folder] = Layer(folder, set(words[uses_at + 1:qt_at]),
                                       set(words[qt_at + 1:]))
            else:
                raise ValueError(f"{path}: unknown line: {line.strip()}")
    return layers, qt_headers


def folder_of(include, layers):
    """The layer folder an include names ("platform/qt/x.h" -> "platform/qt"), or None."""
    parts = include.split("/")[:-1]
    for n in range(len(parts), 0, -1):
        folder = "/".join(parts[:n])
        if folder in layers:
            return folder
    return None


class QtModules:
    """Finds the Qt module of a header such as <QWidget> or <QtWidgets/QWidget>."""

    def __init__(self, headers):
        self.headers = headers
        self.modules = []
        if headers and os.path.isdir(headers):
            self.modules = sorted(d for d in os.listdir(headers) if d.startswith("Qt"))
        self.cache = {}

    def module_of(self, header):
        if "/" in header:
            module = header.split("/")[0]
            return module[2:] if module.startswith("Qt") else None
        if header not in self.cache:
            self.cache[header] = None
            for module in self.modules:
                if os.path.isfile(os.path.join(self.headers, module, header)):
                    self.cache[header] = module[2:]
                    break
        return self.cache[header]


# Folders of the repository that hold C++ but are no layers: they may include anything.
NOT_LAYERS = ("tests", "bench", "fuzz")


def folders_outside_layers(layers, root):
    """Folders below root that hold sources but are no layer (their code would be built by no
    library and checked by nothing)."""
    found = []
    for directory, subdirectories, files in os.walk(root):
        folder = os.path.relpath(directory, root).replace(os.sep, "/")
        subdirectories[:] = sorted(
            d for d in subdirectories
            if not d.startswith((".", "build")) and
            not (folder == "." and d in NOT_LAYERS))
        if folder != "." and folder not in layers and any(
                f.endswith(SOURCE_SUFFIXES) for f in files):
            found.append(folder)
    return found


def check(layers, qt_modules, root):
    """The forbidden includes of every layer folder below root, as (file, line, message)."""
    problems = [(folder + "/", 0, "holds sources but is no layer (see cmake/FolvaneLayers.cmake)")
                for folder in folders_outside_layers(layers, root)]
    for folder in sorted(layers):
        layer = layers[folder]
        directory = os.path.join(root, folder)
        if not os.path.isdir(directory):
            continue
        for name in sorted(os.listdir(directory)):
            path = os.path.join(directory, name)
            if not name.endswith(SOURCE_SUFFIXES) or not os.path.isfile(path):
                continue
            shown = os.path.join(folder, name)
            with open(path, encoding="utf-8", errors="replace") as source:
                for number, text in enumerate(source, start=1):
                    problems.extend(
                        (shown, number, message)
                        for message in check_line(layer, layers, qt_modules, text))
    return problems


def check_line(layer, layers, qt_modules, text):
    quoted = QUOTED.match(text)
    if quoted:
        include = quoted.group(1)
        if "/" not in include:
            return []  # beside the including file
        target = folder_of(include, layers)
        if target is None:
            return [f'#include "{include}": {include.split("/")[0]}/ is no layer']
        if target != layer.folder and target not in layer.uses:
            uses = " ".join(sorted(layer.uses)) or "nothing"
            return [f'#include "{include}": {layer.folder}/ may not use {target}/ '
                    f'(it uses {uses})']
        return []
    angled = ANGLED.match(text)
    if angled:
        module = qt_modules.module_of(angled.group(1))
        if module and module not in layer.qt:
            allowed = " ".join(sorted(layer.qt)) or "no Qt"
            return [f"#include <{angled.group(1)}>: {layer.folder}/ may not use Qt {module} "
                    f"(it uses {allowed})"]
    return []


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    layers, qt_headers = read_table(argv[1])
    problems = check(layers, QtModules(qt_headers), argv[2])
    for file, line, message in problems:
        print(f"{file}:{line}: {message}")
    if problems:
        print(f"forbidden includes: see the layer table in {argv[1]}", file=sys.stderr)
        return 1
    print("layers: no forbidden include")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
