"""Writes data/SOURCES.md: where the data come from, their licences and the
counts of the last build (from the build directory's stats.json and
files.json)."""

import argparse
import json
import os


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build-dir", required=True)
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    with open(os.path.join(args.build_dir, "stats.json"), encoding="utf-8") as f:
        stats = json.load(f)
    with open(os.path.join(args.build_dir, "files.json"), encoding="utf-8") as f:
        files = json.load(f)
    p = stats["packages"]
    share = 100 * stats["sample_confirmed"] / stats["sample_size"] if stats["sample_size"] else 100.0
    m = stats["methods"]
    names = {"word": "single words", "phrase": "multiword", "numeral": "compound numerals", "tail": "by last part"}
    by_method = ", ".join(f"{names.get(k, k)} {v[0]:,} of {v[1]:,}"
                          for k, v in sorted(stats.get("sample_by_method", {}).items()))
    subset = f" (a subset of {stats['limit']} headwords)" if stats["limit"] else ""
    repairs = "\n".join(f"| {k} | {v:,} |" for k, v in
                        list(stats.get("gloss_repairs", {}).items()) + list(stats.get("gloss_scale", {}).items()))
    without = stats.get("without_forms", {})
    first = stats.get("without_forms_first", {})
    no_forms = first.get("no forms", []) + first.get("too long", [])
    no_forms = ", ".join(no_forms[:20]) + (", ..." if len(no_forms) > 20 else "")
    slots = stats["core_by_slot"]
    core_slots = "; ".join(f"{k} {v[0]:,} of {v[1]:,}" for k, v in sorted(slots.items()))
    text = f"""# Sources of the dictionary data

The four files in this directory are built by `bash tools/data/build.sh` from
Debian packages; the same package versions give the same bytes.

| package | version | used for |
|---|---|---|
| dict-freedict-fin-eng | {p["dict-freedict-fin-eng"]} | headwords and English glosses |
| dict-freedict-eng-fin | {p["dict-freedict-eng-fin"]} | further Finnish headwords, by inverting it |
| voikko-fi | {p["voikko-fi"]} | the morphology (mor.vfst) from which the inflected forms are generated |
| libvoikko1, python3-libvoikko | {p["libvoikko1"]}, {p["python3-libvoikko"]} | analysing headwords and checking forms, at build time only |

## Licences

- Glosses (glosses.fst, glosses.bin): Creative Commons Attribution-ShareAlike
  3.0 Unported (CC BY-SA 3.0). FreeDict and WikDict contributors; the
  "FreeDict+WikDict" dictionaries suomi-English and English-suomi, made
  automatically by WikDict, say of themselves "Base data from Wiktionary.org
  via DBnary". fin-eng defines its words in Finnish, so it most likely comes
  from the Finnish edition of Wiktionary, eng-fin from the English one.
- Inflected forms (inflections.fst, inflections-multi.bin): generated with the
  voikko-fi morphology, GNU General Public License version 2 or later
  (GPL-2+). libvoikko is used only when the data are built; the program does
  not contain or link it.

## How the data are made

- Headwords: every entry of fin-eng, with its own spelling and case and
  affixes with their hyphen (`-ja`, `foto-`); one sense per part of speech,
  its meanings the numbered senses of the entry. The Finnish translations in
  eng-fin are inverted (the English headword becomes the meaning) and added:
  whole for words fin-eng lacks, under fin-eng's senses of the same part of
  speech for words it has, without repeating a gloss. Where the English word
  has a sense that the Finnish word does not translate, the English
  definitions of the senses it does translate follow in parentheses, a
  verb's without their leading "to": "water (colloquial: urinate)", "view
  (show)"; elsewhere only those with a usage label ("colloquial: an
  Australian"), and "feline" (kissa translates all its senses) stands
  alone. An abbreviation that fin-eng lacks and that is spelled like an
  English word ("to" for Thu, "it" for AA) is left out: the program would
  link that word wherever the English notes use it. A translation line is
  split at ", " only into alternatives, never inside one phrase. A verb or
  preposition sense of a word that libvoikko knows as another word class
  takes libvoikko's class. Translations with wiki markup, grammar notes,
  gaps or descriptions are left out, and so is an inverted meaning that
  nothing ties to the headword: one without a definition that is not the
  first translation of its English word's first sense, and, for a word
  fin-eng has, one from a later sense of its English word whose word and
  definitions share no word with fin-eng's glosses. Within a sense, meanings
  that say the same are merged and no gloss is repeated; HTML entities,
  section anchors (`#Englanti`) and runs of spaces are mended.
- Inflected forms: each headword is analysed with libvoikko, and the voikko-fi
  transducer is walked from the analysis whose base form is the headword:
  case, number, possessive, comparison and verb forms, and the headword's
  own derivation in both grades (luetella: luettelen, luetteli). Verbs also
  get their participles in every case and number, without possessives
  (ollut, olevan, tehty, each a form of its verb), and the question clitic
  -ko/-kö on their finite forms (onko, olisiko). Further compounding,
  derivation and other clitics are left out. Plural-only nouns get their
  plural forms, -minen nouns the forms of the fourth infinitive, compound
  numerals the forms with every part in the same case (a closing "toista"
  unchanged), multiword headwords with a noun, name, adjective or numeral
  sense the forms of their last word (with agreeing adjectives, participles
  and numerals inflected alike, and a noun or name only where "ja", "tai"
  or "sekä" joins it to the next word: "Bosniassa ja Hertsegovinassa", "Aku
  Ankalle"; an -nen adjective voikko does not know takes the endings every
  -nen word takes), other multiword headwords (verb phrases, proverbs,
  interjections, adverbs: "ampua ohi", "aivan sama") and similes
  ("punainen kuin omena") only themselves, and compounds voikko does not
  know the forms of their last part when that is a headword. Where the
  whole word would take other endings than its last part (manometri, read
  as one word, takes back endings, metri front ones), the word is left out,
  unless a hyphen or a genitive (amerikantikli) shows it is a compound. A
  participle (puhallettava) takes no -vainen, as a verb's participles take
  none. Prefixes (`foto-`) get no forms. Every headword is a form of
  itself.
- Checks that fail the build: the sample below; the core forms, which every
  single-word headword that libvoikko reads as a noun or adjective
  (genitive and partitive singular, nominative plural) or a verb (present
  first person singular, past third person singular, past active
  participle) must have, each confirmed by libvoikko, except the words of
  tools/data/core_form_exceptions.txt, which lack them in voikko-fi; and
  tools/data/common_forms.tsv, a hand-written table of common (form, base)
  pairs, each of which must be generated.

## Counts of the last build{subset}

| item | count |
|---|---|
| headwords | {files["headwords"]:,} |
| senses | {stats["senses"]:,} |
| parts of speech | {len(stats["pos_names"])}: {", ".join(stats["pos_names"])} |
| fin-eng headwords | {stats["fin_eng_headwords"]:,} |
| headwords from eng-fin only | {stats["inverted_only"]:,} |
| inflected forms (keys of inflections.fst) | {files["forms"]:,} |
| generated (form, headword) pairs, headwords themselves aside | {stats["generated_pairs"]:,} |
| headwords with generated forms | {stats["headwords_with_forms"]:,} (single words {m.get("word", 0):,}, multiword {m.get("phrase", 0):,}, compound numerals {m.get("numeral", 0):,}, by last part {m.get("tail", 0):,}) |
| forms of several headwords (multi entries) | {files["multi_entries"]:,} |
| single words voikko reads as inflecting that get no forms but themselves | {without.get("no forms", 0) + without.get("too long", 0):,}{f" ({no_forms})" if no_forms else ""} |
| compounds left out because their harmony differs from their last part's | {without.get("left out: harmony", 0):,} |
| multiword headwords left without forms because no sense of theirs is a noun, name, adjective or numeral | {without.get("left out: no nominal sense", 0):,} |
| similes left without forms ("punainen kuin omena" inflects its adjective, not its last word) | {without.get("left out: simile", 0):,} |
| nouns, adjectives and verbs with all their core forms | {stats["core_complete"]:,} of {stats["core_required"]:,} ({core_slots}) |
| of them lacking core forms in voikko-fi (exception list) | {stats["core_excepted"]:,} (the list has {stats["core_exception_list"]:,} words) |
| common (form, base) pairs of the table generated | {stats["common_found"]:,} of {stats["common_applied"]:,} that apply ({stats["common_pairs"]:,} in the table) |
| random sample of generated forms confirmed by libvoikko | {stats["sample_confirmed"]:,} of {stats["sample_size"]:,} ({share:.2f}%; {by_method}) |

| file | bytes |
|---|---|
| glosses.fst | {files["size glosses.fst"]:,} |
| glosses.bin | {files["size glosses.bin"]:,} (body {files["plain_size"]:,} bytes decompressed) |
| inflections.fst | {files["size inflections.fst"]:,} |
| inflections-multi.bin | {files["size inflections-multi.bin"]:,} |

A form counts as confirmed when libvoikko analyses it (for multiword
headwords: each changed word; for compounds by last part: that part) with the
base form it was generated from.

## Glosses mended or left out, and their largest records

Over all headwords of the sources, before any subset is taken.

| item | count |
|---|---|
{repairs}
"""
    with open(args.out, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    main()
