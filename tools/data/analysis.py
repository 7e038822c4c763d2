"""The structure of a voikko-fi analysis: its FSTOUTPUT as output symbols
(see vfst.tokenize), read the way libvoikko reads it.

An analysis is a run of parts joined by [Bc] (compound boundaries). A part
holds its base form between [Xp] and [X], then surface letters and tags. A
derivation adds a group [Xj]...[X]: the base form of the derived word is the
part's surface letters up to its last [Xj] followed by that group's letters
(kehitellä: [Lt][Xp]kehittää[X]kehitel[Xj]lä[X]l... gives "kehitel" + "lä").
Letters of earlier [Xj] groups are not surface letters; [Bm] marks a
morpheme boundary inside a base form and is no boundary between words.
"""

# What an output symbol after a base form is: a letter; a case, number or
# negation tag; another inflection tag (possessive, comparison, mood, tense,
# person, infinitive, -sti); the question clitic; a morpheme mark; the start
# or end of an [Xj] group; a derivation tag (class, participle, derivation,
# information); or a symbol no inflected form of the word takes (compound
# boundaries, other clitics, new base forms).
LETTER, CASE, INFLECTION, KO, MARK, GROUP, GROUP_END, DERIVATION, BLOCKED = range(9)


def symbol_kind(symbol):
    if not symbol.startswith("["):
        return LETTER
    if symbol == "[Fko]":
        return KO
    if symbol.startswith("[F"):
        return BLOCKED
    if symbol == "[Ssti]":
        return INFLECTION
    if symbol.startswith(("[S", "[N", "[E")):
        return CASE
    if symbol.startswith(("[O", "[C", "[T", "[A", "[P")):
        return INFLECTION
    if symbol == "[Bm]":
        return MARK
    if symbol == "[Xj]":
        return GROUP
    if symbol == "[X]":
        return GROUP_END
    if symbol.startswith(("[L", "[R", "[D", "[I")):
        return DERIVATION
    return BLOCKED


# Participle tags: present active (oleva), present passive (oltava), past
# active (ollut), past passive (oltu), agent (olema), negation (olematon).
PARTICIPLES = ("[Rv]", "[Ra]", "[Ru]", "[Rt]", "[Rm]", "[Re]")

VERB_CLASSES = ("[Lt]", "[Lk]")


def is_tag(token):
    return token.startswith("[")


def word_class(tokens):
    """The class of an analysis: its last class tag (a derivation changes it)."""
    return next((t for t in reversed(tokens) if t.startswith("[L")), None)


def lexeme_split(tokens):
    """(prefix, rest): the prefix runs to the [X] that closes the last
    [Xp]...[X] base form; None when there is no base form."""
    starts = [i for i, t in enumerate(tokens) if t == "[Xp]"]
    if not starts:
        return None
    try:
        end = tokens.index("[X]", starts[-1] + 1)
    except ValueError:
        return None
    return tokens[:end + 1], tokens[end + 1:]


def derivation_tags(rest):
    """The tags after a base form that derive a word ([Xj], class,
    participle and other derivation tags), in order."""
    return [t for t in rest if symbol_kind(t) in (GROUP, DERIVATION)]


def _groups(tokens):
    """The tokens with [Xp]/[Xj]/[Xr] groups folded: yields (kind, text)
    with kind "letter", "tag", "Xp", "Xj" or "Xr"."""
    i = 0
    while i < len(tokens):
        t = tokens[i]
        if t in ("[Xp]", "[Xj]", "[Xr]"):
            j = i + 1
            text = []
            while j < len(tokens) and tokens[j] != "[X]":
                text.append(tokens[j])
                j += 1
            yield t[1:-1], "".join(text)
            i = j + 1
        elif is_tag(t):
            yield "tag", t
            i += 1
        else:
            yield "letter", t
            i += 1


def part_base(part):
    """The base form of one part: its surface letters up to its last [Xj]
    and that group's letters; without [Xj], the text of its [Xp] group (with
    the morpheme marks "=" dropped); without either, its surface letters."""
    letters = []
    xp = None
    xj = None
    for kind, text in _groups(part):
        if kind == "letter":
            letters.append(text)
        elif kind == "Xp":
            xp = text
        elif kind == "Xj":
            xj = ("".join(letters), text)
    if xj is not None:
        return xj[0] + xj[1]
    if xp:
        return xp.replace("=", "")
    return "".join(letters)


def split_parts(tokens):
    """The parts of an analysis: split at [Bc], and at an [Xp] that follows
    another in the same part (ellei: "ell" and the verb "ei")."""
    parts = [[]]
    for t in tokens:
        if t == "[Bc]":
            parts.append([])
            continue
        if t == "[Xp]" and "[Xp]" in parts[-1]:
            parts.append([])
        parts[-1].append(t)
    return parts


def base_of(tokens):
    """The base form of a whole analysis: the surface letters of the parts
    before the last (in a compound numeral, their base forms:
    kahdeksissakymmenissä is a form of kahdeksankymmentä), then the last
    part's base form."""
    parts = split_parts(tokens)
    numeral = word_class(parts[-1]) == "[Lu]"
    head = []
    for p in parts[:-1]:
        if numeral and word_class(p) == "[Lu]":
            head.append(part_base(p))
        else:
            head.append("".join(text for kind, text in _groups(p) if kind == "letter"))
    return "".join(head) + part_base(parts[-1])


def participle_verb(tokens):
    """For the analysis of a participle form (ollut, luetteleva, tekemätön):
    the base form of its verb; None for any other analysis. The participle
    begins at the class tag before its first participle tag."""
    lex = lexeme_split(tokens)
    if lex is None:
        return None
    prefix, rest = lex
    first = next((i for i, t in enumerate(rest) if t in PARTICIPLES), None)
    if first is None:
        return None
    cut = next((i for i in range(first - 1, -1, -1) if rest[i].startswith("[L")), None)
    if cut is None:
        return None
    verb = prefix + rest[:cut]
    if word_class(verb) not in VERB_CLASSES:
        return None
    return base_of(verb)


def harmony(word):
    """"back" or "front": the vowel harmony a single word's endings take,
    from its last back (a, o, u) or front (ä, ö, y) vowel; a word with
    neither (only e and i) takes front endings."""
    for ch in reversed(word.lower()):
        if ch in "aou":
            return "back"
        if ch in "äöy":
            return "front"
    return "front"
