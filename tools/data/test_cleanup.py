"""Source faults mended by rule: anchors, entities, spaces, wiki remains."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cleanup  # noqa: E402


class Glosses(unittest.TestCase):
    def test_anchors_entities_and_spaces(self):
        cases = [
            # (gloss, headword, cleaned)
            ("korona#Englanti", "korona", "korona"),
            ("Sapporo#en", "Sapporo", "Sapporo"),
            ("minute# Idiomit", "hetkinen", "minute"),
            ("trolling#Englanti rod", "vetouisteluvapa", "trolling rod"),
            ("frozen#Verbi", "jäätynyt", "frozen"),
            # An anchor alone links to the headword's own page.
            ("#Englanti", "Katherine", "Katherine"),
            ("#englanti", "Medina", "Medina"),
            ("#Suomi", "curry", "curry"),
            ("Bardet&ndash;Biedl syndrome", "x", "Bardet–Biedl syndrome"),
            ("anchor  tenant", "x", "anchor tenant"),
            (" stair  enclosure ", "x", "stair enclosure"),
            # A "#" that is part of the word stays.
            ("C#", "x", "C#"),
            ("F# minor", "x", "F# minor"),
        ]
        for gloss, headword, want in cases:
            self.assertEqual(cleanup.clean_gloss(gloss, headword), want, gloss)

    def test_notes(self):
        cases = [
            ("pertaining to a [[two-spirit]]", "pertaining to a two-spirit"),
            ("[[esi-isä|esi-isien]] palvonta", "esi-isien palvonta"),
            ("remove, ignore}} or delete", "remove, ignore or delete"),
            ("peace be upon you }}", ""),  # the template's text is lost: unfinished
            ("transliteration of }}", ""),
            ("colloquial:  to urinate", "colloquial: to urinate"),
            ("the # symbol", "the # symbol"),
        ]
        for note, want in cases:
            self.assertEqual(cleanup.clean_note(note), want, note)


if __name__ == "__main__":
    unittest.main()
