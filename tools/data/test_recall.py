"""The build's recall checks: core forms, the exception list and the table
of common forms."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import inflect  # noqa: E402
import recall  # noqa: E402


class Lists(unittest.TestCase):
    def _file(self, text):
        f = tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False)
        f.write(text)
        f.close()
        self.addCleanup(os.unlink, f.name)
        return f.name

    def test_exception_lines(self):
        path = self._file("# comment\n\neri\tgenitive singular, nominative plural  # why\nsataa\tpresent 1sg\n")
        self.assertEqual(recall.read_exceptions(path),
                         {"eri": {"genitive singular", "nominative plural"}, "sataa": {"present 1sg"}})
        for bad in ("eri\n", "eri\tgenitive\n", "eri\tpresent 1sg\neri\tpast 3sg\n", "\tpast 3sg\n"):
            with self.assertRaises(ValueError, msg=bad):
                recall.read_exceptions(self._file(bad))

    def test_common_form_lines(self):
        self.assertEqual(recall.read_common_forms(self._file("# x\ntalon\ttalo\n\nollut\tolla # y\n")),
                         [("talon", "talo"), ("ollut", "olla")])
        for bad in ("talon talo\n", "talo\ttalo\n", "a\tb\tc\n", "\ttalo\n"):
            with self.assertRaises(ValueError, msg=bad):
                recall.read_common_forms(self._file(bad))

    def test_the_committed_lists_read(self):
        self.assertTrue(recall.read_exceptions())
        self.assertGreater(len(recall.read_common_forms()), 300)

    def test_core_check_judges_against_the_list(self):
        check = recall.CoreCheck({"eri": {"genitive singular"}, "sataa": {"present 1sg"}, "gone": {"past 3sg"}})
        check.add("talo", ("nominal",), [])
        check.add("eri", ("nominal",), ["genitive singular"])
        check.add("tulla", ("verb",), ["past 3sg"])
        check.add("sataa", ("verb",), [])
        self.assertEqual((check.required, check.complete, check.excepted), (4, 2, 1))
        self.assertEqual(check.failures, [("tulla", ["past 3sg"])])
        # sataa lacks nothing now: its line is stale; gone was not checked.
        self.assertEqual(check.stale(), ["sataa"])
        self.assertEqual(check.unchecked(), ["gone"])
        self.assertEqual(check.by_slot["genitive singular"], [1, 2])


@unittest.skipUnless(os.path.exists(inflect.MOR_PATH), "voikko-fi is not installed")
class ThroughVoikko(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        inflect.init()

    def missing(self, headword):
        forms, _ = inflect.headword_forms(headword, lambda w: False)
        return recall.missing_core_forms(headword, forms)

    def test_core_forms(self):
        for headword, missing in [("talo", []), ("tulla", []), ("luetella", []), ("vanhempi", []), ("ylin", []),
                                  ("sataa", ["present 1sg"]), ("alkeet", ["genitive singular", "partitive singular"]),
                                  ("eri", ["genitive singular", "partitive singular", "nominative plural"]),
                                  ("vapaa käyttö", None), ("ja", None), ("Helsinki", None)]:
            self.assertEqual(self.missing(headword), missing, headword)
        self.assertEqual([recall.inflects(w) for w in ("talo", "A-vitamiini", "ja", "vapaa käyttö", "-ja")],
                         [True, True, False, False, False])
        self.assertEqual(self.missing("A-vitamiini"), [])
        # A form the build does not give does not count.
        self.assertEqual(recall.missing_core_forms("talo", {"talo", "taloa", "talot"}), ["genitive singular"])

    def test_common_forms_are_confirmed_and_generated(self):
        pairs = recall.read_common_forms()
        self.assertEqual([p for p in pairs if not inflect.confirms(*p)], [])
        forms = {}
        lost = []
        for form, base in pairs:
            if base not in forms:
                forms[base] = inflect.headword_forms(base, lambda w: False)[0]
            if form not in forms[base]:
                lost.append((form, base))
        self.assertEqual(lost, [])


if __name__ == "__main__":
    unittest.main()
