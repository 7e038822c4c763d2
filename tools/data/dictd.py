"""Reading dictd dictionaries: the index, the entry bodies and their blocks.

An index line is `headword TAB offset TAB length`, offset and length written
in base 64 (alphabet A-Z a-z 0-9 + /, most significant digit first); the entry
is that byte range of the unpacked .dict file. Headwords starting with
`00database` are the dictionary's own metadata.

An entry body holds one block: a line `headword /IPA/ <pos>` (the IPA part
may be missing or repeated, the pos too), then either one unnumbered sense
line or numbered sense lines `N. text`; each sense line may be followed by a
definition line in the other language. Sub-senses that share the sense line
above them appear as lines ` N.`, each followed by its definition line.
"""

import gzip
import re
from dataclasses import dataclass, field

B64_ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
_B64_VALUE = {c: i for i, c in enumerate(B64_ALPHABET)}


def decode_b64(text):
    """The number written in dictd's base 64."""
    if not text:
        raise ValueError("empty base-64 number")
    n = 0
    for c in text:
        try:
            n = n * 64 + _B64_VALUE[c]
        except KeyError:
            raise ValueError(f"bad base-64 digit {c!r} in {text!r}") from None
    return n


def is_metadata(headword):
    return headword.startswith("00database") or headword.startswith("00-database")


def parse_index(text):
    """(headword, offset, length) for every entry line of an index, in file
    order, metadata lines left out."""
    out = []
    for lineno, line in enumerate(text.split("\n"), 1):
        if not line:
            continue
        parts = line.split("\t")
        if len(parts) != 3:
            raise ValueError(f"index line {lineno}: expected 3 fields, got {len(parts)}")
        headword, off, length = parts
        if is_metadata(headword):
            continue
        out.append((headword, decode_b64(off), decode_b64(length)))
    return out


@dataclass
class Sense:
    text: str                 # the sense line without its number
    definitions: list = field(default_factory=list)  # definition lines


@dataclass
class Block:
    headword: str
    pos: str                  # as written between < and >, "" when absent
    senses: list = field(default_factory=list)


_HEAD_POS = re.compile(r"^(.*?)\s+<([^<>]*)>\s*$")
_NUMBERED = re.compile(r"^(\d+)\. (.*)$")
_SUBSENSE = re.compile(r"^\s+(\d+)\.\s*$")
# A sub-sense number left at the end of the sense line above it: "wavelength 2.".
_STRAY_NUMBER = re.compile(r"\s+\d+\.$")


def strip_stray_number(text):
    return _STRAY_NUMBER.sub("", text.strip())


def _split_head(line):
    """Headword and pos of a block's first line."""
    pos = ""
    m = _HEAD_POS.match(line)
    if m:
        line, pos = m.group(1), m.group(2).strip()
    # The pronunciations: one or more /.../ groups after the headword.
    cut = line.find(" /")
    headword = line[:cut] if cut >= 0 else line
    return headword.strip(), pos


def parse_block(body):
    """The block of one entry body."""
    lines = [ln for ln in body.split("\n") if ln.strip()]
    if not lines:
        raise ValueError("empty entry")
    headword, pos = _split_head(lines[0])
    block = Block(headword, pos)
    rest = lines[1:]
    numbered = bool(rest) and _NUMBERED.match(rest[0]) is not None and _NUMBERED.match(rest[0]).group(1) == "1"
    if not numbered:
        if rest:
            block.senses.append(Sense(strip_stray_number(rest[0]), [ln.strip() for ln in rest[1:2]]))
            # Anything further is sub-sense material of that one sense.
            _attach_rest(block.senses[-1], rest[2:])
        return block
    expected = 1
    current = None
    awaiting_definition = False
    for ln in rest:
        m = _NUMBERED.match(ln)
        if m and int(m.group(1)) == expected:
            current = Sense(strip_stray_number(m.group(2)))
            block.senses.append(current)
            expected += 1
            awaiting_definition = True
            continue
        if _SUBSENSE.match(ln):
            awaiting_definition = True
            continue
        if current is not None and awaiting_definition:
            current.definitions.append(ln.strip())
            awaiting_definition = False
        elif current is not None:
            current.definitions.append(ln.strip())
    return block


def _attach_rest(sense, lines):
    for ln in lines:
        if _SUBSENSE.match(ln):
            continue
        sense.definitions.append(ln.strip())


def read_dictionary(index_path, dict_path):
    """Every block of an installed dictd dictionary, in index order."""
    with open(index_path, encoding="utf-8") as f:
        index = parse_index(f.read())
    opener = gzip.open if dict_path.endswith(".dz") else open
    with opener(dict_path, "rb") as f:
        data = f.read()
    blocks = []
    for headword, off, length in index:
        if off + length > len(data):
            raise ValueError(f"entry {headword!r} runs past the end of {dict_path}")
        blocks.append(parse_block(data[off:off + length].decode("utf-8")))
    return blocks
