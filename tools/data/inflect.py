"""Inflected forms of headwords, generated with the voikko-fi morphology.

Each headword is analysed with libvoikko. From an analysis whose base form is
the headword itself, the transducer is walked with its output held to the
analysis up to the end of that base form (the last [X]); beyond it the walk
may take case, number, possessive, comparison, mood, tense, person and
infinitive endings, but no compound boundary, derivation, participle, new
word class or tagged clitic. Forms that are another form of the same slot
plus an untagged clitic (-han/-hän, -pa/-pä, -pas/-päs, -s) are dropped.

Beyond that:
- plural-only nouns (sakset): the plural forms of their singular base;
- -minen nouns (kirjoittaminen): the fourth-infinitive forms of their verb;
- compound numerals (kahdeksankymmentä): every part in the same case and
  number (kahdeksallakymmenellä);
- multiword headwords: the last word inflected, earlier words kept as they
  are unless they are nominatives that agree with it (vapaa käyttö ->
  vapaassa käytössä);
- compounds unknown to voikko whose last part is a known headword: that
  part's forms after the unchanged first part.

Every generated form carries a check: the words voikko must analyse back to a
given base form, which the build uses to verify a sample.
"""

import functools
import itertools
import sys

from vfst import Transducer, tokenize

MOR_PATH = "/usr/lib/voikko/5/mor-standard/mor.vfst"

# Tag families the walk may not take after the base form.
_BLOCKED_FAMILIES = ("[B", "[L", "[X", "[D", "[R", "[F", "[I")
UNTAGGED_CLITICS = ("han", "hän", "pa", "pä", "pas", "päs", "s")

# Word classes that decline: nouns, adjectives, names, numerals, pronouns.
NOMINAL_CLASSES = {"[Ln]", "[Lnl]", "[Ll]", "[Lee]", "[Lem]", "[Lep]", "[Les]", "[Lu]", "[Lr]", "[La]"}

_transducer = None
_voikko = None


def init(mor_path=MOR_PATH):
    """Loads the transducer and libvoikko in this process."""
    global _transducer, _voikko
    import libvoikko
    sys.setrecursionlimit(20000)
    _transducer = Transducer(mor_path)
    _voikko = libvoikko.Voikko("fi")


@functools.lru_cache(maxsize=200_000)
def _analyse_cached(word):
    return tuple((a.get("BASEFORM", ""), a.get("FSTOUTPUT", "")) for a in _voikko.analyze(word))


def analyse(word):
    """(base form, FSTOUTPUT) of every libvoikko analysis of word."""
    return list(_analyse_cached(word))


def _blocked(extra=()):
    def blocked(symbol):
        return symbol.startswith(_BLOCKED_FAMILIES) or symbol in extra
    return blocked


def drop_untagged_clitics(forms):
    """forms without those that are another form of the same slot plus an
    untagged clitic. forms: word -> set of tag tuples."""
    def core(tags):
        return tuple(t for t in tags if not t.startswith("[E"))

    out = {}
    for word, tagsets in forms.items():
        cores = {core(t) for t in tagsets}
        clitic = False
        for c in UNTAGGED_CLITICS:
            if len(word) > len(c) and word.endswith(c):
                shorter = forms.get(word[:-len(c)])
                if shorter is not None and cores & {core(t) for t in shorter}:
                    clitic = True
                    break
        if not clitic:
            out[word] = tagsets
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


def generate(prefix_tokens, plural_only=False):
    """word -> set of tag tuples, for the walk after prefix_tokens."""
    return {w: set(t) for w, t in _generate_cached(tuple(prefix_tokens), plural_only).items()}


@functools.lru_cache(maxsize=4096)
def _generate_cached(prefix_tokens, plural_only):
    extra = ("[Ny]",) if plural_only else ()
    raw = _transducer.generate(list(prefix_tokens), _blocked(extra))
    return {w: frozenset(t) for w, t in drop_untagged_clitics(raw).items()}


def is_compound_numeral(tokens):
    """Whether an analysis is a numeral compound whose parts all inflect:
    its last part is a numeral or has no base form of its own."""
    if "[Bc]" not in tokens:
        return False
    last = len(tokens) - 1 - tokens[::-1].index("[Bc]")
    part = tokens[last + 1:]
    return "[X]" not in part or "[Lu]" in part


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
    if len(case) == 1 and len(number) == 1 and not any(t.startswith(("[C", "[T")) for t in tags):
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
    re-analysis must give: (forms dict, base) or None. Compound numerals are
    left to numeral_forms."""
    analyses = analyse(word)
    prefixes = []
    numeral = False
    for base, out in analyses:
        if base != word or "[X]" not in out:
            continue
        tokens = tokenize(out)
        if is_compound_numeral(tokens):
            numeral = True
            continue
        prefix, _ = _cut_after_last_base(tokens)
        if prefix not in prefixes:
            prefixes.append(prefix)
    if prefixes:
        forms = {}
        for p in prefixes:
            for w, tags in generate(p).items():
                forms.setdefault(w, set()).update(tags)
        return forms, word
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
            return generate(tokens[:cut + 1]), base
        # Plural-only noun: a nominative plural and nothing more.
        if tags == ["[Sn]", "[Nm]"] and word_class(tokens) in ("[Ln]", "[Lep]", "[Lem]", "[Les]", "[Lee]", "[Lnl]"):
            return generate(prefix, plural_only=True), base
    return None


def numeral_forms(word):
    """Forms of a compound numeral with every part in the same case and
    number, the nominative singular (the headword itself) aside."""
    for base, out in analyse(word):
        if base != word:
            continue
        tokens = tokenize(out)
        if not is_compound_numeral(tokens):
            continue
        parts = []
        current = []
        for t in tokens + ["[Bc]"]:
            if t == "[Bc]":
                parts.append(current)
                current = []
            else:
                current.append(t)
        tables = []
        for part in parts:
            if "[X]" in part:
                prefix, _ = _cut_after_last_base(part)
            else:
                # A part without its own base form, as "kymmentä": analyse it.
                surface = "".join(t for t in part if not t.startswith("["))
                found = [o for b, o in analyse(surface) if "[X]" in o and "[Bc]" not in o]
                if not found:
                    break
                prefix, _ = _cut_after_last_base(tokenize(found[0]))
            tables.append(_by_signature(generate(prefix)))
        else:
            out_forms = {}
            common = set.intersection(*(set(t) for t in tables))
            for sig in sorted(common):
                if sig == ("[Sn]", "[Ny]"):
                    continue
                for combo in itertools.product(*(t[sig] for t in tables)):
                    out_forms.setdefault("".join(combo), set()).add(sig)
            return out_forms
    return None


def _agreeing_table(word):
    """For a word that stands in the nominative: signature -> forms, and its
    base form; None for a word that does not inflect with the phrase."""
    for base, out in analyse(word):
        if "[X]" not in out:
            continue
        tokens = tokenize(out)
        if is_compound_numeral(tokens):
            continue
        prefix, rest = _cut_after_last_base(tokens)
        tags = [t for t in rest if t.startswith("[")]
        if tags in (["[Sn]", "[Ny]"], ["[Sn]", "[Nm]"]) and word_class(tokens) != "[Lr]":
            table = _by_signature(generate(prefix))
            return {sig: [restore_case(w, word) for w in ws] for sig, ws in table.items()}, base
    return None


def word_class(tokens):
    """The class of an analysis: its last class tag (a derivation changes it)."""
    return next((t for t in reversed(tokens) if t.startswith("[L")), None)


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
        # Words standing in another case (genitive attributes, adverbs) and
        # words voikko does not know stay as they are.
        if not any(o for b, o in analyse(w) if "[Sn]" in o):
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


def headword_forms(headword, known):
    """(forms, check) for one headword, or (set(), None) when it gets only
    itself. known(word) tells whether a word is a headword. check is the
    method and its figures: ("word", base), ("numeral", base),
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
        return {head + restore_case(w, tail) for w in got[0]}, ("tail", cut, tail)
    return set(), None


def confirmed(form, headword, check):
    """Whether libvoikko analyses a generated form back as the check says."""
    kind = check[0]
    if kind in ("word", "numeral"):
        return any(b == check[1] for b, _ in analyse(form))
    if kind == "tail":
        tail = form[check[1]:]
        return any(b == check[2] for b, _ in analyse(tail))
    if kind == "phrase":
        words = form.split(" ")
        heads = headword.split(" ")
        if len(words) != len(heads):
            return False
        for i, w in enumerate(words):
            base = check[1].get(i, check[1].get(str(i)))
            if base is None:
                if w != heads[i]:
                    return False
            elif not any(b == base for b, _ in analyse(w)):
                return False
        return True
    return False
