"""The dictd reader and the gloss merge, on small inline samples."""

import gzip
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import dictd  # noqa: E402
import glosses  # noqa: E402

KUUSI_N = "kuusi /kˈuːsɪ/ <n>\nspruce\nkuusipuu\n"
KUUSI_NUM = "kuusi /kˈuːsɪ/ <numeral>\nsix\nnumero 6\n"
OLLA = ("olla /ˈolla/ <v>\n1. be\nsisältää sama ominaisuus\n2. be, exist\nmuodostaa osa todellisuudesta\n"
        "3. have\nsana, jolla ilmaistaan omistusta\n")
META = "00-database-info\nsuomi-English FreeDict+WikDict dictionary\n"


def b64(n):
    digits = ""
    while True:
        digits = dictd.B64_ALPHABET[n % 64] + digits
        n //= 64
        if n == 0:
            return digits


def write_dictionary(directory, bodies):
    """An installed-style dictionary of the given (index headword, body) list."""
    data = b""
    index = []
    for headword, body in bodies:
        raw = body.encode("utf-8")
        index.append(f"{headword}\t{b64(len(data))}\t{b64(len(raw))}")
        data += raw
    index_path = os.path.join(directory, "x.index")
    dict_path = os.path.join(directory, "x.dict.dz")
    with open(index_path, "w", encoding="utf-8") as f:
        f.write("\n".join(index) + "\n")
    with gzip.open(dict_path, "wb") as f:
        f.write(data)
    return index_path, dict_path


class Base64(unittest.TestCase):
    def test_digits_most_significant_first(self):
        cases = {"A": 0, "B": 1, "Z": 25, "a": 26, "z": 51, "0": 52, "9": 61, "+": 62, "/": 63,
                 "BA": 64, "R6yt": 17 * 64**3 + 58 * 64**2 + 50 * 64 + 45, "HRH9": 7 * 64**3 + 17 * 64**2 + 7 * 64 + 61}
        for text, value in cases.items():
            self.assertEqual(dictd.decode_b64(text), value, text)

    def test_bad_digits(self):
        for text in ("", "A-", "é", " B"):
            with self.assertRaises(ValueError):
                dictd.decode_b64(text)


class Index(unittest.TestCase):
    def test_metadata_lines_are_skipped(self):
        text = ("00databasealphabet\tR6yt\tBN\n00databaseutf8\tA\tB\n00-database-info\tc\tRA\n"
                "1 mooseksen kirja\tBpN\tBg\nkuusi\tHRH9\t8\n")
        self.assertEqual(dictd.parse_index(text), [
            ("1 mooseksen kirja", 1 * 64**2 + 41 * 64 + 13, 96),
            ("kuusi", dictd.decode_b64("HRH9"), 60),
        ])

    def test_bad_line(self):
        with self.assertRaises(ValueError):
            dictd.parse_index("kuusi\tA\n")


class Blocks(unittest.TestCase):
    def test_unnumbered_sense(self):
        b = dictd.parse_block(KUUSI_N)
        self.assertEqual((b.headword, b.pos), ("kuusi", "n"))
        self.assertEqual([(s.text, s.definitions) for s in b.senses], [("spruce", ["kuusipuu"])])

    def test_numbered_senses(self):
        b = dictd.parse_block(OLLA)
        self.assertEqual([s.text for s in b.senses], ["be", "be, exist", "have"])
        self.assertEqual(b.senses[2].definitions, ["sana, jolla ilmaistaan omistusta"])

    def test_headword_keeps_its_case_and_punctuation(self):
        b = dictd.parse_block("1. Mooseksen kirja /ˈyksi mˈoːsekseŋ kˈirja/ <n>\nGenesis\nyksi kirjoista\n")
        self.assertEqual((b.headword, b.pos), ("1. Mooseksen kirja", "n"))
        self.assertEqual([s.text for s in b.senses], ["Genesis"])

    def test_several_pronunciations_and_no_pos(self):
        b = dictd.parse_block("above ground //əˈbʌv// //ɡɹaʊnd//\n1. valtavirtainen\nexisting\n2. maanpäällinen\nalive\n")
        self.assertEqual((b.headword, b.pos), ("above ground", ""))
        self.assertEqual([s.text for s in b.senses], ["valtavirtainen", "maanpäällinen"])

    def test_sense_without_definition_line(self):
        b = dictd.parse_block("accidentally //x// <adv>\n1. epähuomiossa, vahingossa\n2. sattumalta\nunexpectedly\n")
        self.assertEqual([(s.text, s.definitions) for s in b.senses],
                         [("epähuomiossa, vahingossa", []), ("sattumalta", ["unexpectedly"])])

    def test_stray_sub_sense_numbers(self):
        body = ("good //ɡʊd// <adj>\n1. hyvä 2.\nethical\n 3.\nbeneficial\n 4.\neffective\n"
                "2. hyvä, terveellinen\nhealthful\n")
        b = dictd.parse_block(body)
        self.assertEqual([s.text for s in b.senses], ["hyvä", "hyvä, terveellinen"])
        self.assertEqual(b.senses[0].definitions, ["ethical", "beneficial", "effective"])
        b = dictd.parse_block("a lot //x// <pronoun>\npaljon 2.\na large amount\n 3.\nmany things\n")
        self.assertEqual([s.text for s in b.senses], ["paljon"])

    def test_a_number_that_starts_the_text_is_not_a_sense_number(self):
        b = dictd.parse_block("Numbers /x/ <pn>\n4. Mooseksen kirja, 4. Mooseksen kirja\nfourth book\n")
        self.assertEqual([s.text for s in b.senses], ["4. Mooseksen kirja, 4. Mooseksen kirja"])

    def test_read_dictionary_with_several_blocks_of_one_headword(self):
        with tempfile.TemporaryDirectory() as d:
            index, data = write_dictionary(d, [("00-database-info", META), ("kuusi", KUUSI_N),
                                               ("kuusi", KUUSI_NUM), ("olla", OLLA)])
            blocks = dictd.read_dictionary(index, data)
        self.assertEqual([(b.headword, b.pos) for b in blocks],
                         [("kuusi", "n"), ("kuusi", "numeral"), ("olla", "v")])
        entries = glosses.texts(glosses.fin_eng_entries(blocks))
        self.assertEqual(entries["kuusi"], [("noun", ["spruce"]), ("num", ["six"])])
        self.assertEqual(entries["olla"], [("verb", ["be", "exist", "have"])])

    def test_entry_past_the_end(self):
        with tempfile.TemporaryDirectory() as d:
            index, data = write_dictionary(d, [("kuusi", KUUSI_N)])
            with open(index, "w", encoding="utf-8") as f:
                f.write(f"kuusi\tA\t{b64(1000)}\n")
            with self.assertRaises(ValueError):
                dictd.read_dictionary(index, data)


class Merge(unittest.TestCase):
    def test_merge_under_the_primary_blocks(self):
        M = glosses.Meaning

        def inv(english):
            return M([english], [f"of {english}"], inverted=True)

        primary = {"kuusi": [("noun", [M(["spruce"])]), ("num", [M(["six"])])],
                   "talo": [("noun", [M(["house", "home"])])]}
        extra = {"kuusi": [("num", [inv("six"), inv("Six")]), ("noun", [inv("six")]), ("adj", [inv("sixfold")])],
                 "talo": [("noun", [inv("home"), inv("house"), inv("building")])],
                 "kuutonen": [("noun", [inv("six")])]}
        merged = glosses.texts(glosses.merge(primary, extra))
        # Nothing already said (in any case) is repeated; new parts of speech follow.
        self.assertEqual(merged["kuusi"], [("noun", ["spruce", "six (of six)"]), ("num", ["six"]),
                                           ("adj", ["sixfold (of sixfold)"])])
        self.assertEqual(merged["talo"], [("noun", ["house, home", "building (of building)"])])
        self.assertEqual(merged["kuutonen"], [("noun", ["six (of six)"])])
        self.assertEqual(primary["talo"], [("noun", [M(["house", "home"])])])  # inputs untouched

    def test_pos_names_and_table_order(self):
        self.assertEqual([glosses.pos_name(p) for p in ("n", "v", "adj", "pn", "numeral", "postposition", "")],
                         ["noun", "verb", "adj", "name", "num", "postp", "phrase"])
        with self.assertRaises(ValueError):
            glosses.pos_name("gerund")
        entries = {"a": [("verb", ["x"]), ("noun", ["y"])], "b": [("noun", ["z"])], "c": [("adj", ["w"])]}
        self.assertEqual(glosses.pos_table(entries), ["noun", "adj", "verb"])

    def test_format_limits(self):
        entries = {"a": [("noun", [f"m{i}" for i in range(300)])], "b": [("noun", [])]}
        out, dropped = glosses.finish(entries)
        self.assertEqual(len(out["a"][0][1]), 255)
        self.assertEqual(dropped, 45)
        self.assertNotIn("b", out)


if __name__ == "__main__":
    unittest.main()
