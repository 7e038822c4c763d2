"""Which English notes of an inverted meaning are shown, and how."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import notes  # noqa: E402


class Notes(unittest.TestCase):
    def test_verb_definitions_lose_their_leading_to(self):
        for definition, want in [
                ("to show", "show"),
                ("colloquial: to urinate", "colloquial: urinate"),
                ("(intransitive) to amount to; equal after calculation",
                 "(intransitive) amount to; equal after calculation"),
                ("do (something bad); to perpetrate", "do (something bad); perpetrate"),
                ("to make ready; colloquial: to tidy", "make ready; colloquial: tidy"),
                ("to hit, to knock, to pound, to strike", "hit, knock, pound, strike"),
                ("To acquire, bring in, or introduce", "acquire, bring in, or introduce"),
                ("to gain possession of, or to make first claim on", "gain possession of, or make first claim on"),
                ("colloquial: of a person, to be uncomfortably hot", "colloquial: of a person, be uncomfortably hot"),
                # No "to" that begins a clause, or one with a noun phrase.
                ("to graze land excessively, to the detriment of the land",
                 "graze land excessively, to the detriment of the land"),
                ("dilute", "dilute"), ("to", "to"), ("used to form", "used to form")]:
            self.assertEqual(notes.verb_definition(definition), want, definition)

    def test_usage_labels(self):
        for note, want in [("colloquial: an Australian", "colloquial"), ("ice hockey: a pass", "ice hockey"),
                           ("slang, derogatory: a fool", "slang, derogatory"),
                           ("figuratively: state of affairs; conditions", "figuratively"),
                           ("of a person: brave", None), ("in grammar: a case", None), ("catlike", None)]:
            self.assertEqual(notes.usage_label(note), want, note)

    def test_shown_notes(self):
        cases = [
            # (English word, notes, the verb notes among them, needed, shown)
            ("water", ["colloquial: to urinate"], {"colloquial: to urinate"}, True, ["colloquial: urinate"]),
            ("feline", ["catlike", "of or pertaining to cats"], set(), False, []),
            ("Aussie", ["colloquial: an Australian"], set(), False, ["colloquial: an Australian"]),
            ("copter", ["informal: helicopter", "a small one"], set(), False, ["informal: helicopter"]),
            # "to hiccup" says no more than "hiccup".
            ("hiccup", ["to hiccup"], {"to hiccup"}, True, []),
            # A noun's definition keeps its "to".
            ("haunt", ["to inhabit", "place to go"], {"to inhabit"}, True, ["inhabit", "place to go"]),
        ]
        for english, given, verbs, needed, want in cases:
            self.assertEqual(notes.shown(english, given, verbs, needed), want, english)


if __name__ == "__main__":
    unittest.main()
