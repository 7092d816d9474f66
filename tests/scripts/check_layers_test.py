#!/usr/bin/env python3
"""The layer check finds planted upward includes and passes the real game/ tree."""

import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
SCRIPT = os.path.join(REPO, "scripts", "check_layers.py")
PLANTED = os.path.join(REPO, "tests", "fixtures", "layers")


def run(root):
    done = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
    return done.returncode, done.stdout.splitlines()


class CheckLayers(unittest.TestCase):
    def test_planted_upward_includes_are_each_named_and_fail_the_check(self):
        code, lines = run(PLANTED)
        self.assertEqual(code, 1)
        self.assertEqual(lines, [
            "game/Module.cpp:3: includes game/gizmos/Handle.h, a folder not in the folder order",
            "game/cakes/Gate.cpp:3: game/cakes includes game/flow/Manager.h",
            "game/cakes/Gate.cpp:5: game/cakes includes game/presentation/Sound.h",
            "game/gizmos/Handle.h:1: game/gizmos is not in the folder order of check_layers.py",
            "4 upward include(s) or unplaced folder(s) in game/",
        ])

    def test_the_game_tree_is_clean(self):
        code, lines = run(REPO)
        self.assertEqual(code, 0, "\n".join(lines))
        self.assertEqual(len(lines), 1)
        self.assertTrue(lines[0].startswith("game/ layers clean: "), lines[0])


if __name__ == "__main__":
    unittest.main()
