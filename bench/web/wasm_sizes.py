#!/usr/bin/env python3
"""What the browser build's wasm is made of: the code's bytes by library, roughly, from the
function names of a link with `--emit-symbol-map` (which leaves the wasm as shipped), and the
largest functions.

  python3 bench/web/wasm_sizes.py SITE/nestward.wasm SITE/nestward.js.symbols [TOP]
"""
import collections
import re
import subprocess
import sys

LIBRARIES = [
    ('nlohmann json', r'nlohmann'),
    ('SQLite', r'^sqlite3|^(vdbe|btree|pager|wal|where|expr|select|resolve|json)'),
    ('HarfBuzz', r'\bhb_|^_hb|OT::|AAT::|CFF::|graph::'),
    ('FreeType', r'^(FT_|ft_|tt_|TT_|cff|ps_|af_|t1_|T1_|pfr|sfnt|cid|gray_|Render_|cf2_)'),
    ('Box2D', r'\bb2'),
    ('SDL', r'^(SDL|GLES2|SW_|Emscripten_|Blit|BlitN|Blit1)'),
    ('libpng', r'^png'),
    ('zlib', r'^(inflate|deflate|crc32|adler|zcalloc|_tr_|fill_window|longest_match)'),
    ('the engine', r'\beng::'),
    ('the game', r'\bnestward::'),
    ('libc++', r'^std::|^void std::|^__cxx|^__'),
]


def leb128(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def function_sizes(wasm):
    """(index, bytes) of each function body, indices counted after the imported functions."""
    data = open(wasm, 'rb').read()
    at, imported, sizes = 8, 0, []
    while at < len(data):
        section = data[at]
        length, at = leb128(data, at + 1)
        body, at = data[at:at + length], at + length
        if section == 2:  # imports: count the functions
            i = 0
            count, i = leb128(body, i)
            for _ in range(count):
                for _ in range(2):  # module and field names
                    n, i = leb128(body, i)
                    i += n
                kind, i = body[i], i + 1
                if kind == 0:
                    imported += 1
                    _, i = leb128(body, i)
                elif kind == 3:  # global: type and mutability
                    i += 2
                else:  # table (element type first) or memory: limits
                    i += 1 if kind == 1 else 0
                    flags, i = leb128(body, i)
                    _, i = leb128(body, i)
                    if flags & 1:
                        _, i = leb128(body, i)
        elif section == 10:  # code
            i = 0
            count, i = leb128(body, i)
            for k in range(count):
                n, j = leb128(body, i)
                sizes.append((imported + k, n + j - i))
                i = j + n
    return sizes


def main():
    wasm, symbols = sys.argv[1], sys.argv[2]
    top = int(sys.argv[3]) if len(sys.argv) > 3 else 30
    names = {}
    for line in open(symbols):
        index, _, name = line.rstrip('\n').partition(':')
        # Emscripten writes demangled names with their punctuation escaped as \XX.
        names[int(index)] = re.sub(r'\\([0-9a-f]{2})', lambda m: chr(int(m.group(1), 16)), name)
    sizes = [(size, names.get(index, f'function {index}')) for index, size in function_sizes(wasm)]
    by_library = collections.Counter()
    for size, name in sizes:
        library = next((label for label, pattern in LIBRARIES if re.search(pattern, name)), 'other')
        by_library[library] += size
    print(f'code: {sum(size for size, _ in sizes)} bytes in {len(sizes)} functions')
    for library, size in by_library.most_common():
        print(f'  {size:9d}  {library}')
    for size, name in sorted(sizes, reverse=True)[:top]:
        print(f'{size:9d}  {name[:150]}')


if __name__ == '__main__':
    main()
