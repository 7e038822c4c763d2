"""Affix spelling and the words the source cut."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import affixes  # noqa: E402
import dictd  # noqa: E402


def blocks(*bodies):
    return [dictd.parse_block(b) for b in bodies]


ENG_FIN = blocks(
    "our //x// <determiner>\n-mme, meidän, meidän ...mme\nbelonging to us\n",
    "your //x// <determiner>\n1. -nne, teidän\nbelonging to you (plural)\n2. -si, sinun\nbelonging to you\n",
    "also //x// <adv>\nmyös, -kin\nin addition\n",
    "too //x// <adv>\n1. myös, -kin\nlikewise\n2. liian\nexcessively\n",
    "able //x// <suffix>\n1. tava 2.\nable to be done\n",
    "cide //x// <suffix>\n1. urha\nkilling of\n",
    "murder //x// <n>\nmurha, lahtaus, kansanmurha, joukkomurha, poliittinen murha\nkilling\n",
    "drink //x// <v>\njuotava, syötävä, luettava\nto drink\n",
)


class Spelling(unittest.TestCase):
    def test_headwords_and_translations(self):
        self.assertEqual([affixes.spell_headword(w, p) for w, p in
                          [("ja", "suffix"), ("-avioisuus", "suffix"), ("foto-", "prefix"), ("foto", "prefix"),
                           ("ja", "conj")]],
                         ["-ja", "-avioisuus", "foto-", "foto-", "ja"])
        cases = [("-lainen", "adj", "suffix"), ("perintö-", "adj", "prefix"), ("kuulua", "verb", "verb"),
                 ("-", "noun", "noun"), ("vesi", "noun", "noun")]
        for item, pos, want in cases:
            self.assertEqual(affixes.finnish_affix_pos(item, pos), want, item)


class CutWords(unittest.TestCase):
    def test_english_words_of_suffixes_are_mended_or_left_out(self):
        mends = affixes.word_suffix_mends(ENG_FIN)
        possessive = "Substantiiviin liitettävä takaliite, joka ilmaisee"
        cases = [
            # (suffix, glosses, definition, glosses shown, left out)
            ("-ja", ["er"], "liite, jolla muodostetaan tekijännimiä", ["-er"], 0),
            ("-uus", ["ity", "ness", "dom"], "luo substantiivin", ["-ity", "-ness", "-dom"], 0),
            ("-mme", ["ur"], possessive, ["our"], 0),
            ("-nne", ["our"], possessive, ["your"], 0),
            ("-kin", ["lso", "oo"], "(liitepartikkeli) myös", ["also", "too"], 0),
            ("-si", ["ou"], "Liitetään genetiiviä vaativan postposition perään", [], 1),
            ("-nsa", ["er them", "im"], possessive, [], 2),
        ]
        for suffix, glosses, definition, want, left in cases:
            self.assertEqual(affixes.suffix_glosses(suffix, glosses, definition, mends), (want, left), suffix)

    def test_finnish_words_cut_from_suffix_translations(self):
        words = ["murha", "kansanmurha", "joukkomurha", "lahtausmurha", "itsemurha", "sarjamurha", "turha",
                 "juotava", "syötävä", "luettava", "katsottava", "kaksitava"]
        cut = affixes.CutSuffixes(words + ["tava"], attested={"kin"})
        self.assertTrue(cut.is_cut("urha"))       # "murha": all but one of the words say "m"
        self.assertFalse(cut.is_cut("tava"))      # "-tava": the letters before it differ
        self.assertFalse(cut.is_cut("kin"))       # attested with its hyphen
        self.assertFalse(cut.is_cut("ja"))        # too short to tell
        self.assertFalse(cut.is_cut("iivi"))      # no word ends in it
        self.assertFalse(affixes.CutSuffixes(["kansanmurha", "joukkomurha"], set()).is_cut("urha"))  # no "murha"

    def test_from_the_dictionaries(self):
        fin_eng = blocks("kin /x/ <suffix>\nlso, oo\n(liitepartikkeli) myös\n")
        cut = affixes.cut_suffixes(fin_eng, ENG_FIN)
        self.assertTrue(cut.is_cut("urha"))
        self.assertFalse(cut.is_cut("tava"))
        self.assertFalse(cut.is_cut("mme"))


if __name__ == "__main__":
    unittest.main()
