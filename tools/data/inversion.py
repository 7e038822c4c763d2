"""Finnish headwords from eng-fin, by inverting it: each Finnish translation
of an English headword gets that headword as a meaning.

An inverted meaning carries the English definitions of its sense as notes
("water (colloquial: to urinate)"): the English word alone often names a
sense of it that the Finnish word does not have. A meaning without a note
is kept only where the Finnish word is the first translation of the first
sense of its English word; elsewhere nothing tells which sense links them,
and it is left out. Which notes are shown, and how, is for notes.py to say.

The part of speech is the English word's, except where the Finnish word
shows its own: a hyphen makes it an affix, and where the English says verb
or preposition of a word that libvoikko knows as something else, libvoikko's
word class is taken ("kuulua" is a verb, "keskuudessa" a postposition).
"""

import re

import affixes
import alternatives
import cleanup
from glosses import Meaning, add_meaning, pos_name

# What a Finnish word taken from eng-fin's translations may look like: no
# wiki markup, grammar notes, gaps or parenthesised fillers.
_BAD_FINNISH = re.compile(r"[\[\]{}|+()/…~;<>\"&_=*#@%^$\\]|\.\.\.|\betc\b|\s{2,}")
_STRAY_NUMBER = re.compile(r"\s+\d+\.$")
# "se, että on puolisiirtomaa": a description of the English word, not a
# translation of it.
_DESCRIPTION = re.compile(r"^(se|ne|sellainen), ")

# The longest notes a meaning carries, in characters; the first note is
# always kept.
MAX_NOTES = 200

# Parts of speech whose English label says nothing reliable of the Finnish
# word when libvoikko knows it as another class.
_CHECKED_POS = ("verb", "prep")


def finnish_items(text, english, pos):
    """The Finnish translations in one eng-fin sense line that can be
    headwords, and whether parts were left out as unreadable."""
    parts, left_out = alternatives.split_alternatives(text, english, pos)
    out = []
    for item in parts:
        item = _STRAY_NUMBER.sub("", item).strip()
        if not item or _BAD_FINNISH.search(item) or item in out:
            continue
        if not any(c.isalpha() for c in item):
            continue
        if pos not in alternatives.SENTENCE_POS and _DESCRIPTION.match(item):
            left_out = True
            continue
        out.append(item)
    return out, left_out


def notes_of(definitions, english):
    """The notes of a meaning: its sense's English definitions, cleaned,
    without repeats or the word itself, within MAX_NOTES characters."""
    notes = []
    for d in definitions:
        d = cleanup.clean_note(d)
        if not d or d.casefold() == english.casefold() or d in notes:
            continue
        if notes and len("; ".join(notes + [d])) > MAX_NOTES:
            break
        notes.append(d)
    return notes


def choose_pos(word, pos, classes, primary_pos):
    """The part of speech of an inverted sense: pos, unless pos is one whose
    English label is unreliable and libvoikko's classes of word disagree with
    it. Then a class the word already has in fin-eng (primary_pos) is taken
    first, and an adposition stays a preposition where fin-eng calls the
    word one."""
    if pos not in _CHECKED_POS:
        return pos
    names = classes(word)
    if not names or pos in names:
        return pos
    have = primary_pos(word)
    if "postp" in names and "prep" in have:
        return "prep"
    for n in names:
        if n in have:
            return n
    return names[0]


class Inverter:
    """Inverts eng-fin's blocks. classes(word) gives libvoikko's classes as
    part-of-speech names (wordclass.Voikko); primary_pos(word) the parts of
    speech fin-eng gives word; cut_suffixes tells suffixes from words cut by
    the source (affixes.CutSuffixes)."""

    def __init__(self, classes, primary_pos, cut_suffixes, counts):
        self.classes = classes
        self.primary_pos = primary_pos
        self.cut_suffixes = cut_suffixes
        self.counts = counts

    def _headword(self, item, english_pos):
        """The Finnish headword and part of speech for a translation of an
        English word of english_pos, or None when it cannot be one."""
        if english_pos == affixes.SUFFIX:
            bare = item.lstrip("-")
            if self.cut_suffixes.is_cut(bare):
                self.counts["cut Finnish suffixes left out"] += 1
                return None
            return affixes.as_suffix(bare), affixes.SUFFIX
        pos = affixes.finnish_affix_pos(item, english_pos)
        if english_pos == affixes.PREFIX and pos == affixes.PREFIX and not item.endswith("-"):
            # A whole word translating an English prefix ("re-": "jälleen"):
            # a word of its own class.
            names = self.classes(item)
            if not names:
                self.counts["whole words for prefixes left out"] += 1
                return None
            have = self.primary_pos(item)
            return item, next((n for n in names if n in have), names[0])
        chosen = choose_pos(item, pos, self.classes, self.primary_pos)
        if chosen != pos:
            self.counts[f"{pos} senses given libvoikko's class"] += 1
        return item, chosen

    def entries(self, blocks):
        """Finnish word -> senses of Meaning."""
        entries = {}
        read = []
        senses_of = {}
        for b in blocks:
            english_pos = pos_name(b.pos)
            items = []
            for s in b.senses:
                got, unreadable = finnish_items(s.text, b.headword, english_pos)
                if unreadable:
                    self.counts["phrase translations left out"] += 1
                items.append(got)
            read.append((b, english_pos, items))
            senses_of.setdefault(b.headword, []).extend(set(i) for i in items)
        for b, english_pos, sense_items in read:
            english = affixes.as_suffix(b.headword) if english_pos == affixes.SUFFIX else b.headword
            for i, (s, items) in enumerate(zip(b.senses, sense_items)):
                notes = notes_of(s.definitions, english)
                verb_notes = set(notes) if english_pos == "verb" else set()
                for j, item in enumerate(items):
                    if not notes and (i or j):
                        self.counts["meanings without a note left out"] += 1
                        continue
                    got = self._headword(item, english_pos)
                    if got is None:
                        continue
                    word, pos = got
                    # The note tells which sense is meant only where the
                    # English word has one that item does not translate.
                    needed = any(item not in other for other in senses_of[b.headword])
                    self._add(entries.setdefault(word, []), pos,
                              Meaning([english], list(notes), inverted=True, first_sense=not i,
                                      verb_notes=set(verb_notes), note_needed=needed))
        return entries

    @staticmethod
    def _add(senses, pos, meaning):
        english = meaning.glosses[0]
        for name, meanings in senses:
            if name == pos:
                for m in meanings:
                    if m.glosses[0] == english:
                        for n in meaning.notes:
                            if n not in m.notes and len("; ".join(m.notes + [n])) <= MAX_NOTES:
                                m.notes.append(n)
                        m.verb_notes |= meaning.verb_notes
                        m.first_sense = m.first_sense or meaning.first_sense
                        m.note_needed = m.note_needed or meaning.note_needed
                        return
        add_meaning(senses, pos, meaning)


# Words that say nothing of a meaning.
_FUNCTION_WORDS = frozenset("""
a an the to of in on at by for with from into onto as or and one one's
oneself someone someone's somebody something sth sb etc used
""".split())
_ENDINGS = ("ings", "ing", "ed", "es", "s", "ly", "er", "e")


def _stem(word):
    for e in _ENDINGS:
        if word.endswith(e) and len(word) - len(e) >= 3:
            return word[:-len(e)]
    return word


def content_words(text):
    """The stems of the words of an English text that carry meaning."""
    return {_stem(w) for w in re.findall(r"[a-z][a-z']*", text.casefold()) if w not in _FUNCTION_WORDS}


def explained(meaning, reference):
    """Whether an inverted meaning is linked to what the headword is known
    to mean (reference: content_words of its fin-eng glosses): its English
    word is one of them, or its notes use one."""
    head = content_words(meaning.glosses[0])
    if head and head <= reference:
        return True
    return any(content_words(n) & reference for n in meaning.notes)


def drop_unexplained(primary, extra, counts):
    """extra (inverted entries) without the meanings, of words that fin-eng
    has, that come from a later sense of their English word, not its first,
    and that neither their English word nor their notes link to what fin-eng
    says the word means: their only link is a rarer sense of the English
    word that the note does not explain ("olla": "carry (to stock or
    supply)")."""
    out = {}
    for word, senses in extra.items():
        reference = set()
        for _, meanings in primary.get(word, ()):
            for m in meanings:
                for g in m.glosses:
                    reference |= content_words(g)
        if not reference:
            out[word] = senses
            continue
        kept = []
        for pos, meanings in senses:
            good = [m for m in meanings if m.first_sense or explained(m, reference)]
            counts["unexplained meanings of fin-eng words left out"] += len(meanings) - len(good)
            if good:
                kept.append((pos, good))
        if kept:
            out[word] = kept
    return out


def is_abbreviation(meaning):
    """Whether an inverted meaning's English word is an abbreviation: written
    in capitals (AA, RPG) or defined as one ("abbreviation of Thursday")."""
    english = meaning.glosses[0]
    if len(english) > 1 and english.isupper():
        return True
    return any(n.casefold().startswith(("abbreviation", "initialism", "acronym")) for n in meaning.notes)


def drop_english_spellings(primary, extra, english_words, counts):
    """extra without the words that fin-eng lacks, that are spelled like an
    English headword (english_words) and whose every meaning is an English
    abbreviation: "to" (Thu), "it" (AA), "rope" (RPG). The English notes of
    the other meanings are full of such words, and the program would link
    every one of them to the abbreviation (a headword with a capital, "IT",
    is never linked)."""
    out = {}
    for word, senses in extra.items():
        if (word not in primary and word in english_words and word == word.lower()
                and all(is_abbreviation(m) for _, meanings in senses for m in meanings)):
            counts["abbreviations spelled like English words left out"] += 1
            continue
        out[word] = senses
    return out
