"""Faults of the source texts that a rule can mend: HTML entities, runs of
white space, section anchors left over from wiki links, and the wiki
template and link brackets in eng-fin's English definitions."""

import html
import re

_SPACES = re.compile(r"\s+")
# "korona#Englanti", "minute# Idiomit", "trolling#Englanti rod": a link to a
# section of a dictionary page; the word is what comes before the "#".
_ANCHOR = re.compile(r"#[^\W\d_]+(?=\s|$)|#\s+[A-ZÅÄÖ][a-zåäö]+$")
# "[[two-spirit]]", "[[esi-isä|esi-isien]]": a wiki link; its text is the
# part after the "|".
_WIKI_LINK = re.compile(r"\[\[(?:[^\[\]|]*\|)?([^\[\]|]*)\]\]")
# What is left of a template the source could not expand: "}}", "{{".
_TEMPLATE_REST = re.compile(r"\s*(\{\{|\}\})")


def clean_text(text):
    """text with HTML entities replaced by their characters and every run
    of white space made one space, trimmed."""
    return _SPACES.sub(" ", html.unescape(text)).strip()


def clean_gloss(gloss, headword):
    """One English gloss of fin-eng without its section anchor. A gloss that
    is only an anchor ("#Englanti") links to the same page, so the English
    word is spelled as the headword."""
    gloss = clean_text(gloss)
    if "#" not in gloss:
        return gloss
    if re.fullmatch(r"#\s*[^\W\d_]+", gloss):
        return headword
    return clean_text(_ANCHOR.sub("", gloss))


def clean_note(note):
    """An English definition of eng-fin as it can be shown: wiki links
    replaced by their text, template remains removed; empty when a template
    is missing from its end ("transliteration of }}"), which leaves it
    unfinished."""
    note = _WIKI_LINK.sub(r"\1", clean_text(note))
    if note.endswith(("}}", "{{")):
        return ""
    note = _TEMPLATE_REST.sub("", note)
    return clean_text(note).strip(" ,;:")
