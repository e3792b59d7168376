#!/usr/bin/env python3
"""Builds the ten message tables of the catalogue from prose documents.

The documents (Markdown) quote messages of the catalogue together with their
numbers in a handful of forms; this tool collects every such pair, applies a
hand-kept decisions file (rejections of pairs that are not messages, choices
between differing texts, additions, per-language texts) and writes one data
file per language: one row per message number 0 .. ROWS-1, in order.

Forms recognised in the documents:
  - N "text"                       (also inside table cells)
  - N ("text")                     (a number with its text in brackets)
  - "text" (N)
  - N..M ("a", "b", ...)           (a range with one text per number)
  - N, N, ... and N (... "a", "b", ...)  (a list of numbers with as many texts)
  - N..M "Word 1".."Word 12"       (a range of texts with a running number)
  - tables whose column headed "... English ..." holds the text of the
    number in the nearest column to its left headed "message" or "number"
    (or whose cells read "message N ...").

Forms it cannot resolve (a range of words such as "Monday" .. "Saturday")
are listed as unresolved; the decisions file supplies their rows.

Decisions file, one directive a line ('#' starts a comment):
  rows N                      number of rows of every table
  reject N "text"             the pair found is no message (every place)
  choose N "text"             the text to keep where places differ
  add N "text"                a row no document form yields
  null N                      the row has no text in any table
  lang LANGUAGE N "text"      the text of N in that language's table
Texts use the documents' own spelling; \\uXXXX stands for a character that
would be invisible in the file.

Usage:
  extract_messages.py --decisions FILE --out-dir DIR [--review FILE] DOC...
The review file lists every number with its text(s) and where they were
found, the conflicts and how they were settled, and what was rejected.
"""

import argparse
import collections
import os
import re
import sys

LANGUAGES = [
    "japanese", "chinese", "english", "french", "german",
    "italian", "spanish", "korean", "dutch", "portuguese",
]

QUOTED = r'"([^"\n]*)"'
NUM = r'(?<![\w.])(\d+)'

RANGE_LIST = re.compile(NUM + r'\.\.(\d+) \(((?:' + QUOTED + r'(?:, )?)+)\)')
RANGE_RUNNING = re.compile(NUM + r'\.\.(\d+) "([^"\n]*?)(\d+)" ?\.\. ?"([^"\n]*?)(\d+)"')
RANGE_WORDS = re.compile(NUM + r'\.\.(\d+) "([^"\n]*)" ?\.\. ?"([^"\n]*)"')
NUMBER_LIST = re.compile(
    r'(?<![\w.])((?:\d+, )+\d+,? and \d+) \(([^()\n]*?)((?:' + QUOTED + r'(?:, )?)+)\)')
NUM_PAREN_QUOTE = re.compile(NUM + r' \(' + QUOTED + r'\)')
QUOTE_PAREN_NUM = re.compile(QUOTED + r' \((\d+)\)')
NUM_QUOTE = re.compile(NUM + r' ' + QUOTED)


def quoted_all(text):
    return re.findall(QUOTED, text)


def mask(line, span):
    a, b = span
    return line[:a] + "\0" * (b - a) + line[b:]


class Collector:
    def __init__(self):
        self.found = collections.defaultdict(list)  # number -> [(text, where, form)]
        self.unresolved = []

    def add(self, number, text, where, form):
        self.found[int(number)].append((text, where, form))


def scan_inline(line, where, out):
    """Finds the inline forms on one line; ranges and lists first, so that
    their parts are not read again as single pairs."""
    for m in list(RANGE_LIST.finditer(line)):
        first, last = int(m.group(1)), int(m.group(2))
        texts = quoted_all(m.group(3))
        if last - first + 1 == len(texts):
            for i, t in enumerate(texts):
                out.add(first + i, t, where, "range list")
        else:
            out.unresolved.append((where, m.group(0)))
        line = mask(line, m.span())
    for m in list(RANGE_RUNNING.finditer(line)):
        first, last = int(m.group(1)), int(m.group(2))
        head1, n1, head2, n2 = m.group(3), int(m.group(4)), m.group(5), int(m.group(6))
        if head1 == head2 and n2 - n1 == last - first:
            for i in range(last - first + 1):
                out.add(first + i, "%s%d" % (head1, n1 + i), where, "running range")
        else:
            out.unresolved.append((where, m.group(0)))
        line = mask(line, m.span())
    for m in list(RANGE_WORDS.finditer(line)):
        out.unresolved.append((where, m.group(0)))
        line = mask(line, m.span())
    for m in list(NUMBER_LIST.finditer(line)):
        numbers = re.findall(r'\d+', m.group(1))
        texts = quoted_all(m.group(3))
        if len(numbers) == len(texts):
            for n, t in zip(numbers, texts):
                out.add(n, t, where, "number list")
        else:
            out.unresolved.append((where, m.group(0)))
        line = mask(line, m.span())
    for m in list(NUM_PAREN_QUOTE.finditer(line)):
        out.add(m.group(1), m.group(2), where, "N (\"t\")")
        line = mask(line, m.span())
    for m in list(QUOTE_PAREN_NUM.finditer(line)):
        out.add(m.group(2), m.group(1), where, "\"t\" (N)")
        line = mask(line, m.span())
    for m in NUM_QUOTE.finditer(line):
        out.add(m.group(1), m.group(2), where, "N \"t\"")


def split_row(line):
    cells = line.strip().strip("|").split("|")
    return [c.strip() for c in cells]


CELL_NUMBERS = re.compile(r'^(?:messages? )?(\d+(?:\s*/\s*\d+)*)\b')


def scan_table(rows, where_of, out):
    """A table: rows[0] is the header.  Pairs the numbers of the message column
    with the quoted texts of the English column."""
    header = [h.lower() for h in split_row(rows[0][1])]
    body = [(n, split_row(l)) for n, l in rows[2:]]
    for col, name in enumerate(header):
        if "english" not in name:
            continue
        number_col = None
        for left in range(col - 1, -1, -1):
            named = "message" in header[left] or "number" in header[left]
            cells_say = any(len(c) > left and re.match(r'^messages? \d', c[left])
                            for _, c in body)
            if named or cells_say:
                number_col = left
                break
        if number_col is None:
            continue
        for n, cells in body:
            if len(cells) <= col:
                continue
            m = CELL_NUMBERS.match(cells[number_col])
            texts = quoted_all(cells[col])
            if not m or not texts:
                continue
            numbers = re.findall(r'\d+', m.group(1))
            if len(numbers) == len(texts):
                for num, t in zip(numbers, texts):
                    out.add(num, t, where_of(n), "table")
            else:
                out.unresolved.append((where_of(n), "|".join(cells)))


def scan_document(path, out):
    name = os.path.basename(path)
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    table = []
    for i, line in enumerate(lines):
        where = "%s:%d" % (name, i + 1)
        scan_inline(line, where, out)
        if line.strip().startswith("|"):
            table.append((i + 1, line))
            continue
        if len(table) >= 3:
            scan_table(table, lambda n: "%s:%d" % (name, n), out)
        table = []
    if len(table) >= 3:
        scan_table(table, lambda n: "%s:%d" % (name, n), out)


def unescape(text):
    return re.sub(r'\\u([0-9a-fA-F]{4})', lambda m: chr(int(m.group(1), 16)), text)


DIRECTIVE = re.compile(r'^(rows|reject|choose|add|null|lang)\s+(.*)$')


def read_decisions(path):
    d = {"rows": None, "reject": set(), "choose": {}, "add": {}, "null": set(),
         "lang": collections.defaultdict(dict)}
    with open(path, encoding="utf-8") as f:
        for lineno, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            m = DIRECTIVE.match(line)
            if not m:
                sys.exit("%s:%d: unknown directive" % (path, lineno))
            kind, rest = m.groups()
            if kind == "rows":
                d["rows"] = int(rest.split()[0])
                continue
            if kind == "null":
                d["null"].add(int(rest.split()[0]))
                continue
            if kind == "lang":
                lang, rest = rest.split(None, 1)
                if lang not in LANGUAGES:
                    sys.exit("%s:%d: unknown language %s" % (path, lineno, lang))
            pm = re.match(r'^(\d+)\s+"(.*)"\s*(#.*)?$', rest)
            if not pm:
                sys.exit("%s:%d: expected N \"text\"" % (path, lineno))
            number, text = int(pm.group(1)), unescape(pm.group(2))
            if kind == "reject":
                d["reject"].add((number, text))
            elif kind == "choose":
                d["choose"][number] = text
            elif kind == "add":
                d["add"][number] = text
            else:
                d["lang"][lang][number] = text
    if d["rows"] is None:
        sys.exit("%s: no 'rows' directive" % path)
    return d


def escape_literal(text):
    out = []
    for ch in text:
        code = ord(ch)
        if ch == "\\":
            out.append("\\\\")
        elif ch == '"':
            out.append('\\"')
        elif code < 0x20 or code == 0x7F or ch in "\u3000\u00a0" or 0xD800 <= code <= 0xDFFF:
            out.append("\\u%04x" % code)
        elif code > 0xFFFF:
            out.append("\\U%08x" % code)
        else:
            out.append(ch)
    return "".join(out)


def build(args):
    decisions = read_decisions(args.decisions)
    out = Collector()
    for path in args.documents:
        scan_document(path, out)

    review = []
    english = {}
    rejected = []
    conflicts = []
    for number in sorted(out.found):
        kept = [(t, w, f) for t, w, f in out.found[number]
                if (number, t) not in decisions["reject"]]
        rejected += [(number, t, w) for t, w, f in out.found[number]
                     if (number, t) in decisions["reject"]]
        if not kept:
            continue
        texts = sorted(set(t for t, _, _ in kept))
        if len(texts) > 1:
            if number not in decisions["choose"] or decisions["choose"][number] not in texts:
                sys.exit("message %d has differing texts %r; add a 'choose' line"
                         % (number, texts))
            conflicts.append((number, texts, decisions["choose"][number], kept))
            english[number] = decisions["choose"][number]
        else:
            english[number] = texts[0]
    for number, text in decisions["add"].items():
        if number in english and english[number] != text:
            sys.exit("message %d: 'add' %r differs from the found %r"
                     % (number, text, english[number]))
        english[number] = text

    rows = decisions["rows"]
    for number in list(english) + list(decisions["null"]):
        if not 0 <= number < rows:
            sys.exit("message %d lies outside 0..%d" % (number, rows - 1))
    for number in decisions["null"]:
        if number in english:
            sys.exit("message %d is null but has a text" % number)

    os.makedirs(args.out_dir, exist_ok=True)
    for lang in LANGUAGES:
        own = decisions["lang"].get(lang, {})
        path = os.path.join(args.out_dir, lang + ".inc")
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write("// Message table: %s.  One row per message number, in order:\n" % lang)
            f.write("// {reserved 0, message number, text}.  A row's text may be replaced by\n")
            f.write("// its translation; the numbers and their order must stay.\n")
            for number in range(rows):
                if number in decisions["null"]:
                    f.write("{0, %d, nullptr},\n" % number)
                    continue
                text = own.get(number, english.get(number, ""))
                f.write('{0, %d, u"%s"},\n' % (number, escape_literal(text)))
            f.write('{0, -1, u""},\n')

    review.append("%d messages with an English text (message 0 included)" % len(english))
    review.append("")
    review.append("== texts by number")
    for number in sorted(english):
        places = sorted(set(w for t, w, f in out.found.get(number, [])
                            if (number, t) not in decisions["reject"]))
        source = ", ".join(places) if places else "decisions file"
        review.append('%5d "%s"    [%s]' % (number, escape_literal(english[number]), source))
    review.append("")
    review.append("== conflicts (number, texts found, text kept)")
    for number, texts, chosen, kept in conflicts:
        review.append("%5d %r -> %r" % (number, texts, chosen))
        for t, w, f in kept:
            review.append("        %-22s %r (%s)" % (w, t, f))
    review.append("")
    review.append("== rejected pairs")
    for number, text, where in rejected:
        review.append('%5d "%s"    [%s]' % (number, text, where))
    review.append("")
    review.append("== unresolved forms (supplied by the decisions file or no message)")
    for where, text in out.unresolved:
        review.append("  %s: %s" % (where, text))
    review.append("")
    review.append("== per-language texts")
    for lang in LANGUAGES:
        for number, text in sorted(decisions["lang"].get(lang, {}).items()):
            review.append('  %-10s %5d "%s"' % (lang, number, escape_literal(text)))
    text = "\n".join(review) + "\n"
    if args.review:
        with open(args.review, "w", encoding="utf-8") as f:
            f.write(text)
    else:
        sys.stdout.write(text)


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--decisions", required=True)
    p.add_argument("--out-dir", required=True)
    p.add_argument("--review")
    p.add_argument("documents", nargs="+")
    build(p.parse_args())


if __name__ == "__main__":
    main()
