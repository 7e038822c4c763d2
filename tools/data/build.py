"""The Python half of the data build: headwords and glosses from the two
FreeDict dictionaries, inflected forms from voikko-fi, a check of a random
sample of the forms with libvoikko, and the checks of recall.py (core forms
and common forms); it fails when a check fails. Writes, into the build
directory:

  glosses.tsv  line 1: "pos" and the part-of-speech names in table order;
               then one line per headword in byte order of its UTF-8:
               headword, sense count, and per sense its pos index, meaning
               count and meanings (all fields tab-separated)
  forms.tsv    one line "form TAB headword" per generated form other than
               the headword itself, in headword order
  stats.json   counts of this half, the sample figure and the packages

Run with Debian's /usr/bin/python3 (python3-libvoikko is installed for it).
"""

import argparse
import collections
import json
import multiprocessing
import os
import random
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import affixes  # noqa: E402
import dictd  # noqa: E402
import glosses  # noqa: E402
import inversion  # noqa: E402
import recall  # noqa: E402
import wordclass  # noqa: E402

DICTD = "/usr/share/dictd"
PACKAGES = ["dict-freedict-fin-eng", "dict-freedict-eng-fin", "voikko-fi", "libvoikko1", "python3-libvoikko"]
SAMPLE_SIZE = 10_000
SAMPLE_SEED = 20221207
MAX_PROCESSES = 8
MIN_CONFIRMED = 0.999


def load_entries(dictd_dir=DICTD):
    fin_eng = dictd.read_dictionary(f"{dictd_dir}/freedict-fin-eng.index", f"{dictd_dir}/freedict-fin-eng.dict.dz")
    eng_fin = dictd.read_dictionary(f"{dictd_dir}/freedict-eng-fin.index", f"{dictd_dir}/freedict-eng-fin.dict.dz")
    repairs = collections.Counter()
    primary = glosses.fin_eng_entries(fin_eng, affixes.word_suffix_mends(eng_fin), repairs)
    voikko = wordclass.Voikko()
    inverter = inversion.Inverter(voikko, lambda w: {p for p, _ in primary.get(w, ())},
                                  affixes.cut_suffixes(fin_eng, eng_fin), repairs)
    extra = inversion.drop_unexplained(primary, inverter.entries(eng_fin), repairs)
    extra = inversion.drop_english_spellings(primary, extra, {b.headword for b in eng_fin}, repairs)
    voikko.close()
    merged = glosses.merge(primary, extra)
    entries, dropped = glosses.finish(glosses.texts(merged, repairs))
    info = {
        "fin_eng_blocks": len(fin_eng),
        "fin_eng_headwords": len(primary),
        "eng_fin_blocks": len(eng_fin),
        "inverted_words": len(extra),
        "inverted_only": len(set(extra) - set(primary)),
        "meanings_over_limits": dropped,
        "gloss_repairs": dict(sorted(repairs.items())),
        "gloss_scale": {
            "most senses of one headword": max(len(s) for s in entries.values()),
            "most meanings of one sense": max(len(m) for s in entries.values() for _, m in s),
            "longest meaning (bytes)": max(len(x.encode("utf-8")) for s in entries.values() for _, m in s for x in m),
        },
    }
    return entries, info


def clean_field(text):
    """A field of the tab-separated files: no tabs, line breaks or other
    control characters."""
    return "".join(" " if (ord(c) < 32 or ord(c) == 127) else c for c in text).strip()


SELECT_RUN = 10


def select(words, limit):
    """limit headwords spread over the sorted list in runs of neighbours (so
    that some share forms), or all when limit is 0."""
    if not limit or limit >= len(words):
        return words
    if 2 * limit > len(words):
        step = len(words) / limit
        return [words[int(i * step)] for i in range(limit)]
    runs = -(-limit // SELECT_RUN)
    step = len(words) / runs
    picked = []
    for r in range(runs):
        start = int(r * step)
        picked += words[start:start + min(SELECT_RUN, limit - len(picked))]
    return picked


def write_glosses(path, entries, words, pos_names):
    index = {p: i for i, p in enumerate(pos_names)}
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\t".join(["pos"] + pos_names) + "\n")
        for w in words:
            fields = [w, str(len(entries[w]))]
            for pos, meanings in entries[w]:
                fields += [str(index[pos]), str(len(meanings))] + meanings
            f.write("\t".join(fields) + "\n")


_known = frozenset()


def _init_worker(known):
    global _known
    _known = known
    import inflect
    inflect.init()


# The parts of speech that make a multiword headword inflect.
NOMINAL_POS = frozenset(("noun", "name", "adj", "num"))


def _forms_of(item):
    """For (headword, whether it has a nominal sense): headword, its forms
    but itself in byte order, their check, why it has none ("too long",
    "left out: ..." or None), and the core form check: (its kinds, the names
    it lacks) or None."""
    import inflect
    headword, nominal = item
    try:
        forms, check = inflect.headword_forms(headword, _known.__contains__, nominal)
    except RuntimeError:
        return headword, [], None, "too long", None
    failure = None
    if check is not None and check[0] == "left out":
        failure, check = f"left out: {check[1]}", None
    elif not forms - {headword} and recall.inflects(headword):
        failure = "no forms"
    core = None
    kinds = recall.core_kinds(headword)
    if kinds:
        core = kinds, recall.missing_core_forms(headword, forms)
    forms.discard(headword)
    return headword, sorted(forms, key=lambda s: s.encode("utf-8")), check, failure, core


def _confirm(item):
    import inflect
    form, headword, check = item
    return inflect.confirmed(form, headword, check)


def package_versions():
    out = {}
    for p in PACKAGES:
        try:
            v = subprocess.run(["dpkg-query", "-W", "-f=${Version}", p], capture_output=True, text=True, check=True).stdout
        except (OSError, subprocess.CalledProcessError):
            v = "not installed"
        out[p] = v
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build-dir", required=True)
    ap.add_argument("--limit", type=int, default=0, help="only this many headwords, spread over the list")
    ap.add_argument("--processes", type=int, default=MAX_PROCESSES)
    ap.add_argument("--dictd-dir", default=DICTD)
    args = ap.parse_args()
    os.makedirs(args.build_dir, exist_ok=True)
    t0 = time.time()

    entries, info = load_entries(args.dictd_dir)
    cleaned = {}
    for w, senses in entries.items():
        cw = clean_field(w)
        if not cw:
            continue
        kept = [(p, [clean_field(m) for m in ms]) for p, ms in senses]
        if cw in cleaned:
            for p, ms in kept:
                for m in ms:
                    glosses.add_meaning(cleaned[cw], p, m)
        else:
            cleaned[cw] = kept
    entries, _ = glosses.finish(cleaned)
    words = sorted(entries, key=glosses.utf8_key)
    words = select(words, args.limit)
    entries = {w: entries[w] for w in words}
    pos_names = glosses.pos_table(entries)
    write_glosses(os.path.join(args.build_dir, "glosses.tsv"), entries, words, pos_names)
    senses = sum(len(s) for s in entries.values())
    print(f"headwords: {len(words)} ({senses} senses, {len(pos_names)} parts of speech), "
          f"{time.time() - t0:.1f} s", flush=True)

    processes = max(1, min(args.processes, MAX_PROCESSES))
    known = frozenset(words)
    methods = {}
    pairs = 0
    with_forms = 0
    failures = {}
    core = recall.CoreCheck(recall.read_exceptions())
    common = recall.read_common_forms()
    wanted = {}
    for form, base in common:
        if base in known:
            wanted.setdefault(base, set()).add(form)
    common_found = set()
    rng = random.Random(SAMPLE_SEED)
    sample = []
    items = [(w, any(p in NOMINAL_POS for p, _ in entries[w])) for w in words]
    ctx = multiprocessing.get_context("fork")
    with ctx.Pool(processes, initializer=_init_worker, initargs=(known,)) as pool, \
            open(os.path.join(args.build_dir, "forms.tsv"), "w", encoding="utf-8", newline="\n") as out:
        for n, (hw, forms, check, failure, core_got) in enumerate(pool.imap(_forms_of, items, chunksize=64), 1):
            if failure:
                failures.setdefault(failure, []).append(hw)
            if core_got is not None:
                core.add(hw, *core_got)
            if hw in wanted:
                common_found.update((f, hw) for f in wanted[hw] & set(forms))
            if forms:
                with_forms += 1
                methods[check[0]] = methods.get(check[0], 0) + 1
            for form in forms:
                out.write(f"{form}\t{hw}\n")
                pairs += 1
                # Reservoir sampling keeps a uniform sample of all pairs.
                if len(sample) < SAMPLE_SIZE:
                    sample.append((form, hw, check))
                else:
                    j = rng.randrange(pairs)
                    if j < SAMPLE_SIZE:
                        sample[j] = (form, hw, check)
            if n % 10000 == 0:
                print(f"  {n} headwords, {pairs} forms, {time.time() - t0:.0f} s", flush=True)
        results = pool.map(_confirm, sample, chunksize=256)
    ok = sum(results)
    share = ok / len(sample) if sample else 1.0
    print(f"generated: {pairs} (form, headword) pairs for {with_forms} headwords; by method {methods}", flush=True)
    print(f"sample: {ok} of {len(sample)} forms confirmed by libvoikko ({100 * share:.2f}%)", flush=True)
    by_method = {}
    for (_, _, check), r in zip(sample, results):
        got = by_method.setdefault(check[0], [0, 0])
        got[0] += r
        got[1] += 1
    print("  by method: " + ", ".join(f"{k} {v[0]}/{v[1]}" for k, v in sorted(by_method.items())), flush=True)
    with open(os.path.join(args.build_dir, "sample.tsv"), "w", encoding="utf-8", newline="\n") as f:
        for (form, hw, check), r in zip(sample, results):
            f.write(f"{form}\t{hw}\t{check[0]}\t{'ok' if r else 'not confirmed'}\n")
    bad = [f"{f} <- {h}" for (f, h, _), r in zip(sample, results) if not r]
    if bad:
        print("  not confirmed, first ones: " + "; ".join(bad[:10]), flush=True)
    for why, hws in sorted(failures.items()):
        print(f"{why}: {len(hws)} headwords, first ones: " + ", ".join(hws[:10]), flush=True)
    errors = check_recall(args.limit, core, common, known, common_found)
    stats = dict(info)
    stats.update({
        "limit": args.limit,
        "headwords": len(words),
        "senses": senses,
        "pos_names": pos_names,
        "generated_pairs": pairs,
        "headwords_with_forms": with_forms,
        "methods": methods,
        "without_forms": {why: len(hws) for why, hws in sorted(failures.items())},
        "without_forms_first": {why: hws[:50] for why, hws in sorted(failures.items())},
        "core_required": core.required,
        "core_complete": core.complete,
        "core_excepted": core.excepted,
        "core_exception_list": len(core.exceptions),
        "core_by_slot": core.by_slot,
        "common_pairs": len(common),
        "common_applied": sum(len(v) for v in wanted.values()),
        "common_found": len(common_found),
        "sample_size": len(sample),
        "sample_confirmed": ok,
        "sample_by_method": by_method,
        "packages": package_versions(),
        "seconds": round(time.time() - t0, 1),
    })
    with open(os.path.join(args.build_dir, "stats.json"), "w", encoding="utf-8") as f:
        json.dump(stats, f, ensure_ascii=False, indent=1, sort_keys=True)
    if share < MIN_CONFIRMED:
        errors.append(f"fewer than {100 * MIN_CONFIRMED:.1f}% of the sample confirmed")
    for e in errors:
        print(f"error: {e}", file=sys.stderr)
    return 1 if errors else 0


def check_recall(limit, core, common, known, common_found):
    """Prints the core form and common form figures; gives the errors."""
    errors = []
    print(f"core forms: {core.complete} of {core.required} nouns, adjectives and verbs complete, "
          f"{core.excepted} listed as lacking some, "
          + ", ".join(f"{k} {v[0]}/{v[1]}" for k, v in sorted(core.by_slot.items())), flush=True)
    if core.failures:
        errors.append(f"{len(core.failures)} headwords lack core forms: "
                      + "; ".join(f"{w} ({', '.join(m)})" for w, m in core.failures[:30]))
    if core.stale():
        errors.append("exceptions that do not say what the words lack (correct or remove them): "
                      + ", ".join(core.stale()))
    if not limit and core.unchecked():
        print("listed as lacking core forms but no such headwords: " + ", ".join(core.unchecked()), flush=True)
    applied = [(f, b) for f, b in common if b in known]
    print(f"common forms: {len(applied)} of {len(common)} pairs apply to these headwords, "
          f"{sum(p in common_found for p in applied)} found"
          + ("" if len(applied) == len(common) else " (the data tests check every pair)"), flush=True)
    lost = [f"{f} <- {b}" for f, b in applied if (f, b) not in common_found]
    if lost:
        errors.append(f"{len(lost)} common forms not generated: " + "; ".join(lost[:30]))
    if not limit:
        absent = sorted({b for _, b in common if b not in known})
        if absent:
            errors.append("bases of common forms that are no headwords: " + ", ".join(absent))
    return errors


if __name__ == "__main__":
    sys.exit(main())
