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
            # maa + -han, but also the illative of maa, which stays.
            "maa": {("[Sn]", "[Ny]")},
            "maahan": {("[Sn]", "[Ny]", "[Ef]"), ("[Sill]", "[Ny]")},
        }
        got = inflect.drop_untagged_clitics(forms)
        self.assertEqual(sorted(got), ["maa", "maahan", "talo", "taloa", "talos", "talossa"])
        self.assertEqual(got["maahan"], {("[Sill]", "[Ny]")})

    def test_question_clitic_only_on_finite_forms(self):
        forms = {
            "onko": {("[Tt]", "[Ap]", "[P3]", "[Ny]", "[Ef]", "[Fko]", "[Ef]")},
            "enkö": {("[P1]", "[Ny]", "[Fko]", "[Ef]")},
            "ollako": {("[Tn1]", "[Eb]", "[Fko]")},
            "olkoonko": {("[Tk]", "[Ap]", "[P3]", "[Ny]", "[Ef]", "[Fko]")},
            "oleko": {("[Tt]", "[Ap]", "[Et]", "[Fko]")},
            "ole": {("[Tt]", "[Ap]", "[Et]")},
        }
        self.assertEqual(sorted(inflect.ko_on_finite_forms_only(forms)), ["enkö", "ole", "onko"])

    def test_restore_case(self):
        self.assertEqual(inflect.restore_case("helsingissä", "Helsinki"), "Helsingissä")
        self.assertEqual(inflect.restore_case("aa-liikkeessä", "AA-liike"), "AA-liikkeessä")
        self.assertEqual(inflect.restore_case("talossa", "talo"), "talossa")

    def test_compound_numerals(self):
        self.assertTrue(inflect.is_compound_numeral(tokenize("[Lu][Xp]kahdeksan[X]kahdeks[Sn][Ny]an[Bc]kymmentä")))
        self.assertTrue(inflect.is_compound_numeral(tokenize("[Lu][Xp]kahdeksan[X]kahdeks[Sg][Ny]an[Bc]toista[Xp][X]")))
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

    def assertForms(self, headword, present, absent=(), known=()):
        forms, check = self.forms(headword, known)
        self.assertTrue(set(present) <= forms, (headword, sorted(set(present) - forms)))
        self.assertFalse(set(absent) & forms, (headword, sorted(set(absent) & forms)))
        bad = [f for f in forms if not inflect.confirmed(f, headword, check)]
        self.assertEqual(bad, [], headword)
        return forms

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

    def test_headword_in_other_case_than_voikko_base(self):
        forms = self.assertForms("A-vitamiini", ["A-vitamiinia", "A-vitamiinin", "A-vitamiinit"], ["a-vitamiinia"])
        self.assertEqual(self.forms("A-vitamiini")[1], ("word", "a-vitamiini"))
        self.assertIn("A-vitamiineihin", forms)
        # A name written like a common adjective: no comparison.
        self.assertForms("Ankara", ["Ankarassa", "Ankaran"], ["Ankarampi", "Ankarimmassa", "ankarassa"])

    def test_words_whose_analysis_has_marks_beyond_the_base_form(self):
        # A morpheme boundary, a class closing a compound, a derivation, a
        # numeral with its case before its base form, and "toista".
        self.assertForms("pornografinen", ["pornografisen", "pornografista", "pornografiset"])
        self.assertForms("Lappajärvi", ["Lappajärvellä", "Lappajärven"])
        self.assertForms("ammattikorkeakoulu", ["ammattikorkeakoulussa", "ammattikorkeakoulut"])
        self.assertForms("kesto", ["keston", "kestoa", "kestot"])
        self.assertForms("sata", ["sadan", "sataa", "sadassa", "satoja"])
        self.assertForms("kahdeksantoista", ["kahdeksassatoista", "kahdeksaatoista"], ["kahdeksassa"])
        self.assertForms("kahdeksaskymmenes", ["kahdeksannenkymmenennen", "kahdeksannessakymmenennessä"])
        self.assertForms("maa", ["maahan", "maassa"], ["maahan-", "maakin"])

    def test_derived_verbs_in_both_grades(self):
        self.assertForms("luetella", ["luettelen", "luettele", "luetteli", "luettelee", "luettelisin", "lueteltiin"],
                         ["luettaa", "luetti", "luettelija", "luettelu"])
        self.assertForms("puhutella", ["puhuttelen", "puhutteli"])
        self.assertForms("kehitellä", ["kehittelen", "kehitteli"])
        self.assertForms("hienosäätää", ["hienosäädän", "hienosääti"], ["hienosäädellyiden", "hienosäädellä"])
        self.assertForms("deaktivoida", ["deaktivoin", "deaktivoi"])

    def test_participles_with_case_and_number(self):
        self.assertForms("olla", [
            "ollut", "olleet", "olleessa", "oltu", "ollun", "oleva", "olevan", "olevassa", "olevat", "oltava",
            "oltavissa", "olema", "olematon", "olemattomien"],
            # possessives, comparison, -vainen and -mallinen, clitics
            ["olevani", "olleemme", "olevampi", "olevainen", "olevaisessa", "olemallinen", "olevakin", "ollutko"])
        self.assertForms("luetella", ["luetteleva", "luetellut", "lueteltu", "lueteltava", "luettelematon"])
        self.assertForms("tehdä", ["tehnyt", "tehty", "tekevä", "tekemä", "tekemällä", "tekemättömissä"])

    def test_question_clitic(self):
        self.assertForms("olla", ["onko", "oletko", "olisiko", "ollaanko", "olinko", "lieneekö"],
                         ["ollako", "oleko", "olevako", "olkoonko"])
        self.assertForms("voida", ["voiko", "voinko"])
        self.assertForms("ei", ["eikö", "enkö", "etkö", "eivätkö"])
        self.assertForms("talo", [], ["taloko", "talossako"])

    def test_multiword_headword_with_an_unknown_nen_adjective(self):
        self.assertForms("kolloidinen hopea", ["kolloidisen hopean", "kolloidisessa hopeassa", "kolloidiset hopeat",
                                               "kolloidisia hopeita"],
                         ["kolloidinen hopeaa", "kolloidinen hopeassa", "kolloidisen hopeaa"])
        self.assertForms("Jordanian hašemiittinen kuningaskunta",
                         ["Jordanian hašemiittisessa kuningaskunnassa"], ["Jordanian hašemiittinen kuningaskunnassa"])
        self.assertForms("nimzo-intialainen puolustus", ["nimzo-intialaiseen puolustukseen"])
        self.assertForms("kuušilaiset kielet", ["kuušilaisissa kielissä", "kuušilaisten kielten"])
        self.assertForms("skoonen murre", ["skoonen murteessa"], ["skoosessa murteessa"])
        self.assertFalse(inflect.is_unknown_nen_word("offset"))

    def test_multiword_headwords_inflect_only_as_nouns_names_or_adjectives(self):
        # A verb phrase, an interjection, an adverb, a proverb and a phrase:
        # their last word's forms would be nonsense ("ampua oheemme").
        for headword in ("ampua ohi", "herranen aika", "aivan sama", "ei haukku haavaa tee", "auringon alla"):
            self.assertTrue(inflect.multiword_forms(headword.split(" ")), headword)
            self.assertEqual(inflect.headword_forms(headword, set().__contains__, nominal=False),
                             (set(), ("left out", "no nominal sense")), headword)
        self.assertForms("Aasian kisat", ["Aasian kisoissa", "Aasian kisojen"])
        self.assertEqual(self.forms("punainen kuin omena"), (set(), ("left out", "simile")))

    def test_only_attributes_and_joined_words_agree(self):
        cases = [
            # (headword, forms it has, forms it must not have)
            ("Bosnia ja Hertsegovina", ["Bosniassa ja Hertsegovinassa"], ["Bosnia ja Hertsegovinassa"]),
            ("rauha ja hiljaisuus", ["rauhassa ja hiljaisuudessa"], []),
            ("Aku Ankka", ["Aku Ankalle"], ["Akulle Ankalle"]),
            ("Los Angeles", ["Los Angelesissa"], ["Losissa Angelesissa"]),
            ("Mikki Hiiri -hattu", ["Mikki Hiiri -hatussa"], ["Mikissä Hiiressä -hatussa"]),
            ("Kuningas Jaakon Raamattu", ["Kuningas Jaakon Raamatussa"], ["Kuninkaassa Jaakon Raamatussa"]),
            # "oman" is a genitive of oma, not the name Oman.
            ("oman edun tavoittelu", ["oman edun tavoittelussa"], ["omanissa edun tavoittelussa"]),
            ("ensimmäinen kerros", ["ensimmäisessä kerroksessa"], ["ensimmäinen kerroksessa"]),
            ("puhallettava seksinukke", ["puhallettavassa seksinukessa"], ["puhallettavaisessa seksinukessa"]),
            # mennyt, not the plural of menty.
            ("mennyt vuosi", ["menneille vuosille", "menneiden vuosien"], ["mennyille vuosille", "mentyjen vuosien"]),
        ]
        for headword, present, absent in cases:
            self.assertForms(headword, present, absent)

    def test_participle_headwords_take_no_derivation(self):
        self.assertForms("puhallettava", ["puhallettavassa", "puhallettavia", "puhallettavampi"],
                         ["puhallettavainen", "puhallettavaisessa"])

    def test_last_part_only_where_the_harmony_stays(self):
        # Read as one word, manometri takes back endings; metri front ones.
        self.assertEqual(self.forms("manometri", known={"metri"}), (set(), ("left out", "harmony")))
        self.assertForms("Mantoux-testi", ["Mantoux-testiä", "Mantoux-testissä"], known={"testi"})
        self.assertForms("amerikantikli", ["amerikantikliä"], known={"tikli"})
        self.assertFalse(inflect.tail_keeps_harmony("mano", "metri"))
        self.assertTrue(inflect.tail_keeps_harmony("ylä", "metri"))
        self.assertTrue(inflect.tail_keeps_harmony("mano", "kissa"))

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
