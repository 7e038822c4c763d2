"""The alternatives of one eng-fin translation line.

A line lists alternative translations separated by ", ", but a Finnish
sentence has commas of its own: "kiitos, hyvää" is one answer to "I'm fine,
thank you", not two, and "siitä lähtien, kun" one conjunction. So:
- a clause joins the part before it: a part that starts with a relative
  word or a subordinating conjunction and has words of its own ("johon
  kalikka kalahtaa"), or that follows a demonstrative the clause completes
  ("siitä lähtien" + "kun"), unless an earlier part opens alike;
- when the English is itself cut by commas into k parts, the Finnish parts
  are taken k at a time, each run one alternative; when they cannot be (the
  counts do not divide), the line cannot be read and gives nothing;
- when the English is a sentence of three or more words, a lone word beside
  longer alternatives is a piece of one of them ("saisinko suolaa, kiitos"),
  and is left out.
"""


# Words that open a Finnish clause.
CLAUSE_WORDS = frozenset("""
että ettei ettemme ettet etten ette jotta jottei kun kunnes kunhan jos jollei
ellei mikäli koska vaikka kuin kuten mutta vaan
joka jonka jota jossa josta johon jolla jolta jolle joksi jona
jotka joiden joita joissa joista joihin joilla joilta joille joiksi joina
mikä minkä mitä missä mistä mihin millä miltä mille miksi mitkä minne
""".split())

# Demonstratives that a following clause completes ("sen jälkeen, kun").
CORRELATIVES = frozenset("""
se sen sitä siinä siitä siihen sillä siltä sille sinä siksi
ne niiden niitä niissä niistä niihin niillä niiltä niille
niin näin siten täten sitä mukaa
""".split())

# English parts of speech whose entries are sentences rather than words.
SENTENCE_POS = frozenset({"phrase", "proverb"})


def _words(text):
    return text.split()


def _join_clauses(parts):
    out = []
    openers = set()
    for part in parts:
        words = _words(part)
        if out and words and words[0] in CLAUSE_WORDS:
            before = _words(out[-1])
            # A clause opened like an earlier part is an alternative of its
            # own ("jos olisin Te, jos olisin sinä").
            parallel = words[0] in openers
            if not parallel and (len(words) > 1 or any(w in CORRELATIVES for w in before)):
                out[-1] = out[-1] + ", " + part
                continue
        if words:
            openers.add(words[0])
        out.append(part)
    return out


def split_alternatives(text, english, pos):
    """The alternative translations in text (one eng-fin sense line) of the
    English headword english, whose part of speech (by name) is pos.
    Returns (alternatives, whether parts were left out)."""
    parts = [p.strip() for p in text.split(", ")]
    parts = [p for p in parts if p]
    if len(parts) < 2:
        return parts, False
    parts = _join_clauses(parts)
    k = len(english.split(", "))
    if k > 1 and len(parts) > 1:
        if len(parts) % k:
            return [], True
        parts = [", ".join(parts[i:i + k]) for i in range(0, len(parts), k)]
    left_out = False
    if (pos in SENTENCE_POS or k > 1) and len(_words(english)) >= 3 and len(parts) > 1:
        if any(len(_words(p)) > 1 for p in parts):
            kept = [p for p in parts if len(_words(p)) > 1]
            left_out = len(kept) < len(parts)
            parts = kept
    return parts, left_out
