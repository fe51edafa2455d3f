"""The rules the three check libraries run in check mode 1, as the reception
program calls them, written out in Python to check the demo samples before
they are committed.  check_*() return {rule key: level} of the rules that
fire; the levels come from the severity digits of the demo tables.
"""
import re
from pathlib import Path

from layouts import HOUSEHOLD, INSURER, MEMBER, parse

TXT_DB = Path(__file__).resolve().parent.parent / "root" / "TXT_DB"
NOT_SET = -1.1


def _rows(name):
    return [line.split(",") for line in (TXT_DB / name).read_text(encoding="utf-8").splitlines()]


CODES = {(r[2], r[3]) for r in _rows("tz_code_info.txt")}
ERAS = {int(r[0]): (int(r[5]), int(r[6]), int(r[7])) for r in _rows("tz_calendar_info.txt")}


def severities(name):
    return {r[0]: r[3][0] for r in _rows(name)}


def asc_to_bin(text):
    """Whole number with leading blanks and one minus sign; blank reads 0."""
    t = text.lstrip(" ")
    if t == "":
        return 0
    return int(t) if re.fullmatch(r"-?\d+", t) else NOT_SET


def leading_int(text):
    m = re.match(r"\s*([+-]?\d+)", text)
    return int(m.group(1)) if m else 0


def plain_number(text):
    m = re.match(r"\s*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)", text)
    return float(m.group(1)) if m else 0.0


def age_get(birth, ref):
    """birth: 5 characters era, year, month; ref: (era, year, month) ints."""
    era, year, month = birth[0], birth[1:3], birth[3:5]
    if not era.isdigit():
        return None
    if any(c not in "0123456789 " for c in year + month):
        return None
    b_era, b_year, b_month = int(era), leading_int(year), leading_int(month)
    r_era, r_year, r_month = ref
    if not (1 <= b_month <= 12 and 1 <= r_month <= 12):
        return None
    if b_era not in ERAS or r_era not in ERAS:
        return None
    start, end, base = ERAS[b_era]
    b_western = base + b_year
    if not (start // 100 <= b_western * 100 + b_month <= end // 100):
        return None
    age = ERAS[r_era][2] + r_year - b_western - (1 if b_month > r_month else 0)
    return age if age >= 0 else None


class Marks:
    def __init__(self, table):
        self.severity = severities(table)
        self.hits = {}

    def rule(self, key, fires):
        assert key in self.severity, f"rule key {key} missing from the table"
        if fires and key not in self.hits:
            self.hits[key] = self.severity[key]


# ---------------------------------------------------------------- household
def check_household(line, vals, ref):
    body = line[50:] + "\n"
    m = Marks("tz_errmsg_se.txt")
    if not body.strip("\n") or any(not (c.isdigit() or c in " \t\n\v\f\r-") for c in body):
        m.rule("000", True)
        return m.hits
    f = parse(HOUSEHOLD, body)
    v = {k: asc_to_bin(t) for k, t in f.items() if k[0] in "ABEC" and k not in ("A01", "A03", "A04", "A05", "A07")}
    code = lambda kind, text: (kind, text) in CODES
    # household items
    m.rule("001", not code("todoufuken_cd", f["A01"]))
    m.rule("002", 300 <= v["A02"] <= 399)
    m.rule("003", not code("hihokensya_kibo", f["A04"]))
    m.rule("004", not code("s_gisei_setai_kbn", f["A06"]))
    m.rule("005", not code("s_city_tax_kbn", f["A07"]))
    m.rule("006", not code("s_keigen_setai_kbn2", f["A08"]))
    m.rule("007", not code("s_work_kbn2", f["A09"]))
    m.rule("008", f["A11"][0] != " " and not code("s_work_kbn2", f["A11"]))
    m.rule("009", v["A13"] < 0 or v["A13"] > vals["VAL_IRYO_FUKA_LAST"])
    m.rule("010", v["A13"] == 0 and v["A14"] != 0)
    m.rule("011", v["A13"] > 0 and (v["A14"] > v["A13"] or v["A14"] < 0))
    m.rule("012", v["A18"] != 0)
    m.rule("189", v["A19"] != 0)
    m.rule("013", v["A18"] == 0 and v["A19"] != 0)
    m.rule("014", v["A18"] > 0 and (v["A19"] > v["A18"] or v["A19"] < 0))
    m.rule("015", v["A15"] < 0 or v["A15"] > vals["VAL_KAIGO_FUKA_LAST"])
    m.rule("016", v["A15"] == 0 and v["A16"] != 0)
    m.rule("017", v["A15"] > 0 and (v["A16"] > v["A15"] or v["A16"] < 0))
    m.rule("018", not code("s_tanki_koufu_kbn", f["A20"]))
    m.rule("019", not code("s_fuka_keika_kbn", f["A21"]))
    # premium sections
    caps = {"B": vals["VAL_IRYO_FUKA"], "E": vals["VAL_KOUKI_FUKA"], "C": vals["VAL_KAIGO_FUKA"]}
    first = {"B": (20, 38, 48, 51, 54, 55), "E": (56, 72, 81, 84, 87, 88), "C": (89, 105, 114, 117, 120, 121)}
    for s, cols in (("B", 10), ("E", 9), ("C", 9)):
        S = lambda n: v[f"{s}{n:02d}"]
        a, b, c, d, e, g = first[s]
        k = a
        for n in [1, 2, 3, 4, 6, 7, 8, 9, 10][: cols - 1]:
            m.rule(f"{k:03d}", S(n) < 0)
            m.rule(f"{k + 1:03d}", S(20 + n) < 0)
            k += 2
        for n in range(1, cols + 1):
            m.rule(f"{b + n - 1:03d}", S(40 + n) != S(n) + S(20 + n))
        for i, off in enumerate((0, 20, 40)):
            tol = 200 if off == 40 else 100
            m.rule(f"{c + i:03d}", abs(S(off + 5) - sum(S(off + j) for j in range(1, 5))) >= tol)
            m.rule(f"{d + i:03d}", abs(S(off + 9) - (S(off + 5) - S(off + 6) - S(off + 7) - S(off + 8))) >= tol)
        m.rule(f"{e:03d}", S(49) < 0 or S(49) > caps[s])
        m.rule(f"{g:03d}", S(45) > 0 and S(49) <= 0)
    summary = household_persons(f, vals, ref, m)
    household_cross(f, v, vals, summary, m)
    return m.hits


def household_persons(f, vals, ref, m):
    count = min(leading_int(f["D00"]), 10)
    d02 = {n: 0 for n in range(1, 5)}
    d03 = {n: 0 for n in range(0, 5)}
    head = {"D02": None, "D04": None, "D07": None, "age": -1, "D16": 0}
    mid1 = mid2 = pension = 0
    gross = d16_total = 0
    m.rule("122", count < 1)
    for p in range(count):
        P = {k[:3]: asc_to_bin(t) for k, t in f.items() if k.endswith(f"-{p}") and k.startswith("D")}
        T = {k[:3]: t for k, t in f.items() if k.endswith(f"-{p}") and k.startswith("D")}
        failed = False
        key, lo, hi = ("123", 1, 4) if p == 0 else (f"124-{p}", 1, 3)
        if p == 0:
            head["D02"] = int(P["D02"])
        if not lo <= P["D02"] <= hi:
            m.rule(key, True)
            failed = True
        else:
            m.rule(key, False)
            d02[int(P["D02"])] += 1
        key, lo, hi = ("125", 0, 0) if p == 0 else (f"126-{p}", 1, 4)
        if not lo <= P["D03"] <= hi:
            m.rule(key, True)
            failed = True
        else:
            m.rule(key, False)
            d03[int(P["D03"])] += 1
        m.rule(f"130-{p}", ("sex", T["D04"]) not in CODES)
        if p == 0:
            head["D04"] = int(P["D04"])
        age = age_get(T["D05"], ref)
        if p > 0:
            m.rule(f"131-{p}", d03[1] > 0 and P["D03"] == 1 and int(P["D04"]) == head["D04"])
            m.rule(f"133-{p}", T["D05"][0] not in "34" or age is None)
            if age is not None and T["D05"][0] in "34" and not failed:
                mid1 += 40 <= age <= 64 and P["D02"] == 1
                mid2 += 40 <= age <= 64 and P["D02"] in (2, 3)
            age = age or 0
            if P["D03"] != 0:
                b_month = leading_int(T["D05"][3:5])
                m.rule(f"135-{p}", age > vals["VAL_ROUJIN_AGE"]
                       or (age == vals["VAL_ROUJIN_AGE"] and b_month != ref[2]))
            m.rule(f"136-{p}", P["D03"] == 1 and P["D04"] == 1 and age < 18)
            m.rule(f"137-{p}", P["D03"] == 1 and P["D04"] == 2 and age < 16)
            m.rule(f"138-{p}", P["D03"] == 2 and age >= head["age"])
        else:
            m.rule("132", age is None)
            if age is not None:
                if not failed:
                    mid1 += 40 <= age <= 64 and P["D02"] == 1
                    mid2 += 40 <= age <= 64 and P["D02"] in (2, 3)
                if P["D03"] == 0:
                    head["age"] = age
            age = age or 0
            if P["D03"] == 0:
                m.rule("134", head["age"] < 15 or head["age"] >= 110)
        b_month = leading_int(T["D05"][3:5])
        over65 = age > 65 or (age == 65 and b_month != ref[2])
        m.rule(f"139-{p}", P["D02"] == 2 and (age < 55 or over65))
        m.rule(f"140-{p}", P["D02"] == 3 and over65)
        is_kind = ("s_syotoku_kind_kbn", T["D07"]) in CODES
        m.rule(f"141-{p}", (P["D06"] == 1 and not is_kind) or (P["D06"] != 1 and is_kind))
        m.rule(f"142-{p}", (P["D06"] in (2, 3) and T["D07"] != "  ")
               or (T["D07"] == "  " and P["D06"] not in (2, 3)))
        if p == 0:
            head["D07"] = int(P["D07"])
        m.rule(f"143-{p}", P["D12"] < 0)
        m.rule(f"144-{p}", P["D13"] < 0)
        m.rule(f"145-{p}", P["D06"] == 1 and P["D08"] < 1 and P["D12"] < 1 and P["D13"] < 1)
        m.rule(f"146-{p}", P["D06"] in (2, 3) and (P["D08"] > 0 or P["D12"] != 0 or P["D13"] != 0))
        m.rule(f"147-{p}", P["D15"] != 0 and P["D15"] != vals["VAL_KISO_KOUJYO"])
        m.rule(f"149-{p}", P["D17"] < 0)
        m.rule(f"150-{p}", P["D07"] == 7 and P["D17"] < 1)
        m.rule(f"151-{p}", P["D17"] >= vals["VAL_NENKIN"])
        m.rule(f"152-{p}", P["D17"] > 0 and age < 55)
        net = max(0, P["D08"] + P["D13"] + P["D12"] - P["D15"])
        gross += max(0, P["D08"] + P["D13"] + P["D12"])
        d16_total += max(0, P["D16"])
        if p == 0:
            head["D16"] = max(0, P["D16"])
        pension += 1 <= P["D02"] <= 3 and age >= 65 and P["D17"] > 0
        m.rule(f"148-{p}", P["D16"] != net)
    m.rule("127", d03[1] > 1)
    m.rule("128", d02[2] not in (0, 1))
    m.rule("129", d02[3] > 0 and d02[2] == 0)
    return dict(count=count, d02=d02, head=head, mid1=mid1, mid2=mid2, pension=pension,
                gross=gross, d16=d16_total)


def household_cross(f, v, vals, s, m):
    ratio = {2: .2, 3: .3, 4: .4, 5: .5, 6: .6, 7: .7, 8: .8, 9: .5}
    a08 = v["A08"]

    def keigen_fails(x):
        if a08 not in ratio:
            return False
        for off in (0, 20, 40):
            exp = ratio[a08] * (v[f"{x}{off + 3:02d}"] + v[f"{x}{off + 4:02d}"])
            i6 = v[f"{x}{off + 6:02d}"]
            if 0.9 * i6 > exp or 1.1 * i6 < exp:
                return True
        return False

    d02, head = s["d02"], s["head"]
    n = int(v["A17"]) if v["A17"] != 0 else s["count"] - 1 if v["A06"] == 1 else s["count"]
    income = lambda limit: s["gross"] - 150000 * s["pension"] > limit
    for k, x in zip(("153", "154", "155"), "BEC"):
        m.rule(k, keigen_fails(x))
    for k, x in zip(("156", "157", "158"), "BEC"):
        i46 = v[f"{x}46"]
        m.rule(k, (2 <= a08 <= 9 and i46 < 1) or (i46 > 0 and (a08 < 2 or a08 > 9)))
    m.rule("159", v["A09"] == 5 and head["D07"] not in (0, 4, 5, 7, 8, 9, 10, 11))
    for k, x, cap in zip(("160", "161", "162"), "BEC", ("VAL_IRYO_FUKA", "VAL_KOUKI_FUKA", "VAL_KAIGO_FUKA")):
        m.rule(k, v[f"{x}45"] - v[f"{x}46"] - v[f"{x}47"] > vals[cap] and v[f"{x}48"] < 1)
    for k, x, cap in zip(("163", "164", "165"), "BEC", ("VAL_IRYO_FUKA", "VAL_KOUKI_FUKA", "VAL_KAIGO_FUKA")):
        m.rule(k, v[f"{x}48"] > 0 and v[f"{x}49"] > vals[cap])
    m.rule("166", (v["A06"] == 1 and head["D02"] != 4) or (head["D02"] == 4 and v["A06"] != 1))
    m.rule("167", d02[1] > 0 and v["B24"] != 0)
    m.rule("168", d02[1] > 0 and v["E24"] != 0)
    m.rule("169", s["mid1"] > 0 and v["C24"] != 0)
    m.rule("170", (d02[1] > 0 and v["B05"] < 1) or (v["B05"] > 0 and d02[1] == 0))
    m.rule("171", d02[1] > 0 and v["E05"] < 1)
    m.rule("172", s["mid1"] > 0 and v["C05"] < 1)
    m.rule("173", (d02[2] or d02[3]) and v["B25"] < 1)
    m.rule("174", (d02[2] or d02[3]) and v["E25"] < 1)
    m.rule("175", s["mid2"] > 0 and v["C25"] < 1)
    m.rule("176", a08 == 2 and income(vals["VAL_KISO_KOUJYO"] + 350000 * n))
    m.rule("177", 3 <= a08 <= 5 and income(vals["VAL_KISO_KOUJYO"] + 245000 * (s["count"] - 1)))
    m.rule("178", 6 <= a08 <= 9 and income(vals["VAL_KISO_KOUJYO"]))
    m.rule("179", (d02[2] + d02[3]) * v["B03"] != d02[1] * v["B23"])
    m.rule("180", v["B41"] != 0 and head["D02"] != 4 and s["d16"] != 0 and v["B41"] > 0.5 * s["d16"])
    t = s["d16"] - head["D16"]
    m.rule("181", v["B41"] != 0 and head["D02"] == 4 and t != 0 and v["B41"] > 0.5 * t)
    m.rule("182", v["B24"] == 0 and v["B04"] > 0 and d02[1] == 0)
    m.rule("183", v["E24"] == 0 and v["E04"] > 0 and d02[1] == 0)
    m.rule("184", v["C24"] == 0 and v["C04"] > 0 and s["mid1"] == 0)
    m.rule("185", f["A06"][0] == "1" and s["count"] < 2)
    for k, (a, b) in zip(("186", "187", "188"), (("B02", "B10"), ("B22", "B30"), ("B42", "B50"))):
        m.rule(k, (v[a] > 0 and v[b] < 1) or (v[b] > 0 and v[a] < 1))


# ---------------------------------------------------------------- member
def check_member(line, vals, ref):
    f = parse(MEMBER, line[50:])
    m = Marks("tz_errmsg_ki.txt")
    num = lambda item: plain_number(f[item])
    m.rule("01", ("todoufuken_cd", f["K01"]) not in CODES)
    m.rule("02", num("K02") < 300 or num("K02") > 399)
    m.rule("03", ("hihokensya_kibo", f["K03"]) not in CODES)
    m.rule("04", num("K04") < 1 or num("K04") > 99999)
    key = 5
    for n in range(1, 5):
        a, b, c = num(f"K{n}1"), num(f"K{n}2"), num(f"K{n}3")
        m.rule(f"{key:02d}", a < 0)
        m.rule(f"{key + 1:02d}", b < 0)
        m.rule(f"{key + 2:02d}", c < 0)
        m.rule(f"{key + 3:02d}", a - b != c)
        key += 4
    count = min(int(plain_number(f["COUNT"])), 10)
    m.rule("21", count < 1)
    spouses, member_age, member_sex, recorded = 0, -1, None, False
    for i in range(count):
        rel, sex, birth = f[f"K51-{i}"], f[f"K52-{i}"], f[f"K53-{i}"]
        r = plain_number(rel)
        if i == 0:
            m.rule("22-0", r != 0 or rel == " ")
        else:
            m.rule(f"22-{i}", r < 1 or r > 4)
        spouses += r == 1
        m.rule(f"24-{i}", ("sex", sex) not in CODES)
        age = age_get(birth, ref)
        if i > 0:
            m.rule(f"25-{i}", recorded and r == 1 and int(plain_number(sex)) == member_sex)
            m.rule(f"27-{i}", birth[0] not in "34" or age is None)
        else:
            m.rule("26", age is None)
        age = age or 0
        if i == 0 and r == 0:
            m.rule("28", age < 15 or age >= 110)
            member_age, member_sex, recorded = age, int(plain_number(sex)), True
        else:
            m.rule("28", False)
        if i > 0:
            b_month = leading_int(birth[3:5])
            m.rule(f"29-{i}", r != 0 and (age > vals["VAL_ROUJIN_AGE"]
                                          or (age == vals["VAL_ROUJIN_AGE"] and b_month != ref[2])))
            m.rule(f"30-{i}", r == 1 and plain_number(sex) == 1 and age < 18)
            m.rule(f"31-{i}", r == 1 and plain_number(sex) == 2 and age < 16)
            m.rule(f"32-{i}", r == 2 and age >= member_age)
        flag = plain_number(f["K54"])
        if i == 0:
            m.rule("33", flag < 1 or flag > 2)
            m.rule("34", flag == 2 and age < vals["VAL_ROUJIN_AGE"])
            m.rule("35", flag == 1 and age > 75)
    m.rule("23", spouses > 1)
    return m.hits


# ---------------------------------------------------------------- insurer
def check_insurer(line, vals, ref):
    f = parse(INSURER, line[50:])
    m = Marks("tz_errmsg_hs.txt")
    v = {k: asc_to_bin(t) for k, t in f.items()}
    K = lambda n: v[f"K{n:02d}"]
    I = lambda n: v[f"I{n:02d}"]
    T = lambda n: v[f"T{n:02d}"]
    m.rule("01", ("todoufuken_cd", f["H01"]) not in CODES)
    m.rule("02", v["H02"] < 1 or v["H02"] > 999)
    m.rule("03", ("s_hokensya_kbn", f["H03"]) not in CODES)
    m.rule("04", sum(K(n) for n in range(1, 16)) < 0)
    m.rule("05", K(16) < 0)
    m.rule("06", sum(K(n) for n in range(1, 16)) != K(16))
    m.rule("07", K(17) < 0)
    m.rule("08", K(17) > K(16))
    m.rule("09", K(18) < 0)
    m.rule("10", K(18) > K(16))
    m.rule("11", K(19) < 0)
    m.rule("12", K(20) < 0)
    m.rule("13", K(20) > K(19))
    m.rule("14", any(I(n) < 0 for n in range(1, 16)))
    m.rule("15", I(16) < 0)
    m.rule("16", sum(I(n) for n in range(1, 16)) != I(16))
    m.rule("17", any(T(n) < 0 for n in range(1, 15)))
    m.rule("18", v["T16"] < 0)
    m.rule("19", sum(T(n) for n in range(1, 15)) != v["T16"])
    for n in range(1, 15):
        m.rule(f"{n + 19:02d}", T(n) + I(n) != K(n))
    m.rule("34", K(15) != I(15))
    m.rule("35", v["T16"] + I(16) != K(16))
    cat = v["H03"]
    m.rule("36", 1 <= cat <= 4 and any(K(n) != 0 for n in range(17, 21)))
    m.rule("37", 5 <= cat <= 7 and any(T(n) != 0 for n in range(1, 15)) or (5 <= cat <= 7 and v["T16"] != 0))
    m.rule("38", v["H04"] < 0)
    m.rule("39", v["H05"] < 0)
    m.rule("40", v["H06"] < 0)
    m.rule("41", v["H04"] + v["H05"] != v["H06"])
    m.rule("42", v["H07"] < 0)
    m.rule("43", v["H07"] > v["H06"])
    return m.hits
