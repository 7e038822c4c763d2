"""Meanings of one sense that say the same thing.

Within a sense (one part of speech of a headword):
- meanings whose glosses are the same, up to case, spaces and hyphens
  ("cat meat" and "catmeat", "democrat" and "Democrat"), are one meaning
  that gives each spelling once, a capital counting as another ("cat
  meat", "democrat, Democrat"); but where fin-eng gives them as senses of
  their own, told apart by their Finnish definitions and by which gloss
  comes first ("tongue, language" for the muscle, "language, tongue" for
  the means of communication), each keeps just its first gloss;
- a gloss already given by an earlier meaning is not repeated ("be | be,
  exist" -> "be | exist"), and a meaning left with no gloss of its own
  is dropped.
"""

import dataclasses
import re

_IGNORED = re.compile(r"[\s\-‐‑–]+")


def gloss_key(gloss, fold_case=True):
    """What two spellings of one gloss have in common: all but spaces and
    hyphens, and case unless fold_case is false (a capital may tell a name
    from a word: "Democrat", "democrat")."""
    gloss = _IGNORED.sub("", gloss)
    return gloss.casefold() if fold_case else gloss


def _keys(meaning):
    return frozenset(gloss_key(g) for g in meaning.glosses)


def _apart_by_definition(group):
    """Whether fin-eng gives the meanings of group as senses of their own."""
    if any(m.inverted or not m.definition for m in group):
        return False
    if len({m.definition for m in group}) < len(group):
        return False
    return len({gloss_key(m.glosses[0]) for m in group}) == len(group)


def _merged(group):
    first = group[0]
    glosses, notes = [], []
    for m in group:
        glosses += [g for g in m.glosses if g not in glosses]
        notes += [n for n in m.notes if n not in notes]
    return dataclasses.replace(first, glosses=glosses, notes=notes, inverted=all(m.inverted for m in group),
                               first_sense=any(m.first_sense for m in group),
                               verb_notes=set().union(*(m.verb_notes for m in group)),
                               note_needed=any(m.note_needed for m in group))


def merge_meanings(meanings):
    """The meanings of one sense without repeats. Returns (meanings, number
    of meanings merged or dropped, number of glosses removed)."""
    groups = {}
    for m in meanings:
        groups.setdefault(_keys(m), []).append(m)
    out = []
    merged = 0
    done = set()
    for m in meanings:
        key = _keys(m)
        if key in done:
            continue
        done.add(key)
        group = groups[key]
        if len(group) == 1:
            out.append(m)
        elif _apart_by_definition(group):
            out += [dataclasses.replace(g, glosses=g.glosses[:1]) for g in group]
        else:
            out.append(_merged(group))
            merged += len(group) - 1
    seen = set()
    kept = []
    removed = 0
    for m in out:
        own = []
        for g in m.glosses:
            k = gloss_key(g, fold_case=False)
            if k not in seen and k not in {gloss_key(o, fold_case=False) for o in own}:
                own.append(g)
        removed += len(m.glosses) - len(own)
        seen.update(gloss_key(g, fold_case=False) for g in m.glosses)
        if own:
            kept.append(dataclasses.replace(m, glosses=own))
        else:
            merged += 1
    return kept, merged, removed
