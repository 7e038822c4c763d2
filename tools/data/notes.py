"""How the English notes of an inverted meaning are shown.

The notes are English prose within Finnish entries, and the program links
every word of a meaning that is also a Finnish word or form ("to", "in",
"on"), so a note is shown only where it tells which sense of its English
word is meant: where that word has a sense the Finnish word does not
translate ("water (colloquial: urinate)" of vesi). Elsewhere only the notes
with a usage label are ("Aussie (colloquial: an Australian)"), and mostly
the English word stands alone ("feline" of kissa, which translates every
sense of it). A verb's definitions are shown without the "to" that begins
them or one of their clauses ("view (show)", "beat (hit, knock)"); one that
then says no more than the English word ("hiccup (to hiccup)") is not
shown.
"""

import re

# "slang: ...", "ice hockey: ...", "slang, derogatory: ...": the usage or
# field label that begins an English definition ("of a person: ..." is a
# restriction of the definition, not a label).
_USAGE_LABEL = re.compile(r"^((?!(?:of|in|on|the|a|an|used|when)\b)[a-z]+(?:[ ,]+[a-z]+){0,2}): ")

# The "to" that begins a verb's definition or one of its clauses or listed
# verbs, after a usage label if there is one: "colloquial: to urinate",
# "(intransitive) to amount to", "do (something bad); to perpetrate", "to
# hit, to knock"; not a "to" with a noun phrase ("to the detriment of").
_LEADING_TO = re.compile(r"(^|; |, |, or )([^:;,()]{1,40}: |\([^()]{1,40}\) )?[Tt]o "
                         r"(?!(?:a|an|the|this|that|his|her|its|their|one's|someone's)\b)(?=\S)")


def usage_label(note):
    """The usage label a note begins with, or None."""
    m = _USAGE_LABEL.match(note)
    return m.group(1) if m else None


def verb_definition(definition):
    """A verb's definition without the "to" that begins it or one of its
    clauses: "colloquial: to urinate" -> "colloquial: urinate"."""
    return _LEADING_TO.sub(lambda m: m.group(1) + (m.group(2) or ""), definition)


def shown(english, notes, verb_notes, needed):
    """The notes of english that are shown: all of them where they tell the
    sense (needed), else those with a usage label; the verb_notes among them
    as verb_definition gives them, and none that only repeats english."""
    out = []
    for n in notes:
        if not needed and not usage_label(n):
            continue
        text = verb_definition(n) if n in verb_notes else n
        if text.casefold() != english.casefold() and text not in out:
            out.append(text)
    return out
