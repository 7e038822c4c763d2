"""Splitting eng-fin translation lines into alternatives, not phrases."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import alternatives  # noqa: E402


class Split(unittest.TestCase):
    def test_lists_phrases_and_clauses(self):
        cases = [
            # (Finnish line, English headword, pos, alternatives, left out)
            ("tongue, kieli", "tongue", "noun", ["tongue", "kieli"], False),
            ("kissa", "cat", "noun", ["kissa"], False),
            # A phrase cut by commas like its English.
            ("kiitos, hyvää", "I'm fine, thank you", "phrase", ["kiitos, hyvää"], False),
            ("kaksi olutta, kiitos", "two beers, please", "phrase", ["kaksi olutta, kiitos"], False),
            ("tulin, näin, voitin", "I came, I saw, I conquered", "phrase", ["tulin, näin, voitin"], False),
            ("jos tädillä ois munat, niin täti olis setä, jos tädillä olisi munat, se olisi setä",
             "if my aunt had balls, she'd be my uncle", "proverb",
             ["jos tädillä ois munat, niin täti olis setä", "jos tädillä olisi munat, se olisi setä"], False),
            # Parts that do not divide among the English parts cannot be read.
            ("hyvästi julma maailma, hyvästi, julma maailma", "goodbye, cruel world", "phrase", [], True),
            ("jossittelu, mutta", "ifs, ands, or buts", "noun", [], True),
            # A clause joins the part before it.
            ("se koira älähtää, johon kalikka kalahtaa", "a hit dog will holler", "proverb",
             ["se koira älähtää, johon kalikka kalahtaa"], False),
            ("jälkeen, siitä lähtien, kun", "since", "conj", ["jälkeen", "siitä lähtien, kun"], False),
            ("jotta, niin, että", "so that", "conj", ["jotta", "niin, että"], False),
            ("asia on niin, että, juttu on niin, että", "the thing is", "phrase",
             ["asia on niin, että", "juttu on niin, että"], False),
            # ... but a lone conjunction after another alternative is one of its own,
            ("heti kun, kun, kunhan", "as soon as", "conj", ["heti kun", "kun", "kunhan"], False),
            # and clauses opened alike are alternatives.
            ("jos olisin Te, jos olisin sinä", "if I were you", "phrase", ["jos olisin Te", "jos olisin sinä"], False),
            # A lone word beside longer alternatives of a sentence is a piece of one.
            ("saisinko suolaa, kiitos", "please pass the salt", "phrase", ["saisinko suolaa"], True),
            ("hissi, kaikki muumit laaksossa", "one's elevator doesn't go all the way to the top", "phrase",
             ["kaikki muumit laaksossa"], True),
            ("harmi, ikävää, sääli", "what a pity", "phrase", ["harmi", "ikävää", "sääli"], False),
            ("anteeksi, pyydän anteeksi", "excuse me", "phrase", ["anteeksi", "pyydän anteeksi"], False),
        ]
        for text, english, pos, want, left in cases:
            self.assertEqual(alternatives.split_alternatives(text, english, pos), (want, left), text)


if __name__ == "__main__":
    unittest.main()
