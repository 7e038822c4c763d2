"""Form generation: the pure helpers, and a few headwords through voikko-fi."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import inflect  # noqa: E402
from vfst import tokenize  # noqa: E402


class Helpers(unittest.TestCase):
    def test_untagged_clitics_are_dropped_only_in_the_same_slot(self):
        forms = {
            "talossa": {("[Sine]", "[Ny]")},
            "talossahan": {("[Sine]", "[Ny]", "[Ef]")},
            "talossapas": {("[Sine]", "[Ny]", "[Ef]")},
            "taloa": {("[Sp]", "[Ny]")},
            # Ends like a clitic, but belongs to another slot than "talo".
            "talos": {("[Sn]", "[Ny]", "[O2y]")},
            "talo": {("[Sn]", "[Ny]")},
        }
        self.assertEqual(sorted(inflect.drop_untagged_clitics(forms)), ["talo", "taloa", "talos", "talossa"])

    def test_restore_case(self):
        self.assertEqual(inflect.restore_case("helsingissä", "Helsinki"), "Helsingissä")
        self.assertEqual(inflect.restore_case("aa-liikkeessä", "AA-liike"), "AA-liikkeessä")
        self.assertEqual(inflect.restore_case("talossa", "talo"), "talossa")

    def test_compound_numerals(self):
        self.assertTrue(inflect.is_compound_numeral(tokenize("[Lu][Xp]kahdeksan[X]kahdeks[Sn][Ny]an[Bc]kymmentä")))
        self.assertTrue(inflect.is_compound_numeral(tokenize(
            "[Lu][Xp]kaksi[X]ka[Sn][Ny]ksi[Bc]kymmentä[Bc][Lu][Xp]yksi[X]y[Sn][Ny]ksi")))
        # A numeral as the first part of an ordinary compound.
        self.assertFalse(inflect.is_compound_numeral(tokenize(
            "[Lu][Xp]yksi[X]yksi[Bc][Ll][Xp]käsitteinen[X]käsittei[Sn][Ny]nen")))
        self.assertFalse(inflect.is_compound_numeral(tokenize("[Ln][Xp]talo[X]talo[Sn][Ny]")))


@unittest.skipUnless(os.path.exists(inflect.MOR_PATH), "voikko-fi is not installed")
class ThroughVoikko(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        inflect.init()

    def forms(self, headword, known=()):
        forms, check = inflect.headword_forms(headword, set(known).__contains__)
        return forms, check

    def test_noun(self):
        forms, check = self.forms("talo")
        self.assertEqual(check, ("word", "talo"))
        self.assertEqual(len(forms), 160)
        self.assertTrue({"talo", "talossa", "taloissamme", "talojen"} <= forms)
        self.assertFalse({"talossakin", "talossahan", "talonpoika", "talollinen"} & forms)

    def test_every_form_is_confirmed(self):
        for headword in ("juosta", "Helsinki", "sakset", "kirjoittaminen", "kahdeksankymmentä", "vapaa käyttö"):
            forms, check = self.forms(headword)
            self.assertTrue(forms, headword)
            bad = [f for f in forms if not inflect.confirmed(f, headword, check)]
            self.assertEqual(bad, [], headword)

    def test_special_headwords(self):
        self.assertIn("Helsingissä", self.forms("Helsinki")[0])
        sakset = self.forms("sakset")[0]
        self.assertIn("saksissa", sakset)
        self.assertNotIn("saksessa", sakset)          # no singular forms
        self.assertIn("kirjoittamisessa", self.forms("kirjoittaminen")[0])
        numeral = self.forms("kahdeksankymmentä")[0]
        self.assertIn("kahdeksallakymmenellä", numeral)
        self.assertNotIn("kahdeksalla", numeral)
        phrase = self.forms("vapaa käyttö")[0]
        self.assertIn("vapaassa käytössä", phrase)
        self.assertNotIn("vapaa käytössä", phrase)
        self.assertIn("1. Mooseksen kirjassa", self.forms("1. Mooseksen kirja")[0])
        self.assertEqual(self.forms("foto-"), (set(), None))

    def test_unknown_compound_takes_the_forms_of_its_last_part(self):
        forms, check = self.forms("qwertykissa", known={"kissa", "issa"})
        self.assertEqual(check, ("tail", 6, "kissa"))
        self.assertIn("qwertykissassa", forms)
        self.assertTrue(all(inflect.confirmed(f, "qwertykissa", check) for f in forms))
        self.assertIn("qwerty-talossa", self.forms("qwerty-talo", known={"talo"})[0])
        # Too short a last part without a hyphen, or one that is no headword.
        self.assertEqual(self.forms("qwertytalo", known={"talo"}), (set(), None))
        self.assertEqual(self.forms("qwertykissa"), (set(), None))

if __name__ == "__main__":
    unittest.main()
