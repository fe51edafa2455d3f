#!/usr/bin/env python3
"""Writes the demo input files of the reception program.

Two installations are served: the demo's own (東京都 新宿区, insurer 13104,
a municipality: insurer and household forms) and the association 13301
(東京都医師国民健康保険組合: insurer and member forms), since a municipality
receives no member forms and an association no household forms.  For each
form kind there is a clean file and a file with findings.  Every record is
run through library_rules.py before the files are written: the clean ones
must fire no rule, the others exactly the rules named below.

Files are written as UTF-8 (plain ASCII here) with LF into
demo/root/samples; the lay-out script adds the CR of each line end.
Run: python3 demo/tools/make_samples.py
"""
from pathlib import Path

from layouts import HEADER, HOUSEHOLD, INSURER, MEMBER, render
from library_rules import check_household, check_insurer, check_member

OUT = Path(__file__).resolve().parent.parent / "root" / "samples"
YEAR = "2026"
VALS = dict(VAL_IRYO_FUKA=660000, VAL_IRYO_FUKA_LAST=650000, VAL_KOUKI_FUKA=260000,
            VAL_KOUKI_FUKA_LAST=240000, VAL_KAIGO_FUKA=170000, VAL_KAIGO_FUKA_LAST=170000,
            VAL_KISO_KOUJYO=330000, VAL_ROUJIN_AGE=75, VAL_NENKIN=10000000)
REFERENCE = (5, 8, 9)  # 令和8年9月, as the reception program hands it to the checks
BASIC_DEDUCTION = 330000


def header(kind, number, a22="  ", a23=" " * 11):
    return render(HEADER, dict(year=YEAR, number=f"{number:010d}", date="20261201", kind=kind,
                               source="3", status="0", r25="0", r26="0", time="100000",
                               deleted="0", A22=a22, A23=a23))


# ---------------------------------------------------------------- insurer
def insurer(pref, number, category, general, retired, members=None, income=1200):
    """general/retired: counts of age classes 1-15 / 1-14; income: thousand yen a head."""
    v = {"H01": pref, "H02": number, "H03": category}
    for n in range(1, 16):
        v[f"I{n:02d}"] = general[n - 1]
        v[f"K{n:02d}"] = general[n - 1] + (retired[n - 1] if n <= 14 else 0)
    for n in range(1, 15):
        v[f"T{n:02d}"] = retired[n - 1]
    v["I16"], v["T16"] = sum(general), sum(retired)
    v["K16"] = v["I16"] + v["T16"]
    k17, k19, k20 = members or (0, 0, 0)
    v.update(K17=k17, K18=v["K16"] - k17 if members else 0, K19=k19, K20=k20)
    v["H04"] = v["I16"] * income
    v["H05"] = v["T16"] * income * 5 // 4
    v["H06"] = v["H04"] + v["H05"]
    v["H07"] = v["H06"] * 45 // 100
    return v


def insurer_line(v):
    return header("1", 1) + render(INSURER, v)


SHINJUKU = insurer("13", "104", "01",
                   [2100, 2300, 2400, 3900, 9800, 9600, 8200, 7300, 6400, 5800, 5600, 6100, 7900, 9800, 11200],
                   [0] * 11 + [40, 85, 0])
ISHI_KOKUHO = insurer("13", "301", "05",
                      [310, 350, 380, 400, 420, 520, 700, 880, 990, 1040, 1010, 920, 810, 690, 560],
                      [0] * 14, members=(4120, 85, 2), income=3200)


# ---------------------------------------------------------------- household
def person(p, d02, d03, d04, birth, d06="2", d07="  ", income=0, pension=0):
    """income: total income (D08); the basic deduction and tax base follow."""
    v = {f"D01-{p}": f"{p:02d}", f"D02-{p}": d02, f"D03-{p}": d03, f"D04-{p}": d04,
         f"D05-{p}": birth, f"D06-{p}": d06, f"D07-{p}": d07}
    if income:
        v.update({f"D08-{p}": income, f"D15-{p}": BASIC_DEDUCTION,
                  f"D16-{p}": max(0, income - BASIC_DEDUCTION)})
    if pension:
        v[f"D17-{p}"] = pension
    return v


def premiums(section, income_levy, per_head, heads):
    """One premium section levied on the general insured persons only: income
    and per-capita levies, no reduction; the total row repeats the first."""
    if not heads:
        return {}
    row = {1: income_levy, 3: per_head * heads}
    row[5] = row[1] + row[3]
    row[9] = row[5]
    v = {}
    for n, amount in row.items():
        v[f"{section}{n:02d}"] = amount
        v[f"{section}{40 + n:02d}"] = amount
    return v


def household(number, extraction, persons, a09, a22, a23, care, rates=(0.0771, 0.0269, 0.0225)):
    """care: the persons aged 40 to 64, who bear the care portion."""
    members = {}
    for p in persons:
        members.update(p)
    count = len(persons)
    base = sum(members.get(f"D16-{p}", 0) for p in range(count))
    care_base = sum(members.get(f"D16-{p}", 0) for p in care)
    round100 = lambda x: int(x) // 100 * 100
    v = {"A01": "13", "A02": "104", "A03": "01", "A04": "2", "A05": f"{extraction:06d}",
         "A06": "2", "A07": "1", "A08": "1", "A09": a09, "A11": " ", "A20": "1", "A21": "1",
         "A17": count, "D00": f"{count:02d}"}
    v.update(premiums("B", round100(base * rates[0]), 47300, count))
    v.update(premiums("E", round100(base * rates[1]), 16800, count))
    v.update(premiums("C", round100(care_base * rates[2]), 16600, len(care)))
    v.update(members)
    return header("2", number, f"{a22:2d}", f"{a23:11d}") + render(HOUSEHOLD, v)


def family(number, extraction, head_birth="35604", head_pension=0):
    """Employee, spouse and a child: all three general insured persons."""
    return household(number, extraction, [
        person(0, "1", "0", "1", head_birth, "1", "01", 4200000, head_pension),
        person(1, "1", "1", "2", "35807", "1", "01", 1200000),
        person(2, "1", "2", "1", "42605"),
    ], a09="3", a22=3, a23=5400000, care=(0, 1))


def pensioner(number, extraction):
    """A pensioner of 70 living alone; 軽減判定所得 takes the 150000 pension allowance."""
    return household(number, extraction, [
        person(0, "1", "0", "2", "33103", "1", "07", 1300000, pension=2400000),
    ], a09="5", a22=1, a23=1150000, care=())


def couple(number, extraction, head_birth="33906", head_pension=0):
    """An employee of 62 and his wife without income."""
    return household(number, extraction, [
        person(0, "1", "0", "1", head_birth, "1", "01", 3000000, head_pension),
        person(1, "1", "1", "2", "34311"),
    ], a09="3", a22=2, a23=3000000, care=(0, 1))


def with_changes(line, layout_items):
    """The line with fields replaced: {(offset in line, old text): new text}."""
    for (at, old), new in layout_items.items():
        assert line[at:at + len(old)] == old and len(new) == len(old), (at, line[at:at + len(old)])
        line = line[:at] + new + line[at + len(new):]
    return line


# ---------------------------------------------------------------- member
def member(number, extraction, people, blocks):
    v = {"K01": "13", "K02": "301", "K03": "3", "K04": f"{extraction:05d}",
         "COUNT": f"{len(people):02d}"}
    for n, amount in enumerate(blocks, start=1):
        if amount:
            v.update({f"K{n}1": amount, f"K{n}2": 0, f"K{n}3": amount})
    for i, (rel, sex, birth) in enumerate(people):
        v.update({f"K51-{i}": rel, f"K52-{i}": sex, f"K53-{i}": birth})
    v["K54"] = "1"
    return header("3", number) + render(MEMBER, v)


# ---------------------------------------------------------------- files
def expect(check, lines, wanted):
    for line, keys in zip(lines, wanted):
        hits = check(line, VALS, REFERENCE)
        assert hits == keys, (line[:60], hits, keys)


def write(name, lines):
    path = OUT / name
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text("".join(line + "\n" for line in lines), encoding="utf-8", newline="\n")


def insurer_files(folder, clean, broken, wanted):
    line = insurer_line(clean)
    expect(check_insurer, [line], [{}])
    write(f"{folder}/hs_clean.txt", [line])
    bad = insurer_line({**clean, **broken})
    expect(check_insurer, [bad], [wanted])
    write(f"{folder}/hs_findings.txt", [bad])


def main():
    insurer_files("municipality", SHINJUKU,
                  {"I05": -3, "K16": SHINJUKU["K16"] + 10, "H06": SHINJUKU["H06"] + 1},
                  {"06": "1", "14": "1", "16": "1", "24": "1", "35": "1", "41": "1"})
    insurer_files("association", ISHI_KOKUHO,
                  {"K17": ISHI_KOKUHO["K16"] + 1, "T03": 2, "H07": ISHI_KOKUHO["H06"] + 1},
                  {"08": "1", "19": "1", "22": "1", "37": "1", "43": "1"})

    clean = [family(1, 101), pensioner(2, 102), couple(3, 103)]
    expect(check_household, clean, [{}] * 3)
    write("municipality/se_clean.txt", clean)
    # B09 off by 7300, a child with relationship 5 and an unknown A20 code;
    # a head of 50 with a pension (a warning only); and one clean household.
    body = 50
    broken = with_changes(family(1, 111), {
        (body + 143, "   507300"): "   500000",
        (body + 934 + 2 * 67 + 3, "2"): "5",
        (body + 55, "1"): "9"})
    warned = couple(2, 112, head_birth="35104", head_pension=600000)
    findings = [broken, warned, pensioner(3, 113)]
    expect(check_household, findings, [
        {"018": "1", "046": "1", "051": "1", "126-2": "1"}, {"152-0": "2"}, {}])
    write("municipality/se_findings.txt", findings)

    doctor = [("0", "1", "35604"), ("1", "2", "35807"), ("2", "1", "42605")]
    clean = [member(1, 12, doctor, (480000, 150000, 96000, 0)),
             member(2, 27, [("0", "2", "34302")], (360000, 120000, 84000, 0)),
             member(3, 41, [("0", "1", "33305"), ("1", "2", "33501")], (520000, 170000, 0, 0))]
    expect(check_member, clean, [{}] * 3)
    write("association/ki_clean.txt", clean)
    same_sex = [("0", "1", "35604"), ("1", "1", "35807"), ("2", "1", "42605")]
    broken = with_changes(member(1, 55, same_sex, (480000, 150000, 96000, 0)), {
        (50 + 35, "   480000"): "   470000",
        (50 + 152, "1"): "3"})
    older_child = member(2, 63, [("0", "1", "36103"), ("2", "1", "35908")], (300000, 110000, 70000, 0))
    findings = [broken, older_child]
    expect(check_member, findings, [{"08": "1", "25-1": "1", "33": "1"}, {"32-1": "2"}])
    write("association/ki_findings.txt", findings)


if __name__ == "__main__":
    main()
