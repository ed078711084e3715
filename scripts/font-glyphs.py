#!/usr/bin/env python3
"""Writes the characters the game can draw: those of every string literal in the given source
folders, and with --ascii all of printable ASCII. The game's typeface is cut down to
these glyphs at build time; a test checks that every text the game shows is covered.

The output is rewritten only when it changes, so the font is embedded anew only then.
"""
import argparse
import pathlib
import sys

SIMPLE_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "a": "", "b": "", "f": "", "v": "",
                  "\\": "\\", '"': '"', "'": "'", "?": "?"}


def literal_text(body):
    """The text of a string literal's body: its escapes resolved, its bytes read as UTF-8."""
    out = bytearray()
    i = 0
    while i < len(body):
        c = body[i]
        if c != "\\" or i + 1 >= len(body):
            out += c.encode("utf-8")
            i += 1
            continue
        e = body[i + 1]
        if e == "x":
            j = i + 2
            while j < len(body) and body[j] in "0123456789abcdefABCDEF":
                j += 1
            out.append(int(body[i + 2:j] or "0", 16) & 0xFF)
            i = j
        elif e in "01234567":
            j = i + 1
            while j < len(body) and j < i + 4 and body[j] in "01234567":
                j += 1
            out.append(int(body[i + 1:j], 8) & 0xFF)
            i = j
        elif e in "uU":
            width = 4 if e == "u" else 8
            out += chr(int(body[i + 2:i + 2 + width], 16)).encode("utf-8")
            i += 2 + width
        else:
            out += SIMPLE_ESCAPES.get(e, e).encode("utf-8")
            i += 2
    return out.decode("utf-8", errors="ignore")


def characters(source):
    """The printable characters of the string literals of one C++ source, comments skipped."""
    found = set()
    i, n = 0, len(source)
    while i < n:
        c = source[i]
        if source.startswith("//", i):
            i = source.find("\n", i)
            i = n if i < 0 else i
        elif source.startswith("/*", i):
            i = source.find("*/", i + 2)
            i = n if i < 0 else i + 2
        elif c == "'":
            # A character literal, or a digit separator (1'000): skipped either way.
            end = i + 1
            while end < n and source[end] not in "'\n":
                end += 2 if source[end] == "\\" else 1
            i = end + 1
        elif c == '"':
            end = i + 1
            while end < n and source[end] not in '"\n':
                end += 2 if source[end] == "\\" else 1
            found.update(ch for ch in literal_text(source[i + 1:end]) if ch.isprintable())
            i = end + 1
        else:
            i += 1
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", required=True)
    parser.add_argument("--ascii", action="store_true", help="keep all of printable ASCII too")
    parser.add_argument("folders", nargs="+")
    arguments = parser.parse_args()
    found = {" "}
    if arguments.ascii:
        found |= {chr(c) for c in range(0x20, 0x7F)}
    for folder in arguments.folders:
        for path in sorted(pathlib.Path(folder).rglob("*")):
            if path.suffix not in (".cpp", ".h"):
                continue
            found |= characters(path.read_text(encoding="utf-8"))
    text = "".join(sorted(found)) + "\n"
    output = pathlib.Path(arguments.output)
    if not output.exists() or output.read_text(encoding="utf-8") != text:
        output.parent.mkdir(parents=True, exist_ok=True)
        output.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
