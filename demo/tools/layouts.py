"""Byte layouts of the survey records, as field tables.

Each layout is a list of (item, width) in storage order; offsets follow from
the widths, and offset() checks them against the published positions.
"""

HEADER = [("year", 4), ("number", 10), ("date", 8), ("kind", 1), ("source", 1),
          ("status", 1), ("r25", 1), ("r26", 1), ("time", 6), ("r33", 2),
          ("deleted", 1), ("r36", 1), ("A22", 2), ("A23", 11)]

INSURER = ([("H01", 2), ("H02", 3), ("H03", 2)]
           + [(f"K{n:02d}", 7) for n in range(1, 21)]
           + [(f"I{n:02d}", 7) for n in range(1, 17)]
           + [(f"T{n:02d}", 7) for n in range(1, 15)] + [("T16", 7)]
           + [(f"H0{n}", 12) for n in range(4, 8)])

PREMIUM_WIDTHS = [11, 11, 9, 9, 12, 8, 12, 12, 9, 12]


def _premium(section, columns):
    return [(f"{section}{off + n:02d}", PREMIUM_WIDTHS[n - 1])
            for off in (0, 20, 40) for n in range(1, columns + 1)]


HOUSEHOLD_PART = ([("A01", 2), ("A02", 3), ("A03", 2), ("A04", 1), ("A05", 6),
                   ("A06", 1), ("A07", 1), ("A08", 1), ("A09", 1), ("A11", 1),
                   ("A13", 6), ("A14", 6), ("A18", 6), ("A19", 6), ("A15", 6), ("A16", 6),
                   ("A20", 1), ("A21", 1), ("A17", 2)]
                  + _premium("B", 10) + _premium("E", 9) + _premium("C", 9)
                  + [("D00", 2)])

PERSON_ITEMS = [("D01", 2), ("D02", 1), ("D03", 1), ("D04", 1), ("D05", 5), ("D06", 1),
                ("D07", 2), ("D08", 10), ("D12", 8), ("D13", 10), ("D15", 6), ("D16", 10),
                ("D17", 10)]

HOUSEHOLD = HOUSEHOLD_PART + [(f"{item}-{p}", w) for p in range(13) for item, w in PERSON_ITEMS]

MEMBER = ([("K01", 2), ("K02", 3), ("K03", 1), ("K04", 5)]
          + [(f"K{n}{m}", w) for n in range(1, 5) for m, w in ((1, 12), (2, 12), (3, 9))]
          + [("COUNT", 2), ("K51-0", 1), ("K52-0", 1), ("K53-0", 5), ("K54", 1)]
          + [(f"K5{m}-{i}", w) for i in range(1, 13) for m, w in ((1, 1), (2, 1), (3, 5))])


def offsets(layout):
    table, at = {}, 0
    for item, width in layout:
        table[item] = (at, width)
        at += width
    return table, at


def _check_published_positions():
    """Positions the record description gives, as a guard on the tables."""
    hdr, size = offsets(HEADER)
    assert size == 50 and hdr["deleted"] == (35, 1) and hdr["A23"] == (39, 11)
    ins, size = offsets(INSURER)
    assert size == 412 and ins["K20"][0] == 140 and ins["I16"][0] == 252
    assert ins["T14"][0] == 350 and ins["T16"][0] == 357 and ins["H07"][0] == 400
    hh, size = offsets(HOUSEHOLD)
    assert size == 1805 and hh["B05"][0] == 99 and hh["C49"][0] == 923
    assert hh["E01"][0] == 374 and hh["C41"][0] == 839 and hh["D00"][0] == 932
    assert hh["D01-1"][0] == 1001 and hh["D01-12"][0] == 1738 and hh["D17-0"][0] == 991
    mem, size = offsets(MEMBER)
    assert size == 237 and mem["K43"][0] == 134 and mem["COUNT"][0] == 143
    assert mem["K51-0"][0] == 145 and mem["K51-1"][0] == 153 and mem["K51-12"][0] == 230


_check_published_positions()


def render(layout, values):
    """One fixed-width line: numbers right-aligned, texts as given, the rest blank."""
    table, size = offsets(layout)
    line = [" "] * size
    for item, value in values.items():
        at, width = table[item]
        text = f"{value:>{width}d}" if isinstance(value, int) else value
        assert len(text) == width, (item, text, width)
        line[at:at + width] = text
    return "".join(line)


def parse(layout, text):
    table, _ = offsets(layout)
    return {item: text[at:at + width] for item, (at, width) in table.items()}
