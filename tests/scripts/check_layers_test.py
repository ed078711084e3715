#!/usr/bin/python3
"""scripts/check-layers.py over small trees laid out as ours, with the real layer table: each case
adds one file to a tree that keeps to its layers and says what the check must report."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHECK = os.path.join(REPO, "scripts", "check-layers.py")

# A tree that keeps to its layers: each layer includes its own headers and those it may.
CLEAN_TREE = {
    "config/AdSettings.h.in": "",
    "src/engine/core/Time.h": "#pragma once\n",
    "src/engine/core/Time.cpp": '#include "engine/core/Time.h"\n#include "Time.h"\n',
    "src/game/flow/Loader.h": '#pragma once\n#include "engine/core/Time.h"\n',
    "src/game/flow/Loader.cpp": '#include "game/flow/Loader.h"\n#include "config/AdSettings.h"\n',
    "src/content/Content.cpp": '#include "game/flow/Loader.h"\n',
    "src/platform/HeadlessAppServices.h": '#pragma once\n#include "engine/core/Time.h"\n',
    "src/platform/ads/SimulatedBanner.h": '#pragma once\n#include "platform/HeadlessAppServices.h"\n',
    "src/platform/StoragePaths.h": "#pragma once\n",
    "src/platform/Store.cpp": '#include "platform/StoragePaths.h"\n'
    '#include "platform/ads/SimulatedBanner.h"\n',
    "src/app/main.cpp": '#include "content/Content.cpp"\n#include "platform/StoragePaths.h"\n',
    "tests/support/HeadlessServices.cpp": '#include "platform/HeadlessAppServices.h"\n',
    "tests/engine/EngineFixture.h": '#pragma once\n#include "engine/core/Time.h"\n',
    "tests/game/LoaderTest.cpp": '#include "engine/EngineFixture.h"\n'
    '#include "platform/HeadlessAppServices.h"\n',
}

# (what the case shows, the file it adds, its text, the exit status, what stderr must hold)
CASES = [
    ("a tree that keeps to its layers passes", None, None, 0, []),
    ("an engine source that includes a platform header is named with its line",
     "src/engine/core/Clock.cpp", '#include "engine/core/Time.h"\n\n#include "platform/StoragePaths.h"\n',
     1, ['src/engine/core/Clock.cpp:3: engine may not include "platform/StoragePaths.h" '
         "(layer platform)"]),
    ("the game may not include a headless twin, although it sits in platform's folder",
     "src/game/flow/Ads.cpp", '#include "platform/ads/SimulatedBanner.h"\n',
     1, ['src/game/flow/Ads.cpp:1: game may not include "platform/ads/SimulatedBanner.h" '
         "(layer headless)"]),
    ("a relative include that climbs into a higher layer is followed",
     "src/game/flow/Climb.cpp", '#include "../../platform/StoragePaths.h"\n',
     1, ['src/game/flow/Climb.cpp:1: game may not include "../../platform/StoragePaths.h" '
         "(layer platform)"]),
    ("a headless twin may not include the rest of platform",
     "src/platform/RecordingHaptics.h", '#pragma once\n#include "platform/StoragePaths.h"\n',
     1, ['src/platform/RecordingHaptics.h:2: headless may not include "platform/StoragePaths.h" '
         "(layer platform)"]),
    ("an engine test may not include a twin: it takes the services from the support library",
     "tests/engine/AdsTest.cpp", '#include "platform/HeadlessAppServices.h"\n',
     1, ['tests/engine/AdsTest.cpp:1: engine-tests may not include '
         '"platform/HeadlessAppServices.h" (layer headless)']),
    ("the game may not include content, the layer above it",
     "src/game/flow/Up.h", '#pragma once\n  #  include "content/Content.cpp"\n',
     1, ['src/game/flow/Up.h:2: game may not include "content/Content.cpp" (layer content)']),
    ("a source in a folder of no layer is named",
     "src/extras/Tool.cpp", "int main() { return 0; }\n",
     1, ["src/extras/Tool.cpp:1: belongs to no layer of scripts/layers.txt"]),
    ("a system header spelled with quotes is left to the compiler",
     "src/engine/core/Gl.cpp", '#include "GLES3/gl3.h"\n', 0, []),
    ("a commented-out include is no include",
     "src/engine/core/Old.cpp", '// #include "platform/StoragePaths.h"\n', 0, []),
]


class CheckLayersTest(unittest.TestCase):
    def run_check(self, extra_path, extra_text):
        root = tempfile.mkdtemp(prefix="check-layers-")
        self.addCleanup(shutil.rmtree, root)
        files = dict(CLEAN_TREE)
        if extra_path:
            files[extra_path] = extra_text
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                out.write(text)
        os.makedirs(os.path.join(root, "scripts"))
        shutil.copy(os.path.join(REPO, "scripts", "layers.txt"), os.path.join(root, "scripts"))
        return subprocess.run([sys.executable, CHECK, "--root", root], capture_output=True,
                              text=True, check=False)

    def test_each_case_reports_what_it_must(self):
        for name, path, text, status, expected in CASES:
            with self.subTest(name):
                result = self.run_check(path, text)
                self.assertEqual(result.returncode, status, result.stderr)
                for line in expected:
                    self.assertIn(line, result.stderr)
                if status == 0:
                    self.assertEqual(result.stderr, "")

    def test_our_own_tree_keeps_to_its_layers(self):
        result = subprocess.run([sys.executable, CHECK], capture_output=True, text=True,
                                check=False)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_table_row_that_names_no_layer_is_refused(self):
        root = tempfile.mkdtemp(prefix="check-layers-")
        self.addCleanup(shutil.rmtree, root)
        table = os.path.join(root, "layers.txt")
        with open(table, "w", encoding="utf-8") as out:
            out.write("engine: src/engine/ | engine\ngame: src/game/ | engine gaem\n")
        result = subprocess.run([sys.executable, CHECK, "--root", root, "--table", table],
                                capture_output=True, text=True, check=False)
        self.assertEqual(result.returncode, 2)
        self.assertIn("game may include gaem, which is no layer", result.stderr)


if __name__ == "__main__":
    unittest.main()
