"""Checks of what the generated forms must hold, which the data build fails
on:

- core forms: every single-word headword that libvoikko analyses as a noun,
  an adjective or a verb (with the headword as base form, or one that
  differs from it only in case) has among its forms, each confirmed by
  libvoikko as that form of it:
    nouns and adjectives: the genitive and partitive singular and the
    nominative plural (talon, taloa, talot);
    verbs: the present first person singular, the past third person
    singular and the past active participle (tulen, tuli, tullut);
  except the words core_form_exceptions.txt lists with the forms they lack;
- common forms: every pair of common_forms.tsv, a table of very common
  (form, base) pairs written by hand, whose base is a headword of the build
  is one of the generated pairs.

Functions that analyse need inflect.init() in the process.
"""

import os

import inflect
from analysis import participle_verb
from vfst import tokenize

HERE = os.path.dirname(os.path.abspath(__file__))
EXCEPTIONS_PATH = os.path.join(HERE, "core_form_exceptions.txt")
COMMON_FORMS_PATH = os.path.join(HERE, "common_forms.tsv")

# Per kind of word: (name, tags the generated form carries, attributes of
# the libvoikko analysis that confirms it).
CORE_FORMS = {
    "nominal": (
        ("genitive singular", ("[Sg]", "[Ny]"), {"SIJAMUOTO": "omanto", "NUMBER": "singular"}),
        ("partitive singular", ("[Sp]", "[Ny]"), {"SIJAMUOTO": "osanto", "NUMBER": "singular"}),
        ("nominative plural", ("[Sn]", "[Nm]"), {"SIJAMUOTO": "nimento", "NUMBER": "plural"}),
    ),
    "verb": (
        ("present 1sg", ("[Tt]", "[Ap]", "[P1]", "[Ny]"),
         {"MOOD": "indicative", "TENSE": "present_simple", "PERSON": "1", "NUMBER": "singular"}),
        ("past 3sg", ("[Tt]", "[Ai]", "[P3]", "[Ny]"),
         {"MOOD": "indicative", "TENSE": "past_imperfective", "PERSON": "3", "NUMBER": "singular"}),
        ("past active participle", ("[Ru]", "[Sn]", "[Ny]"),
         {"PARTICIPLE": "past_active", "SIJAMUOTO": "nimento", "NUMBER": "singular"}),
    ),
}
SLOT_NAMES = {name for slots in CORE_FORMS.values() for name, _, _ in slots}
KIND_OF_CLASS = {"nimisana": "nominal", "laatusana": "nominal", "nimisana_laatusana": "nominal", "teonsana": "verb"}
# libvoikko's classes of words that inflect.
INFLECTING_CLASSES = {"nimisana", "laatusana", "nimisana_laatusana", "teonsana", "kieltosana", "etunimi", "sukunimi",
                      "paikannimi", "nimi", "lukusana", "asemosana"}
# Tags a core form may not carry: possessives, comparison (but that of the
# headword itself: vanhempi, ylin), clitics.
_EXTRA = ("[O", "[C", "[F")


def _single_word(headword):
    return " " not in headword and not headword.startswith("-") and not headword.endswith("-")


def _core_analyses(headword):
    """The analyses of a single-word headword with the headword as base form,
    or else with a base form that differs from it only in case (as the
    forms are made, see inflect.word_forms)."""
    if not _single_word(headword):
        return []
    analyses = inflect.analyse_full(headword)
    exact = [a for a in analyses if a.get("BASEFORM") == headword]
    if exact:
        return exact
    other = [a for a in analyses if a.get("BASEFORM", "").lower() == headword.lower()]
    return [a for a in other if a["BASEFORM"] == other[0]["BASEFORM"]]


def inflects(headword):
    """Whether libvoikko reads a single-word headword as an inflecting word
    (see _core_analyses)."""
    return any(a.get("CLASS") in INFLECTING_CLASSES for a in _core_analyses(headword))


def core_kinds(headword):
    """The kinds of word ("nominal", "verb") libvoikko reads a single-word
    headword as (see _core_analyses); empty for other words."""
    kinds = {KIND_OF_CLASS.get(a.get("CLASS")) for a in _core_analyses(headword)}
    return tuple(k for k in ("nominal", "verb") if k in kinds)


def _confirms_slot(form, base, attributes):
    for a in inflect.analyse_full(form):
        if any(a.get(k) != v for k, v in attributes.items()):
            continue
        if "PARTICIPLE" in attributes:
            out = a.get("FSTOUTPUT", "")
            if out and participle_verb(tokenize(out)) == base:
                return True
        elif a.get("BASEFORM") == base:
            return True
    return False


def missing_core_forms(headword, forms):
    """The names of the core forms a headword lacks among forms (the set it
    was given), or None when it needs none."""
    kinds = core_kinds(headword)
    if not kinds:
        return None
    base = _core_analyses(headword)[0]["BASEFORM"]
    got = inflect.word_forms(headword)
    tagged = got[0] if got is not None else {}
    own = {t for a in _core_analyses(headword) for t in tokenize(a.get("FSTOUTPUT", "")) if t.startswith("[C")}

    def plain(tags):
        return not any(t.startswith(_EXTRA) and t not in own for t in tags)

    missing = []
    for kind in kinds:
        for name, want, attributes in CORE_FORMS[kind]:
            found = False
            for word in sorted(tagged):
                form = inflect.restore_case(word, headword)
                if form not in forms:
                    continue
                if not any(set(want) <= set(t) and plain(t) for t in tagged[word]):
                    continue
                if _confirms_slot(form, base, attributes):
                    found = True
                    break
            if not found:
                missing.append(name)
    return missing


def read_exceptions(path=EXCEPTIONS_PATH):
    """headword -> set of core form names it lacks. Lines "headword TAB
    name, name"; "#" begins a comment."""
    out = {}
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.split("#", 1)[0].rstrip()
            if not line.strip():
                continue
            word, _, names = line.partition("\t")
            slots = {s.strip() for s in names.split(",") if s.strip()}
            if not word or not slots or not slots <= SLOT_NAMES or word in out:
                raise ValueError(f"{path}:{n}: bad exception line")
            out[word] = slots
    return out


def read_common_forms(path=COMMON_FORMS_PATH):
    """The (form, base) pairs of the table, in file order. Lines "form TAB
    base"; "#" begins a comment."""
    pairs = []
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.split("#", 1)[0].rstrip()
            if not line.strip():
                continue
            fields = line.split("\t")
            if len(fields) != 2 or not all(fields) or fields[0] == fields[1]:
                raise ValueError(f"{path}:{n}: bad pair line")
            pairs.append((fields[0], fields[1]))
    return pairs


class CoreCheck:
    """Gathers missing_core_forms over a build and judges them against the
    exception list."""

    def __init__(self, exceptions):
        self.exceptions = exceptions
        self.required = 0
        self.complete = 0
        self.excepted = 0
        self.failures = []      # (headword, missing names) not excepted
        self.listed = {}        # listed headword -> the names it lacks
        self.by_slot = {}       # name -> [have, need]

    def add(self, headword, kinds, missing):
        self.required += 1
        if headword in self.exceptions:
            self.listed[headword] = set(missing)
        for kind in kinds:
            for name, _, _ in CORE_FORMS[kind]:
                got = self.by_slot.setdefault(name, [0, 0])
                got[1] += 1
                got[0] += name not in missing
        if not missing:
            self.complete += 1
            return
        if set(missing) <= self.exceptions.get(headword, set()):
            self.excepted += 1
        else:
            self.failures.append((headword, missing))

    def stale(self):
        """The listed headwords that were checked and lack other forms than
        listed (the list must say what they lack)."""
        return [w for w, missing in sorted(self.listed.items()) if missing != self.exceptions[w]]

    def unchecked(self):
        """The listed headwords that were not checked."""
        return [w for w in sorted(self.exceptions) if w not in self.listed]
