"""The subset selection of the small CI build."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import build  # noqa: E402


class Select(unittest.TestCase):
    def test_exact_count_in_order_without_repeats(self):
        for size in (7, 95, 1000):
            words = [f"{i:04}" for i in range(size)]
            for limit in range(size + 3):
                got = build.select(words, limit)
                self.assertEqual(len(got), limit if 0 < limit <= size else size, (size, limit))
                self.assertEqual(got, sorted(set(got)), (size, limit))

    def test_runs_of_neighbours(self):
        words = [f"{i:04}" for i in range(1000)]
        self.assertEqual(build.select(words, 20), words[0:10] + words[500:510])


if __name__ == "__main__":
    unittest.main()
