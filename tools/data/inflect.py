"""Inflected forms of headwords, generated with the voikko-fi morphology.

Each headword is analysed with libvoikko. From an analysis whose base form is
the headword itself, the transducer is walked with its output held to the
analysis up to its last base form ([Xp]...[X]). Beyond it the walk takes the
headword's own derivation again (the same derivation tags, and letters that
give the same base form: luetella has both luetel- and luettele-) and case,
number, possessive, comparison, mood, tense, person and infinitive endings,
but no compound boundary, further derivation or clitic other than -ko/-kö.
Verbs also get
- their participles (oleva, oltava, ollut, oltu, olema, olematon) in every
  case and number, without possessive suffixes or comparison;
- the question clitic -ko/-kö on their finite forms (onko, olisiko, enkö).
Forms that are another form of the same slot plus an untagged clitic
(-han/-hän, -pa/-pä, -pas/-päs, -s) are dropped.

Beyond that:
- plural-only nouns (sakset): the plural forms of their singular base;
- -minen nouns (kirjoittaminen): the fourth-infinitive forms of their verb;
- compound numerals (kahdeksankymmentä): every part in the same case and
  number (kahdeksallakymmenellä); a closing "toista" stays as it is
  (kahdeksassatoista);
- multiword headwords: the last word inflected, earlier words kept as they
  are unless they are nominatives that agree with it (vapaa käyttö ->
  vapaassa käytössä); an earlier -inen adjective voikko does not know
  agrees with the endings every -nen word takes (kolloidisessa hopeassa);
- compounds unknown to voikko whose last part is a known headword: that
  part's forms after the unchanged first part, unless the first part would
  give the whole word other endings (see tail_keeps_harmony).

Every generated form carries a check: the words voikko must analyse back to a
given base form, which the build uses to verify a sample.
"""

import functools
import itertools
import sys
from typing import NamedTuple, Optional

from analysis import (CASE, DERIVATION, GROUP, GROUP_END, INFLECTION, KO, LETTER, MARK, VERB_CLASSES,
                      derivation_tags, harmony, lexeme_split, part_base, participle_verb, split_parts, symbol_kind,
                      word_class)
from vfst import Transducer, tokenize

MOR_PATH = "/usr/lib/voikko/5/mor-standard/mor.vfst"

UNTAGGED_CLITICS = ("han", "hän", "pa", "pä", "pas", "päs", "s")

# Word classes that decline: nouns, adjectives, names, numerals, pronouns.
NOMINAL_CLASSES = {"[Ln]", "[Lnl]", "[Ll]", "[Lee]", "[Lem]", "[Lep]", "[Les]", "[Lu]", "[Lr]", "[La]"}

# The derivation tags a participle adds after its verb, and the tag that
# marks its forms.
PARTICIPLE_TAGS = (
    (("[Ll]", "[Rv]", "[Xj]"), "[Rv]"),
    (("[Ll]", "[Ra]", "[Xj]"), "[Ra]"),
    (("[Ll]", "[Ru]", "[Xj]"), "[Ru]"),
    (("[Ll]", "[Rt]", "[Xj]"), "[Rt]"),
    (("[Ln]", "[Rm]", "[Xj]"), "[Rm]"),
    (("[Ln]", "[Xj]", "[Re]", "[Ll]", "[Xj]"), "[Re]"),
)

# The letters of a participle's [Xj] group, and letters that may not follow
# it: -mallinen and -vainen adjectives (olemallinen, kuolevainen) are words
# derived from participles, not their forms.
PARTICIPLE_GROUPS = ("a", "ä", "ut", "yt", "tu", "ty", "u", "y", "ton", "tön")
NOT_AFTER_PARTICIPLE = ("ai", "äi")

# The classes of words that agree with the word they stand before:
# adjectives (participles among them) and numerals. A noun or name there
# stays as it is ("Mikki Hiiri", "Kuningas Jaakon Raamattu", "Sri Lanka")
# unless a conjunction joins it to the next word ("Bosnia ja Hertsegovina").
ATTRIBUTE_CLASSES = {"[Ll]", "[Lnl]", "[Lu]"}
COORDINATORS = ("ja", "tai", "sekä")

# -nen words all take the same endings; these two lend them by harmony.
NEN_MODELS = {"back": "punainen", "front": "sininen"}

_transducer = None
_voikko = None
_kinds = None


def init(mor_path=MOR_PATH):
    """Loads the transducer and libvoikko in this process."""
    global _transducer, _voikko, _kinds
    import libvoikko
    sys.setrecursionlimit(20000)
    _transducer = Transducer(mor_path)
    _voikko = libvoikko.Voikko("fi")
    _kinds = [symbol_kind(s) for s in _transducer.symbols]


@functools.lru_cache(maxsize=200_000)
def analyse_full(word):
    """Every libvoikko analysis of word, as dicts of its attributes."""
    return tuple(dict(a) for a in _voikko.analyze(word))


def analyse(word):
    """(base form, FSTOUTPUT) of every libvoikko analysis of word."""
    return [(a.get("BASEFORM", ""), a.get("FSTOUTPUT", "")) for a in analyse_full(word)]


def _without(items, item):
    i = items.index(item)
    return items[:i] + items[i + 1:]


class Walk(NamedTuple):
    """A walk of the transducer that gives the forms of one analysis."""
    prefix: tuple           # output symbols the path begins with
    gap: tuple              # then, after any case, number and [Bc] tags, these
    derivation: tuple       # the headword's derivation tags, sorted
    target: Optional[str]   # the base form the derivation rebuilds, if any
    groups: int             # the number of [Xj] groups that rebuild it
    closing: bool           # a class tag may close the path (...[Sn][Ny][Ln])
    participles: bool       # a verb's participles too
    ko: bool                # the question clitic too
    blocked: tuple          # tags the path may not take


class PathFilter:
    """What the walk may take after the prefix (see Transducer.generate).

    The path must take the derivation tags of the headword (in any order); a
    verb's path may instead go on with one participle's, beginning with its
    class tag. While the headword's base form is being rebuilt, its letters
    must begin that base form and the last of its [Xj] groups must complete
    it. A participle takes only case, number and negation tags, a group of
    PARTICIPLE_GROUPS, and no letters of NOT_AFTER_PARTICIPLE right after
    it. State: (candidates, letters, group, groups done, the letters since a
    participle's group or None, the gap still to take, closed); a candidate
    is (the headword's derivation tags still to take, the class tag a
    participle begins with or None, the participle's other tags still to
    take, the tags to add to its forms)."""

    def __init__(self, walk):
        ids = _transducer.symbol_id
        own = tuple(sorted(ids[t] for t in walk.derivation))
        candidates = [(own, None, (), ())]
        if walk.participles:
            for tags, marker in PARTICIPLE_TAGS:
                candidates.append((own, ids[tags[0]], tuple(sorted(ids[t] for t in tags[1:])), (marker,)))
        self.target = walk.target
        self.groups = walk.groups
        # A participle headword (puhallettava) no more takes -vainen than a
        # verb's participles do.
        self.participle = any(marker in walk.derivation for _, marker in PARTICIPLE_TAGS)
        self.ko = walk.ko
        self.closing = walk.closing
        self.blocked = {ids[t] for t in walk.blocked if t in ids}
        self.boundary = ids["[Bc]"]
        gap = tuple(ids[t] for t in walk.gap)
        self.start = (tuple(candidates), "" if walk.groups else None, None, 0, None, gap, False)
        self.record = {i for i, k in enumerate(_kinds) if k in (CASE, INFLECTION, KO)}

    @staticmethod
    def _take(candidate, o):
        own, first, rest, marker = candidate
        if own:
            return (_without(own, o), first, rest, marker) if o in own else None
        if first is not None:
            return ((), None, rest, marker) if o == first else None
        return ((), None, _without(rest, o), marker) if o in rest else None

    def advance(self, state, o):
        kind = _kinds[o]
        candidates, letters, group, done, after, gap, closed = state
        if gap:
            if o == gap[0]:
                return candidates, letters, group, done, after, gap[1:], closed
            return state if kind == CASE or o == self.boundary else None
        if closed:
            return None
        if group is not None:
            if kind == LETTER:
                return candidates, letters, group + _transducer.symbols[o], done, None, (), False
            if kind != GROUP_END:
                return None
            done += 1
            if done == self.groups:
                if letters + group != self.target:
                    return None
                letters = None
                if self.participle and group in PARTICIPLE_GROUPS:
                    after = ""
            elif done > self.groups:
                if group not in PARTICIPLE_GROUPS:
                    return None
                after = ""
            return candidates, letters, None, done, after, (), False
        if kind == LETTER:
            if letters is None:
                if after is None:
                    return state
                after += _transducer.symbols[o]
                if after in NOT_AFTER_PARTICIPLE:
                    return None
                return candidates, None, None, done, after if len(after) < 2 else None, (), False
            letters += _transducer.symbols[o]
            return (candidates, letters, None, done, None, (), False) if self.target.startswith(letters) else None
        if kind == CASE or kind == MARK:
            return None if o in self.blocked else (candidates, letters, None, done, None, (), False)
        if kind == INFLECTION or (kind == KO and self.ko):
            kept = tuple(c for c in candidates if not c[3])
            return (kept, letters, None, done, None, (), False) if kept else None
        if kind == GROUP or kind == DERIVATION:
            kept = tuple(t for t in (self._take(c, o) for c in candidates) if t is not None)
            if kept:
                return kept, letters, "" if kind == GROUP else None, done, None, (), False
            if self.closing and _transducer.symbols[o].startswith("[L"):
                return candidates, letters, None, done, None, (), True
        return None

    def accept(self, state):
        candidates, letters, group, _, _, gap, _ = state
        if group is not None or letters is not None or gap:
            return None
        return next((c[3] for c in candidates if not c[0] and c[1] is None and not c[2]), None)


def drop_untagged_clitics(forms):
    """forms without the readings that are another form of the same slot
    plus an untagged clitic (talossahan), keeping a form's other readings
    (maahan is also the illative of maa). forms: word -> set of tag tuples."""
    def core(tags):
        return tuple(t for t in tags if not t.startswith("[E"))

    out = {}
    for word, tagsets in forms.items():
        kept = set(tagsets)
        for c in UNTAGGED_CLITICS:
            if len(word) > len(c) and word.endswith(c):
                shorter = forms.get(word[:-len(c)])
                if shorter is not None:
                    cores = {core(t) for t in shorter}
                    kept = {t for t in kept if core(t) not in cores}
        if kept:
            out[word] = kept
    return out


def is_finite(tags):
    """Whether a verb form's tags are those of a finite form that can take
    the question clitic: a person, and no imperative, connegative or
    infinitive."""
    return (any(t.startswith("[P") for t in tags)
            and not any(t in ("[Tk]", "[Et]") or t.startswith("[Tn") for t in tags))


def ko_on_finite_forms_only(forms):
    out = {}
    for word, tagsets in forms.items():
        kept = {t for t in tagsets if "[Fko]" not in t or is_finite(t)}
        if kept:
            out[word] = kept
    return out


def restore_case(form, model):
    """form with the upper-case letters of model where the two agree."""
    if model == model.lower():
        return form
    chars = list(form)
    for i, (a, b) in enumerate(zip(model, form)):
        if a != b and a.lower() == b:
            chars[i] = a
    return "".join(chars)


def walk_of(tokens, plural_only=False):
    """The Walk that gives the forms of an analysis, or None without a base
    form. A numeral whose nominative carries its case before its base form
    ([Lu][Sn][Ny][Xp]sata[X]sata) has other tags there in its other forms
    ([Lu][Xp]sata[X][Sg][Ny]sadan, [Lu][Sn][Nm][Xp]sata[X]sadat, the
    ordinal [Lu][Bc][Xp]sadas[X]...): those tags are left free. A compound
    closed by a class tag has it in some forms only."""
    lex = lexeme_split(tokens)
    if lex is None:
        return None
    prefix, rest = lex
    start = len(prefix) - 1 - prefix[::-1].index("[Xp]")
    gap = start
    while gap > 0 and prefix[gap - 1].startswith(("[S", "[N")):
        gap -= 1
    if gap == start:
        prefix, gap_tokens = prefix, []
    else:
        prefix, gap_tokens = prefix[:gap], prefix[start:]
    closing = bool(rest) and rest[-1].startswith("[L")
    if closing:
        rest = rest[:-1]
    groups = rest.count("[Xj]")
    cls = word_class(tokens)
    return Walk(tuple(prefix), tuple(gap_tokens), tuple(sorted(derivation_tags(rest))),
                part_base(split_parts(tokens)[-1]) if groups else None, groups, closing,
                cls == "[Lt]", cls in VERB_CLASSES, ("[Ny]",) if plural_only else ())


def generate(walk):
    """word -> set of tag tuples, for a Walk."""
    return {w: set(t) for w, t in _generate_cached(walk).items()}


def analysis_forms(tokens, plural_only=False):
    walk = walk_of(tokens, plural_only)
    return {} if walk is None else generate(walk)


@functools.lru_cache(maxsize=4096)
def _generate_cached(walk):
    raw = _transducer.generate(list(walk.prefix), PathFilter(walk))
    return {w: frozenset(t) for w, t in ko_on_finite_forms_only(drop_untagged_clitics(raw)).items()}


def _invariant_part(part):
    """Whether a numeral part stands as it is in every form ("toista" of
    kahdeksantoista): letters and an empty base form."""
    return part[-2:] == ["[Xp]", "[X]"] and all(not t.startswith("[") for t in part[:-2])


def is_compound_numeral(tokens):
    """Whether an analysis is a numeral compound whose parts all inflect:
    its last part is a numeral, has no base form of its own, or is the
    invariant "toista"."""
    if "[Bc]" not in tokens:
        return False
    last = len(tokens) - 1 - tokens[::-1].index("[Bc]")
    part = tokens[last + 1:]
    return "[X]" not in part or "[Lu]" in part or _invariant_part(part)


def _cut_after_last_base(tokens):
    last = max(i for i, t in enumerate(tokens) if t == "[X]")
    return tokens[:last + 1], tokens[last + 1:]


def _signature(tags):
    """(case, number) of a nominal form with nothing else but the negation
    marks, or None."""
    case = [t for t in tags if t.startswith("[S")]
    number = [t for t in tags if t.startswith("[N")]
    rest = [t for t in tags if not t.startswith(("[S", "[N", "[E"))]
    if len(case) == 1 and len(number) == 1 and not rest:
        return case[0], number[0]
    return None


def _loose_signature(tags):
    """(case, number) of a form, possessives and the rest allowed."""
    case = [t for t in tags if t.startswith("[S")]
    number = [t for t in tags if t.startswith("[N")]
    if len(case) == 1 and len(number) == 1 and not any(t.startswith(("[C", "[T", "[R")) for t in tags):
        return case[0], number[0]
    return None


def _by_signature(forms, loose=False):
    sig_of = _loose_signature if loose else _signature
    out = {}
    for word in sorted(forms):
        for tags in forms[word]:
            sig = sig_of(tags)
            if sig is not None:
                out.setdefault(sig, [])
                if word not in out[sig]:
                    out[sig].append(word)
    return out


def word_forms(word):
    """The forms of one word (no spaces) through voikko, and the base form a
    re-analysis must give: (forms dict word -> set of tag tuples, base) or
    None. Without an analysis whose base form is the word, one whose base
    form differs from it only in case serves (A-vitamiini, Ankara), without
    comparison forms. Compound numerals are left to numeral_forms."""
    analyses = analyse(word)
    numeral = False
    for exact in (True, False):
        walks = []
        found = None
        for base, out in analyses:
            same = base == word if exact else base.lower() == word.lower() and base != word
            if not same or "[X]" not in out or found not in (None, base):
                continue
            tokens = tokenize(out)
            if is_compound_numeral(tokens):
                numeral = True
                continue
            walk = walk_of(tokens)
            if walk is not None and walk not in walks:
                walks.append(walk)
                found = base
        if walks:
            forms = {}
            for walk in walks:
                for w, tags in _generate_cached(walk).items():
                    if not exact:
                        tags = {t for t in tags if not any(x.startswith("[C") for x in t)}
                    if tags:
                        forms.setdefault(w, set()).update(tags)
            return forms, found
        if numeral:
            return None
    for base, out in analyses:
        if "[X]" not in out or base == word:
            continue
        tokens = tokenize(out)
        prefix, rest = _cut_after_last_base(tokens)
        tags = [t for t in rest if t.startswith("[")]
        # -minen noun: the nominative singular of a fourth infinitive.
        if word.endswith("minen") and "[Tn4]" in rest and tags[-2:] == ["[Sn]", "[Ny]"]:
            cut = tokens.index("[Tn4]", len(prefix))
            return generate(Walk(tuple(tokens[:cut + 1]), (), (), None, 0, False, False, False, ())), base
        # Plural-only noun: a nominative plural and nothing more.
        if tags == ["[Sn]", "[Nm]"] and word_class(tokens) in ("[Ln]", "[Lep]", "[Lem]", "[Les]", "[Lee]", "[Lnl]"):
            return analysis_forms(tokens, plural_only=True), base
    return None


def _numeral_part_table(part):
    """signature -> forms of one part of a compound numeral; the part itself
    for the invariant "toista" of kahdeksantoista; None for a part without
    forms."""
    if _invariant_part(part):
        return "".join(part[:-2])
    candidates = []
    if "[X]" in part:
        candidates.append(part)
    else:
        # A part without its own base form, as "kymmentä": analyse it.
        surface = "".join(t for t in part if not t.startswith("["))
        candidates += [tokenize(o) for b, o in analyse(surface) if "[X]" in o and "[Bc]" not in o]
    for tokens in candidates:
        table = _by_signature(analysis_forms(tokens))
        if table:
            return table
    return None


def numeral_forms(word):
    """Forms of a compound numeral with every part in the same case and
    number, the nominative singular (the headword itself) aside. Its parts
    are inflected apart, so only the combinations libvoikko reads as forms
    of the numeral are kept."""
    for base, out in analyse(word):
        if base != word:
            continue
        tokens = tokenize(out)
        if not is_compound_numeral(tokens):
            continue
        tables = [_numeral_part_table(part) for part in split_parts(tokens)]
        if any(t is None for t in tables):
            continue
        inflecting = [t for t in tables if not isinstance(t, str)]
        if not inflecting:
            continue
        out_forms = {}
        common = set.intersection(*(set(t) for t in inflecting))
        for sig in sorted(common):
            if sig == ("[Sn]", "[Ny]"):
                continue
            choices = [[t] if isinstance(t, str) else t[sig] for t in tables]
            for combo in itertools.product(*choices):
                form = "".join(combo)
                if confirms(form, word):
                    out_forms.setdefault(form, set()).add(sig)
        return out_forms
    return None


def _readings(word):
    """word's analyses, without those of a name for a word written in lower
    case: "oman" is a genitive of oma, not the name Oman."""
    lower = word == word.lower()
    return [(b, o) for b, o in analyse(word) if not (lower and b != b.lower())]


def _nominative_reading(word):
    """(tokens, base form) of word's analysis as a nominative that inflects
    with a phrase (no pronoun), or None; one whose base form is the word
    comes first ("mennyt" is the participle mennyt before it is the plural
    of menty)."""
    readings = _readings(word)
    for base, out in sorted(readings, key=lambda r: r[0] != word):
        if "[X]" not in out:
            continue
        tokens = tokenize(out)
        if is_compound_numeral(tokens):
            continue
        prefix, rest = _cut_after_last_base(tokens)
        tags = [t for t in rest if t.startswith("[")]
        if tags in (["[Sn]", "[Ny]"], ["[Sn]", "[Nm]"]) and word_class(tokens) != "[Lr]":
            return tokens, base
    return None


def _agreeing_table(word):
    """For a word that stands in the nominative: signature -> forms, and its
    base form; None for a word that does not inflect with the phrase."""
    got = _nominative_reading(word)
    if got is None:
        return None
    tokens, base = got
    table = _by_signature(analysis_forms(tokens))
    return {sig: [restore_case(w, word) for w in ws] for sig, ws in table.items()}, base


def is_unknown_nen_word(word):
    """Whether word is an -inen adjective voikko does not know, in the
    nominative singular (kolloidinen, nimzo-intialainen) or plural
    (kuušilaiset), which takes the -nen endings. (A genitive such as
    skoonen, of Skoone, ends in -nen too, but not in -inen.)"""
    stem = word[:-3]
    return (len(stem) > 2 and word == word.lower() and stem.replace("-", "").isalpha()
            and word.endswith(("inen", "iset")) and not analyse(word))


def _nen_table(word):
    """The agreeing table of an unknown -nen word, from the -nen model word
    of its harmony (all -nen words share the stem before -nen or -set), and
    the check of its forms: ("like", stem, model stem, model)."""
    stem = word[:-3]
    model = NEN_MODELS[harmony(stem)]
    got = _agreeing_table(model)
    if got is None:
        return None
    table, _ = got
    model_stem = model[:-3]
    out = {}
    for sig, forms in table.items():
        out[sig] = [stem + f[len(model_stem):] for f in forms if f.startswith(model_stem)]
    return out, ("like", stem, model_stem, model)


def _is_verb(word):
    """Whether voikko reads word as a verb form and as nothing else."""
    classes = {word_class(tokenize(o)) for _, o in analyse(word) if o}
    return "[Lt]" in classes and not classes & NOMINAL_CLASSES


def multiword_forms(words):
    """Forms of a multiword headword and, per word position, the base form a
    re-analysis of a changed word must give."""
    # A verb anywhere makes a verb phrase ("antaa palaa", "antaa potkut"),
    # which inflects through its verb, not its last word.
    if any(_is_verb(w) for w in words):
        return None
    got = word_forms(words[-1])
    if got is None:
        return None
    last_forms, last_base = got
    agreeing = {}
    for i, w in enumerate(words[:-1]):
        if not any(c.isalpha() for c in w):
            continue
        if is_unknown_nen_word(w):
            table = _nen_table(w)
        elif not any(o for b, o in _readings(w) if "[Sn]" in o):
            # Words standing in another case (genitive attributes, adverbs)
            # and other words voikko does not know stay as they are.
            continue
        else:
            reading = _nominative_reading(w)
            if (reading is not None and word_class(reading[0]) not in ATTRIBUTE_CLASSES
                    and words[i + 1] not in COORDINATORS):
                continue
            table = _agreeing_table(w)
        if table is None:
            return None
        agreeing[i] = table
    bases = {len(words) - 1: last_base}
    for i, (_, base) in agreeing.items():
        bases[i] = base
    out = {}
    for form in sorted(last_forms):
        form_cased = restore_case(form, words[-1])
        if not agreeing:
            out[" ".join(words[:-1] + [form_cased])] = None
            continue
        sigs = {s for s in (_loose_signature(t) for t in last_forms[form]) if s is not None}
        for sig in sorted(sigs):
            choices = []
            for i, w in enumerate(words[:-1]):
                if i in agreeing:
                    choices.append(agreeing[i][0].get(sig, []))
                else:
                    choices.append([w])
            for combo in itertools.product(*choices):
                out[" ".join(list(combo) + [form_cased])] = None
    return out, bases


def _is_genitive(word):
    return any("[Sg][Ny]" in o for _, o in analyse(word))


def tail_keeps_harmony(head, tail):
    """Whether the forms of tail can follow head: a word takes the endings of
    its last part only when it is a compound, and read as one word
    (manometri, osteoartriitti) it takes the harmony of its last back or
    front vowel. The two differ only when tail has neither (metri, riitti)
    and head ends in back harmony; such a word is taken for a compound only
    after a hyphen (Mantoux-testi) or a genitive (amerikan|tikli)."""
    if harmony(head + tail) == harmony(tail):
        return True
    return head.endswith("-") or _is_genitive(head)


def headword_forms(headword, known, nominal=True):
    """(forms, check) for one headword, or (set(), None) when it gets only
    itself; (set(), ("left out", reason)) when it has forms that cannot be
    made right. known(word) tells whether a word is a headword; nominal
    whether one of its senses is a noun, name, adjective or numeral, without
    which a multiword headword (a verb phrase, a proverb, an interjection or
    an adverb: "ampua ohi", "herranen aika", "aivan sama") has no forms. check
    is the method and its figures: ("word", base), ("numeral", base),
    ("phrase", {position: base}) or ("tail", offset, base)."""
    if headword.startswith("-") or headword.endswith("-") or not headword.strip():
        return set(), None
    words = headword.split(" ")
    if len(words) > 1:
        if any(not w for w in words):
            return set(), None
        got = multiword_forms(words)
        if got is None:
            return set(), None
        if not nominal:
            return set(), ("left out", "no nominal sense")
        if "kuin" in words:
            # A simile ("punainen kuin omena") inflects its adjective, not
            # the word it compares with.
            return set(), ("left out", "simile")
        forms, bases = got
        return set(forms), ("phrase", bases)
    got = word_forms(headword)
    if got is not None:
        forms, base = got
        return {restore_case(w, headword) for w in forms}, ("word", base)
    numeral = numeral_forms(headword)
    if numeral is not None:
        return {restore_case(w, headword) for w in numeral}, ("numeral", headword)
    if analyse(headword):
        return set(), None
    # A compound voikko does not know: the longest last part that is a
    # headword voikko inflects, after a first part of three or more letters.
    # Finnish inflection follows the end of the word, but a short last part
    # can be a chance likeness (šifonki is no onki), so it must have five
    # letters or more, or three after a hyphen.
    for cut in range(3, len(headword) - 2):
        tail = headword[cut:]
        shortest = 3 if headword[cut - 1] == "-" else 5
        if len(tail) < shortest or not tail[0].isalpha() or not known(tail):
            continue
        got = word_forms(tail)
        if got is None or got[1] != tail:
            continue
        head = headword[:cut]
        if not tail_keeps_harmony(head, tail):
            return set(), ("left out", "harmony")
        return {head + restore_case(w, tail) for w in got[0]}, ("tail", cut, tail)
    return set(), None


def confirms(word, base):
    """Whether libvoikko analyses word as a form of base: with base as its
    base form, or as a participle of the verb base."""
    for b, out in analyse(word):
        if b == base:
            return True
        if out and participle_verb(tokenize(out)) == base:
            return True
    return False


def confirmed(form, headword, check):
    """Whether libvoikko analyses a generated form back as the check says."""
    kind = check[0]
    if kind in ("word", "numeral"):
        return confirms(form, check[1])
    if kind == "tail":
        head, tail = form[:check[1]], form[check[1]:]
        return tail_keeps_harmony(head, check[2]) and confirms(tail, check[2])
    if kind == "phrase":
        words = form.split(" ")
        heads = headword.split(" ")
        if len(words) != len(heads):
            return False
        for i, w in enumerate(words):
            base = check[1].get(i)
            if base is None:
                if w != heads[i]:
                    return False
            elif isinstance(base, tuple):
                _, stem, model_stem, model = base
                if not w.startswith(stem) or not confirms(model_stem + w[len(stem):], model):
                    return False
            elif not confirms(w, base):
                return False
        return True
    return False
