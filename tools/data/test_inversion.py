"""Inverting eng-fin: notes, left-out meanings, parts of speech."""

import collections
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import affixes  # noqa: E402
import dictd  # noqa: E402
import glosses  # noqa: E402
import inversion  # noqa: E402

# libvoikko's classes of the words below, as wordclass.Voikko gives them.
CLASSES = {"vesi": ("noun",), "heittää": ("verb",), "kuulua": ("verb",), "keskuudessa": ("postp",),
           "ilman": ("postp",), "alakuloinen": ("adj",), "jälleen": ("adv",), "olla": ("verb",),
           "kummitella": ("verb",), "laimentaa": ("verb",)}

ENG_FIN = """\
water //x// <v>
1. heittää, vesi
colloquial: to urinate
2. laimentaa
to dilute
among //x// <preposition>
1. keskuudessa, kuulua
denoting a member of a larger set
without //x// <preposition>
ilman
not having
dejected //x// <v>
alakuloinen
sad and depressed
haunt //x// <v>
1. kummitella, olla
to inhabit, or visit frequently
obtain //x// <v>
1. pysyä, olla
to be established
2. hankkia, olla
er //x// <suffix>
1. ja, ri
(used to form agent nouns) person or thing that does...
cide //x// <suffix>
1. urha
killing of
re- //x// <prefix>
jälleen, uudestaan, uudelleen-
again
semicolonialism //x// <n>
se, että on puolisiirtomaa, puolisiirtomaisuus
the state of being a semicolony
siheyuan //x// <n>
talo
traditional Chinese residence
"""


def blocks(text):
    bodies, current = [], []
    for line in text.splitlines():
        if " //x// <" in line and current:
            bodies.append("\n".join(current) + "\n")
            current = []
        current.append(line)
    bodies.append("\n".join(current) + "\n")
    return [dictd.parse_block(b) for b in bodies]


def invert(primary=None):
    counts = collections.Counter()
    primary = primary or {"ilman": [("prep", [glosses.Meaning(["without"])])]}
    cut = affixes.CutSuffixes(["murha", "kansanmurha", "joukkomurha", "itsemurha"], attested={"ja"})
    inverter = inversion.Inverter(lambda w: CLASSES.get(w, ()), lambda w: {p for p, _ in primary.get(w, ())},
                                  cut, counts)
    return glosses.texts(inverter.entries(blocks(ENG_FIN))), counts


class Invert(unittest.TestCase):
    def test_meanings_notes_and_parts_of_speech(self):
        entries, counts = invert()
        cases = {
            # A note tells which sense of the English word is meant; a verb
            # sense of a noun becomes a noun sense.
            "vesi": [("noun", ["water (colloquial: to urinate)"])],
            "heittää": [("verb", ["water (colloquial: to urinate)"])],
            "laimentaa": [("verb", ["water (to dilute)"])],
            # A preposition of libvoikko's postposition or verb.
            "keskuudessa": [("postp", ["among (denoting a member of a larger set)"])],
            "kuulua": [("verb", ["among (denoting a member of a larger set)"])],
            # ... but fin-eng calls "ilman" a preposition.
            "ilman": [("prep", ["without (not having)"])],
            "alakuloinen": [("adj", ["dejected (sad and depressed)"])],
            # Suffixes with their hyphens; "urha" is "murha" cut.
            "-ja": [("suffix", ["-er ((used to form agent nouns) person or thing that does...)"])],
            "-ri": [("suffix", ["-er ((used to form agent nouns) person or thing that does...)"])],
            # A whole word for a prefix takes its own class.
            "jälleen": [("adv", ["re- (again)"])],
            "uudelleen-": [("prefix", ["re- (again)"])],
            "puolisiirtomaisuus": [("noun", ["semicolonialism (the state of being a semicolony)"])],
            "olla": [("verb", ["haunt (to inhabit, or visit frequently)", "obtain (to be established)"])],
        }
        for word, want in cases.items():
            self.assertEqual(entries.get(word), want, word)
        # Without a note, only the first translation of the first sense.
        self.assertNotIn("hankkia", entries)
        self.assertEqual(counts["meanings without a note left out"], 2)
        self.assertNotIn("-urha", entries)
        self.assertNotIn("se, että on puolisiirtomaa", entries)
        self.assertEqual(counts["verb senses given libvoikko's class"], 2)
        self.assertEqual(counts["prep senses given libvoikko's class"], 2)

    def test_unexplained_meanings_of_known_words(self):
        M = glosses.Meaning
        primary = {"olla": [("verb", [M(["be"]), M(["exist"]), M(["have"])])], "talo": [("noun", [M(["house"])])]}
        extra = {
            "olla": [("verb", [
                M(["haunt"], ["to inhabit, or visit frequently"], inverted=True, first_sense=True),
                M(["carry"], ["to stock or supply"], inverted=True),         # a later sense, unexplained
                M(["clock in"], ["to be measured at"], inverted=True),       # "be"
                M(["possess"], ["to have (something) as an owner"], inverted=True),
                M(["exists"], [], inverted=True),                            # the English word itself
            ])],
            "talo": [("noun", [M(["siheyuan"], ["traditional Chinese residence"], inverted=True)])],
            "sillanpää": [("noun", [M(["airhead"], ["area seized for use as an airbase"], inverted=True)])],
        }
        counts = collections.Counter()
        kept = inversion.drop_unexplained(primary, extra, counts)
        self.assertEqual([m.glosses[0] for m in kept["olla"][0][1]], ["haunt", "clock in", "possess", "exists"])
        self.assertNotIn("talo", kept)
        self.assertEqual(kept["sillanpää"], extra["sillanpää"])  # nothing to compare with
        self.assertEqual(counts["unexplained meanings of fin-eng words left out"], 2)

    def test_notes_are_cleaned_and_bounded(self):
        self.assertEqual(inversion.notes_of(["to dilute", "to dilute", "Water", "pertaining to [[water]]"], "water"),
                         ["to dilute", "pertaining to water"])
        long = ["x" * 150, "y" * 40, "z" * 10]
        self.assertEqual(inversion.notes_of(long, "w"), ["x" * 150, "y" * 40])
        self.assertEqual(inversion.notes_of(["q" * 300], "w"), ["q" * 300])


if __name__ == "__main__":
    unittest.main()
