"""Affixes as lexicographers write them: a suffix after a hyphen ("-ja",
English "-er"), a prefix before one ("foto-").

The two FreeDict dictionaries store suffixes without their hyphen, and they
got that way by losing their first character: where a suffix was translated
by a whole word, that word lost its first letter instead ("-kin" is glossed
"lso, oo" for "also, too", "-cide" is translated "urha" for "murha"). Such a
word is mended where the other dictionary shows what it was, and left out
where nothing does.
"""

import re

SUFFIX = "suffix"
PREFIX = "prefix"

# Finnish definitions of fin-eng's suffixes that translate into English
# words, not English suffixes: possessive suffixes (-ni "my", -nsa "his,
# her") and clitics (-kin "also").
_WORD_SUFFIX_DEFINITIONS = re.compile(r"takaliite|liitepartikkeli|postposition perään", re.IGNORECASE)


def as_suffix(text):
    return text if text.startswith("-") else "-" + text


def as_prefix(text):
    return text if text.endswith("-") else text + "-"


def spell_headword(word, pos):
    """A fin-eng headword spelled as its part of speech asks."""
    if pos == SUFFIX:
        return as_suffix(word)
    if pos == PREFIX:
        return as_prefix(word)
    return word


def finnish_affix_pos(item, pos):
    """The part of speech that the spelling of a Finnish translation shows
    ("-lainen" is a suffix, "perintö-" a prefix, whatever the English word
    is), else pos."""
    if len(item) > 1 and item.startswith("-"):
        return SUFFIX
    if len(item) > 1 and item.endswith("-"):
        return PREFIX
    return pos


def word_suffix_mends(eng_fin_blocks):
    """Finnish suffix -> {cut English word: the word}, from the English words
    that eng-fin translates with a hyphenated suffix: "our" -> "-mme" gives
    "-mme": {"ur": "our"}."""
    mends = {}
    for b in eng_fin_blocks:
        if b.pos in (SUFFIX, PREFIX) or len(b.headword) < 2:
            continue
        for s in b.senses:
            for item in s.text.split(", "):
                item = item.strip()
                if len(item) > 1 and item.startswith("-") and " " not in item:
                    mends.setdefault(item, {})[b.headword[1:]] = b.headword
    return mends


def suffix_glosses(suffix, glosses, definition, mends):
    """The English glosses of one fin-eng sense of suffix (spelled "-ja"):
    English suffixes get their hyphen ("er" -> "-er"); words cut by the
    source are mended from mends (word_suffix_mends) or, when the definition
    shows that the suffix translates into words, left out.
    Returns (glosses, number left out)."""
    known = mends.get(suffix, {})
    words = bool(_WORD_SUFFIX_DEFINITIONS.search(definition))
    out = []
    left_out = 0
    for g in glosses:
        if g in known:
            out.append(known[g])
        elif words:
            left_out += 1
        else:
            out.append(as_suffix(g))
    return out, left_out


def cut_suffixes(fin_eng_blocks, eng_fin_blocks):
    """The CutSuffixes of the two dictionaries: their words are fin-eng's
    headwords and eng-fin's translations; a suffix is attested as a fin-eng
    suffix or hyphenated headword, or as a hyphenated translation."""
    words = set()
    attested = set()
    for b in fin_eng_blocks:
        if b.pos == SUFFIX or b.headword.startswith("-"):
            attested.add(b.headword.lstrip("-"))
        else:
            words.add(b.headword)
    for b in eng_fin_blocks:
        for s in b.senses:
            for item in s.text.split(", "):
                item = item.strip()
                if item.startswith("-"):
                    if b.pos not in (SUFFIX, PREFIX):
                        attested.add(item[1:])
                elif b.pos != SUFFIX and item:
                    words.add(item)
    return CutSuffixes(words, attested)


class CutSuffixes:
    """Tells apart the Finnish suffixes of eng-fin's suffix entries from the
    words cut by the source: "urha" is "murha" without its first letter when
    "murha" is a word and nearly every longer word ending in "urha" (SHARE of
    them) has an "m" before it, while the words ending in a true suffix
    differ there ("-tava": "luettava", "syötävä"). A suffix attested with its
    hyphen anywhere in the sources is never cut."""

    SHARE = 0.85

    def __init__(self, words, attested):
        self._words = {w for w in words if " " not in w}
        self._attested = set(attested)
        self._by_ending = {}
        for w in self._words:
            self._by_ending.setdefault(w[-3:], []).append(w)

    def is_cut(self, item):
        if len(item) < 3 or item in self._attested:
            return False
        before = {}
        for w in self._by_ending.get(item[-3:], ()):
            if len(w) > len(item) and w.endswith(item):
                c = w[-len(item) - 1]
                before[c] = before.get(c, 0) + 1
        if not before:
            return False
        c, n = max(before.items(), key=lambda kv: (kv[1], kv[0]))
        return n >= self.SHARE * sum(before.values()) and c + item in self._words
