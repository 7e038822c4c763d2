"""The headword table: fin-eng's entries, with the Finnish words of the
inverted eng-fin merged in.

Every headword maps to a list of (pos name, meanings): one sense per part of
speech, in the order the parts of speech first appear for it (fin-eng's
blocks first). While the table is built a meaning is a Meaning: one
numbered sense of fin-eng (its glosses) or one English headword of eng-fin
(with its definitions as notes); texts() turns them into the shown strings.
"""

from dataclasses import dataclass, field

import affixes
import cleanup
import duplicates
import notes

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


@dataclass
class Meaning:
    glosses: list                               # English, shown joined by ", "
    notes: list = field(default_factory=list)   # English, shown in parentheses
    definition: str = ""                        # fin-eng's Finnish definition
    inverted: bool = False                      # from eng-fin
    first_sense: bool = False                   # from the English word's
                                                # first sense
    verb_notes: set = field(default_factory=set)  # the notes that define
                                                # an English verb
    note_needed: bool = True                    # the notes tell which sense
                                                # is meant (see notes.py)

    def shown_notes(self):
        return notes.shown(self.glosses[0], self.notes, self.verb_notes, self.note_needed)

    def text(self):
        shown = ", ".join(self.glosses)
        parts = self.shown_notes()
        return f"{shown} ({'; '.join(parts)})" if parts else shown


def pos_name(label):
    try:
        return POS_NAMES[label]
    except KeyError:
        raise ValueError(f"unknown part of speech <{label}>") from None


def _text(meaning):
    return meaning.text() if isinstance(meaning, Meaning) else meaning


def add_meaning(senses, pos, meaning):
    """Adds meaning (a Meaning or a string) to the sense of pos (made when
    missing), unless that sense already shows the same; returns whether it
    was added."""
    for name, meanings in senses:
        if name == pos:
            if any(_text(m) == _text(meaning) for m in meanings):
                return False
            meanings.append(meaning)
            return True
    senses.append((pos, [meaning]))
    return True


def fin_eng_entries(blocks, mends=None, counts=None):
    """headword -> senses, from fin-eng's blocks (in block order). Affixes
    are spelled with their hyphen and the glosses cleaned; mends are the
    cut English words of affixes.word_suffix_mends."""
    mends = mends or {}
    entries = {}
    for b in blocks:
        pos = pos_name(b.pos)
        headword = affixes.spell_headword(b.headword, pos)
        senses = entries.setdefault(headword, [])
        for s in b.senses:
            glosses = []
            for g in s.text.split(", "):
                g = cleanup.clean_gloss(g, b.headword)
                if g and g not in glosses:
                    glosses.append(g)
            definition = cleanup.clean_text(" ".join(s.definitions))
            if pos == affixes.SUFFIX:
                glosses, cut = affixes.suffix_glosses(headword, glosses, definition, mends)
                if counts is not None:
                    counts["cut English words of suffixes left out"] += cut
            if glosses:
                add_meaning(senses, pos, Meaning(glosses, definition=definition))
        if not any(name == pos for name, _ in senses):
            # A block without a sense line still names its part of speech.
            senses.append((pos, []))
    return entries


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
            have = {g.casefold() for m in next((m for p, m in target if p == pos), []) for g in m.glosses}
            for meaning in meanings:
                if meaning.glosses[0].casefold() in have:
                    continue
                add_meaning(target, pos, meaning)
                have.add(meaning.glosses[0].casefold())
    return merged


def texts(entries, counts=None):
    """The entries with each sense's repeated meanings merged
    (duplicates.merge_meanings) and every meaning as its shown text."""
    out = {}
    for word, senses in entries.items():
        shown = []
        for pos, meanings in senses:
            meanings, merged, removed = duplicates.merge_meanings(meanings)
            if counts is not None:
                counts["meanings merged into another of their sense"] += merged
                counts["glosses repeated within a sense removed"] += removed
            if counts is not None:
                hidden = [m for m in meanings if m.notes and not m.note_needed]
                counts["inverted meanings without their notes: the Finnish word translates every sense"] += \
                    sum(not m.shown_notes() for m in hidden)
                counts["inverted meanings with only their labelled notes: the same, but a note has a usage label"] += \
                    sum(bool(m.shown_notes()) for m in hidden)
            shown.append((pos, [m.text() for m in meanings]))
        out[word] = shown
    return out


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
