"""voikko's morphology transducer (mor.vfst), read directly so that word
forms can be generated from an analysis.

Layout: a 16-byte header; a u16 symbol count; that many NUL-terminated UTF-8
symbols; padding to a multiple of 8 bytes; then 8-byte transition cells (u16
input symbol, u16 output symbol, u32 whose low 24 bits are the target state's
cell index and whose high 8 bits count the state's further transitions; 255
there means the count is in the next cell as a u32, which is skipped). State 0
starts at cell 0; an input symbol 0xFFFF marks its state final. Symbol 0 is
the empty symbol, then come the flag diacritics (starting with '@'), then the
ordinary symbols. The input side is the lower-case surface word, the output
side the analysis (tags such as [Ln], [Sine], [Ny] and the base form).
"""

import struct

FINAL = 0xFFFF


def _parse_flag(symbol):
    parts = symbol[1:-1].split(".")
    return parts[0], parts[1], parts[2] if len(parts) > 2 else None


def apply_flag(flag, state):
    """The flag state after a flag diacritic, or None when it blocks the path.
    state is a tuple of sorted (feature, value) pairs."""
    op, feat, val = flag
    cur = None
    for f, v in state:
        if f == feat:
            cur = v
            break
    if op == "P" or (op == "U" and cur is None):
        return tuple(sorted([(f, v) for f, v in state if f != feat] + [(feat, val)]))
    if op == "C":
        return tuple((f, v) for f, v in state if f != feat)
    if op == "U":
        return state if cur == val else None
    if op == "R":
        ok = cur is not None if val is None else cur == val
        return state if ok else None
    if op == "D":
        blocked = cur is not None if val is None else cur == val
        return None if blocked else state
    raise ValueError(f"unknown flag operation in @{op}.{feat}@")


def tokenize(analysis):
    """An FSTOUTPUT string as its output symbols: bracketed tags whole, every
    other character alone."""
    out = []
    i = 0
    while i < len(analysis):
        if analysis[i] == "[":
            j = analysis.index("]", i)
            out.append(analysis[i:j + 1])
            i = j + 1
        else:
            out.append(analysis[i])
            i += 1
    return out


class Transducer:
    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        count = struct.unpack_from("<H", data, 16)[0]
        pos = 18
        symbols = []
        for _ in range(count):
            end = data.index(b"\0", pos)
            symbols.append(data[pos:end].decode("utf-8"))
            pos = end + 1
        pos = (pos + 7) // 8 * 8
        self.symbols = symbols
        self.first_ordinary = 1
        while self.first_ordinary < count and symbols[self.first_ordinary].startswith("@"):
            self.first_ordinary += 1
        self.flags = [None] * count
        for k in range(1, self.first_ordinary):
            self.flags[k] = _parse_flag(symbols[k])
        self.symbol_id = {s: i for i, s in enumerate(symbols)}
        self._cells = data[pos:]
        self._cache = {}

    def transitions(self, cell):
        """(input, output, target) of the state at cell, and whether it is final."""
        hit = self._cache.get(cell)
        if hit is not None:
            return hit
        cells = self._cells
        i, o, t = struct.unpack_from("<HHI", cells, cell * 8)
        more = t >> 24
        items = [(i, o, t & 0xFFFFFF)]
        start = cell + 1
        if more == 255:
            more = struct.unpack_from("<I", cells, start * 8)[0]
            start += 1
        for k in range(more):
            i, o, t = struct.unpack_from("<HHI", cells, (start + k) * 8)
            items.append((i, o, t & 0xFFFFFF))
        final = any(i == FINAL for i, _, _ in items)
        result = (tuple(x for x in items if x[0] != FINAL), final)
        self._cache[cell] = result
        return result

    def generate(self, prefix, path_filter, max_len=80, max_steps=2_000_000):
        """The surface words whose analysis begins with the output symbols
        prefix and continues as path_filter allows. path_filter has:
          start              the filter state after the prefix;
          advance(state, o)  the state after output symbol id o (an ordinary
                             symbol), or None when the path may not take it;
          accept(state)      at a final state: None to reject the path, or a
                             tuple of tags to add to those it recorded;
          record             the symbol ids whose names are kept as tags.
        Gives a dict word -> set of tag tuples (recorded after the prefix).
        Raises RuntimeError when the walk takes more than max_steps steps."""
        syms, nflag, flags = self.symbols, self.first_ordinary, self.flags
        want = [self.symbol_id.get(s, -1) for s in prefix]
        if -1 in want:
            return {}
        plen = len(want)
        out = {}
        advance, accept, record = path_filter.advance, path_filter.accept, path_filter.record
        steps = [0]
        chars = []
        tags = []

        def walk(cell, k, state, fstate):
            steps[0] += 1
            if steps[0] > max_steps:
                raise RuntimeError("generation ran too long")
            items, final = self.transitions(cell)
            if final and k == plen:
                extra = accept(fstate)
                if extra is not None:
                    out.setdefault("".join(chars), set()).add(tuple(tags) + extra)
            for i, o, t in items:
                nstate = state
                if 0 < i < nflag:
                    nstate = apply_flag(flags[i], state)
                    if nstate is None:
                        continue
                    ch = None
                elif i == 0:
                    ch = None
                else:
                    if len(chars) >= max_len:
                        continue
                    ch = syms[i]
                nk = k
                nf = fstate
                tag = None
                if o >= nflag:
                    if k < plen:
                        if o != want[k]:
                            continue
                        nk = k + 1
                    else:
                        nf = advance(fstate, o)
                        if nf is None:
                            continue
                        if o in record:
                            tag = syms[o]
                if ch is not None:
                    chars.append(ch)
                if tag is not None:
                    tags.append(tag)
                walk(t, nk, nstate, nf)
                if tag is not None:
                    tags.pop()
                if ch is not None:
                    chars.pop()

        walk(0, 0, (), path_filter.start)
        return out
