"""Meanings of one sense that say the same thing."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import duplicates  # noqa: E402
from glosses import Meaning  # noqa: E402


def fin(glosses, definition):
    return Meaning(glosses.split(", "), definition=definition)


def inv(english, note):
    return Meaning([english], [note], inverted=True)


class Merge(unittest.TestCase):
    def test_cases(self):
        cases = [
            # kieli: senses of their own, told apart by definition and first gloss.
            ([fin("tongue, language", "suussa oleva lihas"), fin("language, tongue", "kommunikointijärjestelmä"),
              fin("string", "pingotettu lanka"), fin("clapper, tongue", "soittokellon läppä")],
             ["tongue", "language", "string", "clapper"], 1),
            # olla: a gloss of an earlier meaning is not repeated.
            ([fin("be", "sisältää sama ominaisuus"), fin("be, exist", "muodostaa osa todellisuudesta"),
              fin("be, there's", "muodostaa eksistentiaalilauseen"), fin("have", "omistaa")],
             ["be", "exist", "there's", "have"], 2),
            # kissa: near-identical spellings are one meaning (whose note
            # "cat meat" only repeats it).
            ([fin("cat, queen", "kissaeläin"), inv("cat meat", "meat from a cat"), inv("catmeat", "cat meat")],
             ["cat, queen", "cat meat (meat from a cat)"], 1),
            ([fin("democrat", "kannattaja"), fin("Democrat", "kannattaja")], ["democrat, Democrat"], 0),
            ([fin("time-out", ""), fin("timeout", "")], ["time-out"], 1),
            # The same glosses without definitions that tell them apart: one meaning.
            ([fin("acid, sour", ""), fin("sour, acid", "")], ["acid, sour"], 0),
            # aasi: a later meaning keeps only what it adds; one that adds nothing goes.
            ([fin("donkey, ass", "eläin"), fin("donkey, ass, jackass", "eläin 2"), fin("ass", "tyhmä")],
             ["donkey, ass", "jackass"], 3),
        ]
        for meanings, want, removed in cases:
            got, _, gone = duplicates.merge_meanings(meanings)
            self.assertEqual([m.text() for m in got], want, want)
            self.assertEqual(gone, removed, want)


if __name__ == "__main__":
    unittest.main()
