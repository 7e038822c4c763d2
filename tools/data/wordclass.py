"""The word classes libvoikko gives a Finnish word, as part-of-speech names.

Only analyses whose base form is the word itself count: "joukossa" is a form
of "joukko" and says nothing of what "joukossa" is.
"""

# libvoikko's CLASS values and the names the program shows, in the order a
# class is preferred when a word has several.
CLASS_POS = {
    "teonsana": "verb",
    "kieltosana": "verb",
    "nimisana": "noun",
    "laatusana": "adj",
    "nimisana_laatusana": "adj",
    "seikkasana": "adv",
    "suhdesana": "postp",
    "asemosana": "pron",
    "lukusana": "num",
    "sidesana": "conj",
    "huudahdussana": "intj",
    "etunimi": "name",
    "sukunimi": "name",
    "paikannimi": "name",
    "nimi": "name",
    "lyhenne": "abbrev",
    "etuliite": "prefix",
}
_ORDER = {c: i for i, c in enumerate(CLASS_POS)}


class Voikko:
    """libvoikko's word classes, looked up once per word."""

    def __init__(self):
        import libvoikko
        self._voikko = libvoikko.Voikko("fi")
        self._cache = {}

    def __call__(self, word):
        """The part-of-speech names of word's own analyses, most preferred
        first; empty when libvoikko does not know the word as a base form."""
        got = self._cache.get(word)
        if got is None:
            classes = {a.get("CLASS", "") for a in self._voikko.analyze(word) if a.get("BASEFORM") == word}
            names = []
            for c in sorted((c for c in classes if c in CLASS_POS), key=_ORDER.get):
                if CLASS_POS[c] not in names:
                    names.append(CLASS_POS[c])
            got = self._cache[word] = tuple(names)
        return got

    def close(self):
        self._voikko.terminate()
