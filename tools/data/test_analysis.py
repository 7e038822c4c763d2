"""Reading voikko-fi analyses: base forms, participles' verbs, harmony."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import analysis  # noqa: E402
from vfst import tokenize  # noqa: E402


class BaseForms(unittest.TestCase):
    def test_base_of_agrees_with_libvoikko(self):
        # (FSTOUTPUT, libvoikko's BASEFORM), as libvoikko gives them.
        cases = [
            ("[Ln][Xp]talo[X]talo[Sine][Ny]ssa", "talo"),
            ("[Lt][Xp]luettaa[X]luetel[Xj]la[X]l[Tn1][Eb]a", "luetella"),
            ("[Lt][Xp]luettaa[X]luet[Xj]ella[X]tele[Tt][Ap][P1][Ny][Ef]n", "luetella"),
            ("[Lt][Xp]luettaa[X]luet[Xj]ella[X]tele[Ll][Rv]v[Xj]a[X][Sg][Ny]an", "luetteleva"),
            ("[Lt][Xp]luettaa[X]luet[Xj]ella[X]tele[Ln]m[Xj]a[X]a[Re][Ll][Xj]ton[X]to[Sn][Ny]n", "luettelematon"),
            ("[Ll][Xp]porno=grafinen[X]porno[Bm]grafi[Sn][Ny]nen", "pornografinen"),
            ("[Lep][Xp]Lappa=järvi[X]lappa[Bm]järv[Sn][Ny]i", "Lappajärvi"),
            ("[Ln][Xp]ammatti[X]ammatt[Sn][Ny]i[Bh][Bc][Lnl][Xp]korkea[X]korke[Sn][Ny]a[Bh][Bc][Ln][Ica][Ion]"
             "[Xp]koulu[X]koulu[Sn][Ny][Ln]", "ammattikorkeakoulu"),
            ("[Ln][Xp]kissa[X]kisso[Ls]ittain[Xj][X]", "kissoittain"),
            ("[Xp]ell[X]ell[Lk][Tt][Xp]ei[X][Bm]e[P3][Ny]i", "ellei"),
            ("[Lu][Xp]kahdeksan[X]kahdeks[Sine][Nm]issa[Bc][Lu][Xp]kymmentä[X][Sine][Nm]kymmenissä",
             "kahdeksankymmentä"),
            ("[Lu][Xp]kahdeksas[X]kahdeksa[Sn][Ny]s[Bc]toista[Xp][X]", "kahdeksastoista"),
            ("[Lu][Xp]yksi[X]y[Sg][Ny]hden[Bh][Bc][Ln][Xp]suunta[X]suunta[Ll][Xj]inen[X]i[Sn][Ny]nen",
             "yhdensuuntainen"),
        ]
        for out, base in cases:
            self.assertEqual(analysis.base_of(tokenize(out)), base, out)

    def test_participle_verb(self):
        cases = [
            ("[Lt][Xp]olla[X]ol[Ll][Ru]l[Xj]ut[X][Sn][Ny]ut", "olla"),
            ("[Lt][Xp]olla[X]ol[Ll][Rt][Xj]tu[X]lu[Sn][Nm]t", "olla"),
            ("[Lt][Xp]luettaa[X]luet[Xj]ella[X]tele[Ll][Rv]v[Xj]a[X][Sn][Ny]a", "luetella"),
            ("[Lt][Xp]tehdä[X]teke[Ln]m[Xj]ä[X][Rm]ä[Sade][Ny]llä", "tehdä"),
            ("[Lt][Xp]tehdä[X]teke[Ln]m[Xj]ä[X]ä[Re][Ll][Xj]tön[X]ttöm[Sine][Nm]issä", "tehdä"),
            ("[Lt][Xp]hieno=säätää[X]hieno[Bm]säätä[Ll][Ru]n[Xj]yt[X][Sn][Ny]yt", "hienosäätää"),
            # No participles: a verb form, and a noun derived from a verb.
            ("[Lt][Xp]olla[X]o[Tt][Ap][P3][Ny][Ef]n", None),
            ("[Lt][Xp]laulaa[X]laula[Ln][Xj]ja[X][Sn][Ny]ja", None),
        ]
        for out, verb in cases:
            self.assertEqual(analysis.participle_verb(tokenize(out)), verb, out)

    def test_lexeme_split_and_derivation_tags(self):
        tokens = tokenize("[Lt][Xp]luettaa[X]luetel[Xj]la[X]l[Tn1][Eb]a")
        prefix, rest = analysis.lexeme_split(tokens)
        self.assertEqual("".join(prefix), "[Lt][Xp]luettaa[X]")
        self.assertEqual(analysis.derivation_tags(rest), ["[Xj]"])
        rest = analysis.lexeme_split(tokenize("[Ln][Xp]ajo[X]ajo[Sn][Ny][Bh][Bc][Lnl][Xp]hämärä[X]hämär[Sn][Ny]ä[Ln]"))[1]
        self.assertEqual(analysis.derivation_tags(rest), ["[Ln]"])
        self.assertIsNone(analysis.lexeme_split(tokenize("[Ls]ja")))

    def test_harmony(self):
        for word, want in [("talo", "back"), ("kynä", "front"), ("metri", "front"), ("manometri", "back"),
                           ("olympiä", "front"), ("Helsinki", "front"), ("AUTO", "back")]:
            self.assertEqual(analysis.harmony(word), want, word)


if __name__ == "__main__":
    unittest.main()
