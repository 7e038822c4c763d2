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
CLASSES = {"vesi": ("noun",), "heittää": ("verb",), "kuulua": ("verb",), "joukossa": ("postp",),
           "ilman": ("postp",), "alakuloinen": ("adj",), "jälleen": ("adv",), "olla": ("verb",),
           "kummitella": ("verb",), "laimentaa": ("verb",), "kastella": ("verb",)}

# eng-fin's blocks as the source has them (IPA left out), but for the
# suffix "er" and "obtain", cut to the senses the tests need.
ENG_FIN = """\
water //x// <v>
1. heittää, vesi
colloquial: to urinate
2. laimentaa
dilute
3. kastua, kostua, valua, vuotaa
to fill with or secrete water
4. kastella
to pour water into the soil surrounding (plants)
5. juottaa
to provide (animals) with water
among //x// <preposition>
1. joukossa, kuulua
belonging to a group
2. keskellä, joukossa, seassa
mingling or intermixing
without //x// <preposition>
ilman, vailla, -tta
not having
dejected //x// <v>
alakuloinen, apea
sad and dispirited
haunt //x// <n>
1. ruokintapaikka
feeding place for animals
2. kantapaikka, vakiopaikka
place at which one is regularly found
haunt //x// <v>
1. kummitella, olla
to inhabit, or visit frequently
2. asustella, majailla
to live habitually
3. vaivata
to make uneasy
4. varjostaa
to stalk
view //x// <v>
1. katsoa, vilkaista
to look at
2. nähdä
to show
hiccup //x// <n>
1. takeltelu, yskintä
minor setback
2. hikka, nikotus
spasm of the diaphragm
hiccup //x// <v>
nikotella, hikata, hikotella
to hiccup
obtain //x// <v>
1. pysyä, olla
to be established
2. hankkia, olla
feline //x// <adj>
1. kissa, kissamainen
catlike
2. kissa
of or pertaining to cats
in //x// <adj>
1. in, muodissa
in fashion, popular
2. saapuva
incoming
Thu //x// <n>
to
abbreviation of Thursday
Aussie //x// <n>
aussi
colloquial: an Australian
bunch of fives //x// <n>
luuviitonen, luuvitonen 2.
slang: a fist
 3.
slang: a punch
cork it //x// <v>
pitää turpansa kiinni
slang: to be quiet
er //x// <suffix>
1. in, ja, ri
(used to form agent nouns) person or thing that does...
2. inen, nen
(with numbers, measurements or quantified sets) ranked by or having...
cide //x// <suffix>
1. urha
killing of
re- //x// <prefix>
jälleen, uudestaan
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
    return glosses.texts(inverter.entries(blocks(ENG_FIN)), counts), counts


class Invert(unittest.TestCase):
    def test_meanings_notes_and_parts_of_speech(self):
        entries, counts = invert()
        cases = {
            # The note tells which sense of the English word is meant, a
            # verb's without its "to"; a verb sense of a noun becomes a
            # noun sense.
            "vesi": [("noun", ["water (colloquial: urinate)"])],
            "heittää": [("verb", ["water (colloquial: urinate)"])],
            "laimentaa": [("verb", ["water (dilute)"])],
            "kastella": [("verb", ["water (pour water into the soil surrounding (plants))"])],
            "nähdä": [("verb", ["view (show)"])],
            "olla": [("verb", ["haunt (inhabit, or visit frequently)", "obtain"])],
            # "to hiccup" says no more than "hiccup", yet it tells the sense.
            "hikata": [("verb", ["hiccup"])],
            "in": [("adj", ["in (in fashion, popular)"])],
            "saapuva": [("adj", ["in (incoming)"])],
            # A preposition of libvoikko's postposition or verb; joukossa
            # translates both senses of "among", kuulua only the first.
            "joukossa": [("postp", ["among"])],
            "kuulua": [("verb", ["among (belonging to a group)"])],
            # ... but fin-eng calls "ilman" a preposition.
            "ilman": [("prep", ["without"])],
            # A Finnish word that translates every sense of its English word
            # needs no note (olla above is in both senses of "obtain") ...
            "alakuloinen": [("adj", ["dejected"])],
            "kissa": [("adj", ["feline"])],
            "to": [("noun", ["Thu"])],
            "puolisiirtomaisuus": [("noun", ["semicolonialism"])],
            # ... but keeps the notes that carry a usage label.
            "aussi": [("noun", ["Aussie (colloquial: an Australian)"])],
            "luuviitonen": [("noun", ["bunch of fives (slang: a fist; slang: a punch)"])],
            "pitää turpansa kiinni": [("verb", ["cork it (slang: be quiet)"])],
            # Suffixes with their hyphens; "urha" is "murha" cut.
            "-ja": [("suffix", ["-er ((used to form agent nouns) person or thing that does...)"])],
            "-ri": [("suffix", ["-er ((used to form agent nouns) person or thing that does...)"])],
            # A whole word for a prefix takes its own class.
            "jälleen": [("adv", ["re-"])],
        }
        for word, want in cases.items():
            self.assertEqual(entries.get(word), want, word)
        # Without a note, only the first translation of the first sense.
        self.assertNotIn("hankkia", entries)
        self.assertEqual(counts["meanings without a note left out"], 2)
        self.assertNotIn("-urha", entries)
        self.assertNotIn("se, että on puolisiirtomaa", entries)
        self.assertEqual(counts["verb senses given libvoikko's class"], 2)
        self.assertEqual(counts["prep senses given libvoikko's class"], 3)   # joukossa twice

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

    def test_abbreviations_spelled_like_english_words(self):
        M = glosses.Meaning
        extra = {
            "to": [("noun", [M(["Thu"], ["abbreviation of Thursday"], inverted=True)])],
            "it": [("adj", [M(["AA"], ["anti-aircraft"], inverted=True)])],
            "IT": [("adj", [M(["AA"], ["anti-aircraft"], inverted=True)])],
            "rope": [("noun", [M(["RPG"], ["role-playing game"], inverted=True)])],
            # Not only abbreviations, not one, or no English word.
            "la": [("noun", [M(["la"], ["syllable used in solfège"], inverted=True),
                             M(["Sat"], ["abbreviation of Saturday"], inverted=True)])],
            "some": [("noun", [M(["social media"], ["interactive forms of media"], inverted=True)])],
            "ke": [("noun", [M(["Wed"], ["abbreviation of Wednesday"], inverted=True)])],
            # A word of fin-eng.
            "no": [("intj", [M(["NO"], ["initialism of nitric oxide"], inverted=True)])],
        }
        counts = collections.Counter()
        english = {"to", "it", "IT", "rope", "la", "some", "no", "Thu", "AA", "RPG"}
        kept = inversion.drop_english_spellings({"no": [("intj", [M(["well"])])]}, extra, english, counts)
        self.assertEqual(sorted(kept), ["IT", "ke", "la", "no", "some"])
        self.assertEqual(counts["abbreviations spelled like English words left out"], 3)

    def test_notes_are_cleaned_and_bounded(self):
        self.assertEqual(inversion.notes_of(["to dilute", "to dilute", "Water", "pertaining to [[water]]"], "water"),
                         ["to dilute", "pertaining to water"])
        long = ["x" * 150, "y" * 40, "z" * 10]
        self.assertEqual(inversion.notes_of(long, "w"), ["x" * 150, "y" * 40])
        self.assertEqual(inversion.notes_of(["q" * 300], "w"), ["q" * 300])


if __name__ == "__main__":
    unittest.main()
