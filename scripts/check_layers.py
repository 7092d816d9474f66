#!/usr/bin/env python3
"""Keeps the include direction inside game/.

The folders of game/ are stacked in tiers (see game/README.md). A file may
include headers of its own tier and of lower tiers; an include of a higher tier
is printed as `file:line: game/<lower> includes game/<higher>/X.h` and the
script exits with 1. Files directly in game/ (the module that registers every
subsystem) sit above all tiers. A folder missing from the table is an error too,
so a new folder gets a place before it gets code.

Usage: check_layers.py [ROOT]   (ROOT holds game/; default: the repository)
"""

import os
import re
import sys

# Lowest first. Folders on one line form one tier and may include each other.
TIERS = [
    ["data"],
    ["services"],
    ["cakes", "runner", "track", "hazards", "props", "camera"],
    ["ending", "meta"],
    ["flow", "splash"],
    ["presentation"],
]

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"](game/[^">]+)[">]')


def tier_of(folder):
    for level, names in enumerate(TIERS):
        if folder in names:
            return level
    return None


def folder_of(path_in_game):
    """'cakes/CupItems.h' -> 'cakes'; 'GameModule.h' -> '' (the top)."""
    parts = path_in_game.split("/")
    return parts[0] if len(parts) > 1 else ""


def scan(root):
    """Returns (problems, files, includes): problems are printable lines."""
    game = os.path.join(root, "game")
    if not os.path.isdir(game):
        return ["%s: no game/ folder here" % root], 0, 0
    top = len(TIERS)
    problems = []
    unplaced = set()
    files = includes = 0
    for dirpath, dirnames, filenames in os.walk(game):
        dirnames.sort()
        for name in sorted(filenames):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, game).replace(os.sep, "/")
            shown = "game/" + rel
            own = folder_of(rel)
            own_tier = top if own == "" else tier_of(own)
            if own_tier is None:
                if own not in unplaced:
                    unplaced.add(own)
                    problems.append("%s:1: game/%s is not in the folder order of %s"
                                    % (shown, own, os.path.basename(__file__)))
                continue
            files += 1
            with open(path, encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    includes += 1
                    target = match.group(1)[len("game/"):]
                    other = folder_of(target)
                    other_tier = top if other == "" else tier_of(other)
                    if other_tier is None:
                        problems.append("%s:%d: includes game/%s, a folder not in the folder order"
                                        % (shown, number, target))
                    elif other_tier > own_tier:
                        problems.append("%s:%d: game/%s includes game/%s"
                                        % (shown, number, own, target))
    return problems, files, includes


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    problems, files, includes = scan(root)
    for problem in problems:
        print(problem)
    if problems:
        print("%d upward include(s) or unplaced folder(s) in game/" % len(problems))
        return 1
    order = " < ".join("/".join(names) for names in TIERS)
    print("game/ layers clean: %d files, %d game includes, order %s" % (files, includes, order))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
