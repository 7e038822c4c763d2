"""The headword table: fin-eng's entries, with the Finnish words of the
inverted eng-fin merged in.

Every headword maps to a list of (pos name, meanings): one sense per part of
speech, in the order the parts of speech first appear for it (fin-eng's
blocks first), each meaning one numbered sense of the source (its glosses
joined by ", ").
"""

import re

# Source part-of-speech labels and the names the program shows.
POS_NAMES = {
    "n": "noun",
    "v": "verb",
    "adj": "adj",
    "pn": "name",
    "adv": "adv",
    "pronoun": "pron",
    "numeral": "num",
    "interjection": "intj",
    "suffix": "suffix",
    "postposition": "postp",
    "prefix": "prefix",
    "conjunction": "conj",
    "preposition": "prep",
    "determiner": "det",
    "article": "det",
    "particle": "particle",
    "abbreviation": "abbrev",
    "symbol": "symbol",
    "phraseologicalUnit": "phrase",
    "idiom": "phrase",
    "proverb": "proverb",
    # eng-fin's multiword English entries whose part of speech was lost.
    "": "phrase",
}

MAX_COUNT = 255        # senses per record, meanings per sense
MAX_MEANING_BYTES = 65535

# What a Finnish word taken from eng-fin's translations may look like: no
# wiki markup, grammar notes, alternatives or parenthesised fillers.
_BAD_FINNISH = re.compile(r"[\[\]{}|+()/…~;<>\"&_=*#@%^$\\]|\betc\b|\s{2,}")


def pos_name(label):
    try:
        return POS_NAMES[label]
    except KeyError:
        raise ValueError(f"unknown part of speech <{label}>") from None


def add_meaning(senses, pos, meaning):
    """Adds meaning to the sense of pos (made when missing), unless that
    sense already has it; returns whether it was added."""
    for name, meanings in senses:
        if name == pos:
            if meaning in meanings:
                return False
            meanings.append(meaning)
            return True
    senses.append((pos, [meaning]))
    return True


def fin_eng_entries(blocks):
    """headword -> senses, from fin-eng's blocks (in block order)."""
    entries = {}
    for b in blocks:
        pos = pos_name(b.pos)
        senses = entries.setdefault(b.headword, [])
        for s in b.senses:
            if s.text:
                add_meaning(senses, pos, s.text)
        if not any(name == pos for name, _ in senses):
            # A block without a sense line still names its part of speech.
            senses.append((pos, []))
    return entries


def finnish_words(sense_text):
    """The Finnish words of one eng-fin sense line that can be headwords."""
    out = []
    for item in sense_text.split(", "):
        item = re.sub(r"\s+\d+\.$", "", item.strip()).strip()
        if not item or _BAD_FINNISH.search(item) or item in out:
            continue
        if not any(c.isalpha() for c in item):
            continue
        out.append(item)
    return out


def inverted_entries(blocks):
    """Finnish word -> senses, by inverting eng-fin: each Finnish word of a
    sense gets the English headword as a meaning under the block's part of
    speech."""
    entries = {}
    for b in blocks:
        pos = pos_name(b.pos)
        for s in b.senses:
            for word in finnish_words(s.text):
                add_meaning(entries.setdefault(word, []), pos, b.headword)
    return entries


def _glosses_of(meanings):
    return {g.strip().casefold() for m in meanings for g in m.split(", ")}


def merge(primary, extra):
    """primary's entries with extra's merged in: a word only in extra is
    added whole; for a word in both, extra's meanings go under primary's sense
    of the same part of speech unless a gloss there already says the same
    (case-insensitively), and extra's other parts of speech follow as new
    senses."""
    merged = {w: [(p, list(m)) for p, m in s] for w, s in primary.items()}
    for word, senses in extra.items():
        target = merged.get(word)
        if target is None:
            merged[word] = [(p, list(m)) for p, m in senses]
            continue
        for pos, meanings in senses:
            have = _glosses_of(next((m for p, m in target if p == pos), []))
            for meaning in meanings:
                if meaning.casefold() in have:
                    continue
                add_meaning(target, pos, meaning)
                have.add(meaning.casefold())
    return merged


def finish(entries):
    """Applies the record format's limits and drops senses left empty;
    returns (entries, number of meanings dropped by the limits)."""
    dropped = 0
    out = {}
    for word, senses in entries.items():
        kept = []
        for pos, meanings in senses:
            fitting = [m for m in meanings if len(m.encode("utf-8")) <= MAX_MEANING_BYTES]
            dropped += len(meanings) - len(fitting)
            if len(fitting) > MAX_COUNT:
                dropped += len(fitting) - MAX_COUNT
                fitting = fitting[:MAX_COUNT]
            if fitting:
                kept.append((pos, fitting))
        if len(kept) > MAX_COUNT:
            dropped += sum(len(m) for _, m in kept[MAX_COUNT:])
            kept = kept[:MAX_COUNT]
        if kept:
            out[word] = kept
    return out, dropped


def pos_table(entries):
    """The part-of-speech names, most used by senses first; ties in name order."""
    counts = {}
    for senses in entries.values():
        for pos, _ in senses:
            counts[pos] = counts.get(pos, 0) + 1
    return sorted(counts, key=lambda p: (-counts[p], p.encode("utf-8")))


def utf8_key(word):
    return word.encode("utf-8")
