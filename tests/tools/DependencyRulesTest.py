#!/usr/bin/env python3
"""The layering check passes on the tree and fails on planted violations."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.environ.get('JZ_SOURCE_DIR') or os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
CHECK = os.path.join(ROOT, 'tools', 'check_deps.py')


def check(root):
    done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
    return done.returncode, done.stdout


class DependencyRules(unittest.TestCase):
    def setUp(self):
        self.copy = tempfile.mkdtemp()
        shutil.copytree(os.path.join(ROOT, 'src'), os.path.join(self.copy, 'src'))

    def tearDown(self):
        shutil.rmtree(self.copy)

    def plant(self, path, line):
        with open(os.path.join(self.copy, path), 'a', encoding='utf-8') as f:
            f.write(line + '\n')

    def test_the_tree_passes(self):
        code, out = check(self.copy)
        self.assertEqual(code, 0, out)

    def test_toolkit_including_a_game_header_fails(self):
        self.plant('src/toolkit/UiKit.cpp', '#include "MahjongTile.h"')
        code, out = check(self.copy)
        self.assertEqual(code, 1)
        self.assertIn('src/toolkit/UiKit.cpp: shared code includes MahjongTile.h of the game folder games/mahjong/engine', out)
        self.assertIn('which jz_toolkit does not link', out)

    def test_engine_including_a_qt_header_fails(self):
        self.plant('src/games/mahjong/engine/MahjongTile.cpp', '#include <QString>')
        code, out = check(self.copy)
        self.assertEqual(code, 1)
        self.assertIn('src/games/mahjong/engine/MahjongTile.cpp: plain code includes the Qt header <QString>', out)

    def test_engine_using_the_host_or_another_game_fails(self):
        self.plant('src/games/island/engine/IslandOptions.cpp', '#include "HostRoomServer.h"')
        self.plant('src/games/aeroplane/engine/AeroModule.cpp', '#include "IslandOptions.h"')
        code, out = check(self.copy)
        self.assertEqual(code, 1)
        self.assertIn('games/island/engine may not use host (HostRoomServer.h)', out)
        self.assertIn('the game aeroplane includes IslandOptions.h of another game', out)

    def test_a_header_by_folder_path_and_a_folder_cycle_fail(self):
        self.plant('src/room/RoomService.cpp', '#include "contract/GameSeat.h"')
        self.plant('src/base/JsonRead.cpp', '#include "I18n.h"')
        code, out = check(self.copy)
        self.assertEqual(code, 1)
        self.assertIn('includes "contract/GameSeat.h" by path', out)
        self.assertIn('folders include each other', out)


if __name__ == '__main__':
    unittest.main()
