#!/usr/bin/env python3
"""Writes the three check-message tables of the demo installation.

The check libraries find a row by its rule key, the main program by its
position, so the row order below is part of the data: every household,
member and insurer rule owns the row at a fixed position.  The files are
written as UTF-8 with LF into demo/root/TXT_DB; the lay-out script turns them
into code page 932 with CR LF.

Line format: rule key, enable flags, a spare flag, severity digits, initial
check level, message, detail text file, item-code count, item codes.
Run from anywhere: python3 demo/tools/make_check_tables.py
"""
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "root" / "TXT_DB"
PERSONS = range(13)  # person 0 (head of household or member) to 12


def person(p):
    return "世帯主" if p == 0 else f"世帯員{p}"


class Table:
    """Rows of one table; flags are one digit per check mode."""

    def __init__(self, modes):
        self.modes = modes
        self.rows = []

    def add(self, key, level, message, detail, codes=()):
        self.rows.append((key, level, message, detail, list(codes)))

    def lines(self):
        out = []
        for key, level, message, detail, codes in self.rows:
            fields = [key, "1" * self.modes, "0", str(level) * self.modes,
                      "0", message, detail, str(len(codes))] + codes
            check_fields(fields, codes)
            out.append(",".join(fields))
        return out


def check_fields(fields, codes):
    widths = [15, 5, 5, 5, 1, 127, 31]
    for text, width in zip(fields, widths):
        size = len(text.encode("cp932"))
        assert 0 < size <= width, (fields[0], text, size)
        assert "," not in text, (fields[0], text)
    assert len(codes) <= 99 and all(0 < len(c) <= 7 for c in codes), fields[0]


# ---------------------------------------------------------------- insurer
def insurer_table():
    t = Table(5)
    K = [f"K{n:02d}" for n in range(1, 21)]
    I = [f"I{n:02d}" for n in range(1, 17)]
    T = [f"T{n:02d}" for n in range(1, 15)] + ["T16"]
    H = ["H04", "H05", "H06", "H07"]
    d_code, d_count, d_kubun, d_income, d_check = (
        "hs_code.txt", "hs_count.txt", "hs_kubun.txt", "hs_income.txt", "hs_check.txt")
    t.add("01", 1, "都道府県番号（H01）が正しくありません。", d_code, ["H01"])
    t.add("02", 1, "保険者番号（H02）が001～999の範囲にありません。", d_code, ["H02"])
    t.add("03", 1, "保険者区分（H03）が正しくありません。", d_code, ["H03"])
    t.add("04", 1, "年齢階級別の被保険者数（K01～K15）の合計が負数です。", d_count, K[:15])
    t.add("05", 1, "被保険者数の合計（K16）が負数です。", d_count, ["K16"])
    t.add("06", 1, "年齢階級別の被保険者数（K01～K15）の合計が被保険者数の合計（K16）と一致しません。",
          d_count, K[:16])
    t.add("07", 1, "組合員数（K17）が負数です。", d_count, ["K17"])
    t.add("08", 1, "組合員数（K17）が被保険者数の合計（K16）を超えています。", d_count, ["K17", "K16"])
    t.add("09", 1, "組合員以外の被保険者数（K18）が負数です。", d_count, ["K18"])
    t.add("10", 1, "組合員以外の被保険者数（K18）が被保険者数の合計（K16）を超えています。",
          d_count, ["K18", "K16"])
    t.add("11", 1, "後期高齢者医療の被保険者である組合員数（K19）が負数です。", d_count, ["K19"])
    t.add("12", 1, "後期高齢者医療の被保険者である組合員のうち75歳未満の数（K20）が負数です。",
          d_count, ["K20"])
    t.add("13", 1, "75歳未満の数（K20）が後期高齢者医療の被保険者である組合員数（K19）を超えています。",
          d_count, ["K20", "K19"])
    t.add("14", 1, "一般被保険者数（I01～I15）に負数があります。", d_count, I[:15])
    t.add("15", 1, "一般被保険者数の合計（I16）が負数です。", d_count, ["I16"])
    t.add("16", 1, "一般被保険者数（I01～I15）の合計が一般被保険者数の合計（I16）と一致しません。",
          d_count, I)
    t.add("17", 1, "退職被保険者等数（T01～T14）に負数があります。", d_count, T[:14])
    t.add("18", 2, "退職被保険者等数の合計（T16）が負数又は0です。確認して下さい。", d_count, ["T16"])
    t.add("19", 1, "退職被保険者等数（T01～T14）の合計が退職被保険者等数の合計（T16）と一致しません。",
          d_count, T)
    for n in range(1, 15):
        t.add(f"{n + 19:02d}", 1,
              f"年齢階級{n}の被保険者数（K{n:02d}）が一般（I{n:02d}）と退職（T{n:02d}）の和と一致しません。",
              d_count, [f"K{n:02d}", f"I{n:02d}", f"T{n:02d}"])
    t.add("34", 1, "年齢階級15の被保険者数（K15）が一般被保険者数（I15）と一致しません。",
          d_count, ["K15", "I15"])
    t.add("35", 1, "被保険者数の合計（K16）が一般（I16）と退職（T16）の和と一致しません。",
          d_count, ["K16", "I16", "T16"])
    t.add("36", 1, "保険者区分が市町村（01～04）ですが組合員数等（K17～K20）が入力されています。",
          d_kubun, ["H03", "K17", "K18", "K19", "K20"])
    t.add("37", 1, "保険者区分が国保組合（05～07）ですが退職被保険者等数が入力されています。",
          d_kubun, ["H03"] + T)
    t.add("38", 1, "一般被保険者の所得（H04）が負数です。", d_income, ["H04"])
    t.add("39", 1, "退職被保険者等の所得（H05）が負数です。", d_income, ["H05"])
    t.add("40", 1, "所得の合計（H06）が負数です。", d_income, ["H06"])
    t.add("41", 1, "所得の合計（H06）が一般（H04）と退職（H05）の和と一致しません。", d_income, H[:3])
    t.add("42", 1, "介護第2号被保険者の所得（H07）が負数です。", d_income, ["H07"])
    t.add("43", 1, "介護第2号被保険者の所得（H07）が所得の合計（H06）を超えています。",
          d_income, ["H07", "H06"])
    # Rows of the main program's own insurer rules.
    t.add("44", 1, "国保組合の被保険者数の合計（K16）が組合員数（K17）と組合員以外（K18）の和と一致しません。",
          d_kubun, ["H03"])
    t.add("45", 1, "調査票に小数点が入力されています。整数で入力して下さい。",
          d_check, ["H01", "H02", "H03"] + K + I + T + H)
    t.add("46", 2, "被保険者一人当たりの所得（H06÷K16）が4000千円を超えています。確認して下さい。",
          d_check, ["K16", "H06"])
    t.add("47", 2, "被保険者一人当たりの所得（H06÷K16）が200千円未満です。確認して下さい。",
          d_check, ["K16", "H06"])
    t.add("48", 2, "退職被保険者等と一般被保険者の一人当たり所得の比率が45％～222％の範囲外です。",
          d_check, ["T16", "H05", "I16", "H04"])
    t.add("49", 2, "介護第2号被保険者の所得（H07）が0又は所得の合計（H06）の4分の1以下です。",
          d_check, ["H06", "H07"])
    assert len(t.rows) == 49
    return t


# ---------------------------------------------------------------- member
def member_table():
    t = Table(5)
    d_id, d_fee, d_setai, d_check = "ki_kumiai.txt", "ki_hokenryo.txt", "ki_setai.txt", "ki_check.txt"
    entries = range(1, 13)
    t.add("01", 1, "都道府県番号（K01）が正しくありません。", d_id, ["K01"])
    t.add("02", 1, "保険者番号（K02）が国保組合の番号（300～399）ではありません。", d_id, ["K02"])
    t.add("03", 1, "群別（K03）が正しくありません。", d_id, ["K03"])
    t.add("04", 1, "抽出番号（K04）が1～99999の範囲にありません。", d_id, ["K04"])
    blocks = ["医療分", "後期高齢者支援金等分", "介護納付金分", "後期高齢者組合員分"]
    key = 5
    for n, name in enumerate(blocks, start=1):
        a, b, c = f"K{n}1", f"K{n}2", f"K{n}3"
        t.add(f"{key:02d}", 1, f"{name}の算定額（{a}）が負数です。", d_fee, [a])
        t.add(f"{key + 1:02d}", 1, f"{name}の軽減・減免額（{b}）が負数です。", d_fee, [b])
        t.add(f"{key + 2:02d}", 1, f"{name}の保険料額（{c}）が負数です。", d_fee, [c])
        t.add(f"{key + 3:02d}", 1, f"{name}の保険料額（{c}）が算定額から軽減・減免額を差し引いた額と一致しません。",
              d_fee, [a, b, c])
        key += 4
    t.add("21", 1, "世帯人数（組合員を含む）が1人未満です。", d_setai)
    t.add("22", 1, "続柄が正しくありません。", d_setai)
    t.add("22-0", 1, "組合員の続柄（K51-0）が「0」ではありません。", d_setai, ["K51-0"])
    for i in entries:
        t.add(f"22-{i}", 1, f"世帯員{i}の続柄（K51-{i}）が1～4の範囲にありません。", d_setai, [f"K51-{i}"])
    t.add("23", 1, "組合員の配偶者（続柄1）が2人以上います。", d_setai, [f"K51-{i}" for i in entries])
    t.add("24", 1, "性別が正しくありません。", d_setai)
    t.add("24-0", 1, "組合員の性別（K52-0）が正しくありません。", d_setai, ["K52-0"])
    for i in entries:
        t.add(f"24-{i}", 1, f"世帯員{i}の性別（K52-{i}）が正しくありません。", d_setai, [f"K52-{i}"])
    t.add("25", 1, "配偶者の性別が組合員と同じです。", d_setai)
    for i in entries:
        t.add(f"25-{i}", 1, f"世帯員{i}（配偶者）の性別が組合員と同じです。", d_setai, [f"K51-{i}", f"K52-{i}"])
    t.add("26", 1, "組合員の生年月（K53-0）が正しくありません。", d_setai, ["K53-0"])
    t.add("27", 1, "世帯員の生年月が正しくありません。", d_setai)
    for i in entries:
        t.add(f"27-{i}", 1, f"世帯員{i}の生年月（K53-{i}）が正しくありません（昭和・平成以外又は不正な年月）。",
              d_setai, [f"K53-{i}"])
    t.add("28", 1, "組合員の年齢が15歳未満又は110歳以上です。", d_setai, ["K51-0", "K53-0"])
    t.add("29", 1, "世帯員が後期高齢者医療の対象年齢に達しています。", d_setai)
    for i in entries:
        t.add(f"29-{i}", 1, f"世帯員{i}が後期高齢者医療の対象年齢に達しています。", d_setai,
              [f"K51-{i}", f"K53-{i}"])
    t.add("30", 1, "配偶者（男）の年齢が18歳未満です。", d_setai)
    for i in entries:
        t.add(f"30-{i}", 1, f"世帯員{i}（配偶者・男）の年齢が18歳未満です。", d_setai,
              [f"K51-{i}", f"K52-{i}", f"K53-{i}"])
    t.add("31", 1, "配偶者（女）の年齢が16歳未満です。", d_setai)
    for i in entries:
        t.add(f"31-{i}", 1, f"世帯員{i}（配偶者・女）の年齢が16歳未満です。", d_setai,
              [f"K51-{i}", f"K52-{i}", f"K53-{i}"])
    t.add("32", 2, "子の年齢が組合員の年齢以上です。確認して下さい。", d_setai)
    for i in entries:
        t.add(f"32-{i}", 2, f"世帯員{i}（子）の年齢が組合員の年齢以上です。確認して下さい。", d_setai,
              [f"K51-{i}", f"K53-{i}"])
    t.add("33", 1, "当該組合の国保被保険者の区分（K54）が1又は2ではありません。", d_setai, ["K54"])
    t.add("34", 1, "後期高齢者医療の被保険者（K54が2）ですが組合員が75歳未満です。", d_setai, ["K54", "K53-0"])
    t.add("35", 1, "当該組合の国保被保険者（K54が1）ですが組合員が75歳を超えています。", d_setai,
          ["K54", "K53-0"])
    # Rows of the main program's own member rules.
    every_item = (["K01", "K02", "K03", "K04"]
                  + [f"K{n}{m}" for n in range(1, 5) for m in range(1, 4)]
                  + ["K51-0", "K52-0", "K53-0", "K54"]
                  + [f"K5{m}-{i}" for i in entries for m in range(1, 4)])
    t.add("36", 1, "調査票に小数点が入力されています。整数で入力して下さい。", d_check, every_item)
    t.add("37", 2, "75歳未満の国保被保険者である組合員に後期高齢者組合員分保険料（K43）があります。",
          d_check, ["K54", "K43"])
    t.add("38", 2, "介護納付金分保険料（K33）がありますが40歳以上65歳未満の者がいません。", d_check, ["K33"])
    t.add("39", 1, "世帯人数が入力された世帯員の数と合っていません。世帯表を確認して下さい。", d_check)
    assert len(t.rows) == 137
    return t


# ---------------------------------------------------------------- household
SECTIONS = {  # letter: name, columns, first rows of part a, b, c, d, e, f
    "B": ("医療分", 10, 20, 38, 48, 51, 54, 55),
    "E": ("後期高齢者支援金等分", 9, 56, 72, 81, 84, 87, 88),
    "C": ("介護納付金分", 9, 89, 105, 114, 117, 120, 121),
}
COLUMNS = ["所得割額", "資産割額", "均等割額", "平等割額", "算定額", "軽減額", "減免額等",
           "賦課限度額超過額", "賦課額", "固定資産税額"]
LINES = {0: "一般", 20: "退職", 40: "合計"}


def premium_rows(t, s):
    name, cols, *_ = SECTIONS[s]
    d = {"B": "se_iryo.txt", "E": "se_shien.txt", "C": "se_kaigo.txt"}[s]
    item = lambda n: f"{s}{n:02d}"
    for n in [1, 2, 3, 4, 6, 7, 8, 9, 10][: cols - 1]:
        for off in (0, 20):
            t.add(key(t), 1, f"{name}の{LINES[off]}{COLUMNS[n - 1]}（{item(n + off)}）が負数です。",
                  d, [item(n + off)])
    for n in range(1, cols + 1):
        t.add(key(t), 1,
              f"{name}の合計{COLUMNS[n - 1]}（{item(40 + n)}）が一般と退職の和と一致しません。",
              d, [item(40 + n), item(n), item(20 + n)])
    for off in (0, 20, 40):
        t.add(key(t), 1, f"{name}の{LINES[off]}算定額（{item(off + 5)}）が所得割額から平等割額までの和と一致しません。",
              d, [item(off + k) for k in range(1, 6)])
    for off in (0, 20, 40):
        codes = [item(off + k) for k in range(5, 10)]
        if s == "C" and off == 40:  # this rule names the result before the total
            codes = codes[1:] + codes[:1]
        t.add(key(t), 1, f"{name}の{LINES[off]}賦課額（{item(off + 9)}）が算定額から軽減額等を差し引いた額と一致しません。",
              d, codes)
    t.add(key(t), 1, f"{name}の合計賦課額（{item(49)}）が負数又は賦課限度額を超えています。", d, [item(49)])
    t.add(key(t), 2, f"{name}の合計算定額がありますが合計賦課額（{item(49)}）が0以下です。確認して下さい。",
          d, [item(49), item(45)])


def key(t):
    return f"{len(t.rows):03d}"


def per_person(t, base, persons, level, text, detail, codes):
    for p in persons:
        t.add(f"{base}-{p}", level, text(p), detail, [c.format(p=p) for c in codes])


def household_table():
    t = Table(4)
    d_setai, d_in, d_rel, d_inc, d_kan, d_hik, d_a22, d_int, d_dat = (
        "se_setai.txt", "se_setaiin.txt", "se_zokugara.txt", "se_shotoku.txt", "se_kanren.txt",
        "se_hikaku.txt", "se_keigen.txt", "se_seisu.txt", "se_datousei.txt")
    others = range(1, 13)
    t.add("000", 1, "調査票に数字・空白・「-」以外の文字があるか、チェック処理を完了できませんでした。",
          "se_system.txt")
    for code, text in [
            ("A01", "都道府県番号（A01）が正しくありません。"),
            ("A02", "保険者番号（A02）が国保組合の番号（300～399）です。"),
            ("A04", "群別（A04）が正しくありません。"),
            ("A06", "擬制世帯の区分（A06）が正しくありません。"),
            ("A07", "市町村民税の区分（A07）が正しくありません。"),
            ("A08", "軽減世帯の区分（A08）が正しくありません。"),
            ("A09", "世帯主の職業区分（A09）が正しくありません。"),
            ("A11", "主たる所得者の職業区分（A11）が正しくありません。")]:
        t.add(key(t), 1, text, d_setai, [code])
    for first, second, name in [("A13", "A14", "医療分"), ("A18", "A19", "後期高齢者支援金等分"),
                                ("A15", "A16", "介護納付金分")]:
        t.add(key(t), 1, f"{name}の前年度保険料（{first}）が負数又は前年度の賦課限度額を超えています。",
              d_setai, [first])
        t.add(key(t), 1, f"{name}の前年度保険料（{first}）が0ですが{second}が入力されています。",
              d_setai, [first, second])
        t.add(key(t), 1, f"{name}の{second}が負数又は前年度保険料（{first}）を超えています。",
              d_setai, [first, second])
    t.add(key(t), 1, "短期被保険者証等の交付状況（A20）が正しくありません。", d_setai, ["A20"])
    t.add(key(t), 1, "保険料（税）賦課特例措置の区分（A21）が正しくありません。", d_setai, ["A21"])
    for s in "BEC":
        premium_rows(t, s)
    assert len(t.rows) == 122

    t.add("122", 1, "世帯員数（D00）が0か世帯主の項目（D01～D03）が入力されていません。", d_in, ["D01-0"])
    t.add("123", 1, "世帯主の被保険者区分（D02-0）が正しくありません。", d_in, ["D02-0"])
    per_person(t, "124", others, 1, lambda p: f"{person(p)}の被保険者区分（D02-{p}）が1～3の範囲にありません。",
               d_in, ["D02-{p}"])
    t.add("125", 1, "世帯主の続柄（D03-0）が「0」ではありません。", d_rel, ["D03-0"])
    per_person(t, "126", others, 1, lambda p: f"{person(p)}の続柄（D03-{p}）が1～4の範囲にありません。",
               d_rel, ["D03-{p}"])
    t.add("127", 1, "世帯主の配偶者（続柄1）が2人以上います。", d_rel, ["D03-1"])
    t.add("128", 1, "退職被保険者（被保険者区分2）が2人以上います。", d_in, [f"D02-{p}" for p in PERSONS])
    t.add("129", 1, "退職被扶養者（被保険者区分3）がいますが退職被保険者（区分2）がいません。", d_in, ["D02-0"])
    per_person(t, "130", PERSONS, 1, lambda p: f"{person(p)}の性別（D04-{p}）が正しくありません。",
               d_in, ["D04-{p}"])
    per_person(t, "131", others, 1, lambda p: f"{person(p)}（配偶者）の性別（D04-{p}）が世帯主と同じです。",
               d_rel, ["D04-{p}"])
    t.add("132", 1, "世帯主の生年月（D05-0）が正しくありません。", d_in, ["D05-0"])
    per_person(t, "133", others, 1,
               lambda p: f"{person(p)}の生年月（D05-{p}）が正しくありません（昭和・平成以外又は不正な年月）。",
               d_in, ["D05-{p}"])
    t.add("134", 2, "世帯主の年齢を確認して下さい（15歳未満又は75歳到達による後期高齢者医療への移行）。",
          d_in, ["D03-0"])
    per_person(t, "135", others, 2,
               lambda p: f"{person(p)}（D05-{p}）が75歳に達し後期高齢者医療の被保険者となります。確認して下さい。",
               d_in, ["D05-{p}"])
    per_person(t, "136", others, 1, lambda p: f"{person(p)}（配偶者・男）の年齢が18歳未満です。", d_rel,
               ["D03-{p}"])
    per_person(t, "137", others, 1, lambda p: f"{person(p)}（配偶者・女）の年齢が16歳未満です。", d_rel,
               ["D03-{p}"])
    per_person(t, "138", others, 2, lambda p: f"{person(p)}（子）の年齢が世帯主の年齢以上です。確認して下さい。",
               d_rel, ["D03-{p}"])
    per_person(t, "139", PERSONS, 2,
               lambda p: f"{person(p)}は退職被保険者ですが年齢が55歳未満又は65歳以上です。確認して下さい。",
               d_in, ["D02-{p}"])
    per_person(t, "140", PERSONS, 2,
               lambda p: f"{person(p)}は退職被扶養者ですが年齢が65歳以上です。確認して下さい。",
               d_in, ["D02-{p}"])
    per_person(t, "141", PERSONS, 1,
               lambda p: f"{person(p)}の所得の種類（D07-{p}）が所得の有無と合っていません。", d_inc, ["D07-{p}"])
    per_person(t, "142", PERSONS, 1,
               lambda p: f"{person(p)}は所得なし又は不詳ですが所得の種類（D07-{p}）が入力されています。",
               d_inc, ["D07-{p}"])
    per_person(t, "143", PERSONS, 1, lambda p: f"{person(p)}の雑損失の繰越控除額（D12-{p}）が負数です。",
               d_inc, ["D12-{p}"])
    per_person(t, "144", PERSONS, 1, lambda p: f"{person(p)}の分離譲渡所得金額（D13-{p}）が負数です。",
               d_inc, ["D13-{p}"])
    per_person(t, "145", PERSONS, 2,
               lambda p: f"{person(p)}は所得ありですが所得金額（D08・D12・D13）が0以下です。確認して下さい。",
               d_inc, ["D06-{p}"])
    per_person(t, "146", PERSONS, 1,
               lambda p: f"{person(p)}は所得なし又は不詳ですが所得金額が入力されています。", d_inc, ["D06-{p}"])
    per_person(t, "147", PERSONS, 1,
               lambda p: f"{person(p)}の基礎控除額（D15-{p}）が0又は330000ではありません。", d_inc, ["D15-{p}"])
    per_person(t, "148", PERSONS, 1,
               lambda p: f"{person(p)}の課税標準額（D16-{p}）が所得金額から基礎控除額を差し引いた額と一致しません。",
               d_inc, ["D16-{p}"])
    per_person(t, "149", PERSONS, 1, lambda p: f"{person(p)}の公的年金等収入額（D17-{p}）が負数です。",
               d_inc, ["D17-{p}"])
    t.add("150", 1, "所得の種類が公的年金等所得ですが公的年金等収入額がありません。", d_inc)
    per_person(t, "151", PERSONS, 2,
               lambda p: f"{person(p)}の公的年金等収入額（D17-{p}）が1000万円以上です。確認して下さい。",
               d_inc, ["D17-{p}"])
    per_person(t, "152", PERSONS, 2,
               lambda p: f"{person(p)}は55歳未満ですが公的年金等収入額（D17-{p}）があります。確認して下さい。",
               d_inc, ["D17-{p}"])
    cross = (f"{k}" for k in range(153, 190))  # household-versus-person rules
    for s, name in [("B", "医療分"), ("E", "後期高齢者支援金等分"), ("C", "介護納付金分")]:
        t.add(next(cross), 1, f"{name}の軽減額（{s}06・{s}26・{s}46）が軽減世帯の区分（A08）の軽減割合と合っていません。",
              d_kan, ["A08"])
    for s, name in [("B", "医療分"), ("E", "後期高齢者支援金等分"), ("C", "介護納付金分")]:
        t.add(next(cross), 1, f"{name}の合計軽減額（{s}46）と軽減世帯の区分（A08）が合っていません。", d_kan, ["A08"])
    t.add(next(cross), 2, "世帯主の職業が無職ですが世帯主の所得の種類が事業又は給与所得です。確認して下さい。",
          d_kan, ["A09"])
    for s, name in [("B", "医療分"), ("E", "後期高齢者支援金等分"), ("C", "介護納付金分")]:
        t.add(next(cross), 1, f"{name}の合計算定額が賦課限度額を超えていますが超過額（{s}48）がありません。",
              d_kan, [f"{s}45"])
    for s, name in [("B", "医療分"), ("E", "後期高齢者支援金等分"), ("C", "介護納付金分")]:
        t.add(next(cross), 1, f"{name}の超過額（{s}48）がありますが合計賦課額が賦課限度額を超えています。",
              d_kan, [f"{s}48"])
    t.add(next(cross), 1, "擬制世帯の区分（A06）と世帯主の被保険者区分（D02-0）が合っていません。", d_kan, ["A06"])
    for s, name, level, who in [("B", "医療分", 2, "一般被保険者"), ("E", "後期高齢者支援金等分", 1, "一般被保険者"),
                                ("C", "介護納付金分", 2, "40歳～64歳の一般被保険者")]:
        t.add(next(cross), level, f"{who}がいますが{name}の退職平等割額（{s}24）が0ではありません。",
              d_kan, [f"{s}24"])
    for s, name, level, who in [("B", "医療分", 1, "一般被保険者"), ("E", "後期高齢者支援金等分", 1, "一般被保険者"),
                                ("C", "介護納付金分", 2, "40歳～64歳の一般被保険者")]:
        t.add(next(cross), level, f"{who}の有無と{name}の一般算定額（{s}05）が合っていません。", d_kan, [f"{s}05"])
    for s, name, level, who in [("B", "医療分", 1, "退職被保険者等"), ("E", "後期高齢者支援金等分", 1, "退職被保険者等"),
                                ("C", "介護納付金分", 2, "40歳～64歳の退職被保険者等")]:
        t.add(next(cross), level, f"{who}の有無と{name}の退職算定額（{s}25）が合っていません。", d_kan, [f"{s}25"])
    for text in ["2割軽減世帯ですが世帯の所得が2割軽減の基準額を超えています。",
                 "5割軽減世帯ですが世帯の所得が5割軽減の基準額を超えています。",
                 "7割軽減世帯ですが世帯の所得が7割軽減の基準額を超えています。"]:
        t.add(next(cross), 2, text + "確認して下さい。", d_kan, ["A08"])
    t.add(next(cross), 1, "医療分の均等割額（B03・B23）が一般と退職の被保険者数の比と合っていません。", d_kan, ["B03"])
    t.add(next(cross), 2, "医療分の合計所得割額（B41）が課税標準額の合計の2分の1を超えています。確認して下さい。",
          d_kan, ["B41"])
    t.add(next(cross), 2, "医療分の合計所得割額（B41）が世帯主を除く課税標準額の合計の2分の1を超えています。",
          d_kan, ["B41"])
    for s, name, who in [("B", "医療分", "一般被保険者"), ("E", "後期高齢者支援金等分", "一般被保険者"),
                         ("C", "介護納付金分", "40歳～64歳の一般被保険者")]:
        t.add(next(cross), 2, f"{who}がいませんが{name}の一般平等割額（{s}04）があります。確認して下さい。",
              d_kan, [f"{s}04"])
    t.add(next(cross), 1, "擬制世帯ですが世帯員数が2人未満です。", d_kan, ["A06"])
    for line, (p, q) in zip(("一般", "退職", "合計"), [("B02", "B10"), ("B22", "B30"), ("B42", "B50")]):
        t.add(next(cross), 2, f"医療分の{line}資産割額（{p}）と固定資産税額（{q}）の有無が合っていません。",
              d_kan, [p])
    t.add(next(cross), 1, "後期高齢者支援金等分の前年度の額（A19）が0ではありません。", d_setai, ["A19"])
    assert t.rows[-1][0] == "189"
    # Rows 446 and 447 and those from 461 on belong to rules of the main
    # program only; their keys are their row positions, which no check
    # library asks for.
    t.add("446", 1, "後期高齢者支援金等分の均等割額（E03・E23）が一般と退職の被保険者数の比と合っていません。",
          d_kan, ["E03"])
    t.add("447", 1, "世帯主の年齢（前月末）と被保険者区分（D02-0）が合っていません。", d_in, ["D03-0"])
    per_person(t, "150", PERSONS, 1,
               lambda p: f"{person(p)}の所得の種類が公的年金等所得ですが公的年金等収入額（D17-{p}）がありません。",
               d_inc, ["D17-{p}"])
    main_only_household(t, d_inc, d_in, d_hik, d_a22, d_int, d_dat)
    assert len(t.rows) == 579
    return t


def main_only_household(t, d_inc, d_in, d_hik, d_a22, d_int, d_dat):
    """Rows 461 to 578, keyed by their positions."""
    def add(level, message, detail, codes=()):
        t.add(f"{len(t.rows):03d}", level, message, detail, codes)

    for p in PERSONS:
        add(1, f"{person(p)}の所得の有無（D06-{p}）が正しくありません。", d_inc, [f"D06-{p}"])
    for p in PERSONS:
        add(2, f"{person(p)}は所得あり（推計）ですが総所得金額等（D08-{p}）が0以下です。", d_inc, [f"D08-{p}"])
    for p in range(1, 13):
        add(2, f"{person(p)}の年齢（前月末）が75歳以上です。確認して下さい。", d_in, [f"D05-{p}"])
    for p in PERSONS:
        add(1, f"{person(p)}は被保険者ですが所得の有無（D06）が正しくありません。", d_inc, [f"D02-{p}"])
    add(2, "医療分の前年度保険料（A13）がありますが後期高齢者支援金等分（A18）が0です。", d_hik, ["A18", "A13"])
    add(2, "後期高齢者支援金等分の前年度保険料（A18）がありますが医療分（A13）が0です。", d_hik, ["A13", "A18"])
    add(1, "賦課特例措置（A21）が軽減の対象ですが軽減世帯の区分又は医療分の合計軽減額が合っていません。",
        d_hik, ["A08", "B46", "A21"])
    add(2, "同じ特定世帯の区分の他の世帯と医療分の平等割額（B44）が異なります。", d_hik, ["B44", "A21"])
    add(2, "同じ特定世帯の区分の他の世帯と後期高齢者支援金等分の平等割額（E44）が異なります。", d_hik, ["E44", "A21"])
    add(2, "他の通常の世帯と医療分の平等割額（B44）が異なります。確認して下さい。", d_hik, ["B44", "A21"])
    add(2, "他の通常の世帯と後期高齢者支援金等分の平等割額（E44）が異なります。", d_hik, ["E44", "A21"])
    add(1, "賦課特例措置（A21）が減免ですが減免額等（B47・E47・C47）がありません。", d_hik,
        ["A21", "B47", "E47", "C47"])
    add(1, "世帯員の課税標準額の合計が負数です。", d_hik, ["D16-0"])
    for s, name in [("B", "医療分"), ("E", "後期高齢者支援金等分"), ("C", "介護納付金分")]:
        add(1, f"一般被保険者がいませんが{name}の一般算定額（{s}05）があります。", d_hik, [f"{s}05"])
    for s, name in [("B", "医療分"), ("E", "後期高齢者支援金等分"), ("C", "介護納付金分")]:
        add(1, f"退職被保険者等がいませんが{name}の退職算定額（{s}25）があります。", d_hik, [f"{s}25"])
    for s, name in [("B", "医療分"), ("E", "後期高齢者支援金等分"), ("C", "介護納付金分")]:
        add(1, f"一般被保険者がいませんが{name}の一般賦課額（{s}09）があります。", d_hik, [f"{s}09"])
    for s, name in [("B", "医療分"), ("E", "後期高齢者支援金等分"), ("C", "介護納付金分")]:
        add(1, f"退職被保険者等がいませんが{name}の退職賦課額（{s}29）があります。", d_hik, [f"{s}29"])
    add(2, "医療分と後期高齢者支援金等分の合計所得割額（B41・E41）の有無が合っていません。", d_hik, ["B41", "E41"])
    add(1, "医療分又は後期高齢者支援金等分の合計均等割額（B43・E43）が0です。", d_hik, ["B43", "E43"])
    add(2, "医療分と後期高齢者支援金等分の合計減免額等（B47・E47）の有無が合っていません。", d_hik, ["B47", "E47"])
    add(2, "介護納付金分に減免額等（C47）がありますが医療分又は後期分にありません。", d_hik, ["B47", "E47", "C47"])
    for s, name in [("B", "医療分"), ("E", "後期高齢者支援金等分"), ("C", "介護納付金分")]:
        add(2, f"{name}の合計算定額が賦課限度額未満ですが超過額（{s}48）があります。", d_hik, [f"{s}48", f"{s}45"])
    add(1, "擬制世帯ではありません（A06が2）が世帯主の被保険者区分が4です。", d_hik, ["D02-0", "A06"])
    for p in PERSONS:
        add(1, f"{person(p)}は所得がありますが基礎控除額（D15-{p}）が330000ではありません。", d_hik,
            [f"D08-{p}", f"D12-{p}", f"D13-{p}", f"D15-{p}"])
    add(2, "世帯の所得の合計が33万円未満ですが課税標準額があります。確認して下さい。", d_hik, ["D08-0"])
    add(2, "介護納付金分の合計算定額（C45）がありますが39歳～66歳の者がいません。", d_hik, ["D05-0"])
    add(2, "介護納付金分の合計算定額（C45）がありますが合計均等割額（C43）が0です。", d_hik, ["C43", "C45"])
    add(2, "課税標準額の合計が0ですが医療分の合計所得割額（B41）があります。確認して下さい。", d_hik, ["B41"])
    add(2, "被保険者の所得の合計が2000万円を超えていますが医療分の超過額（B48）が0です。", d_hik, ["B48"])
    add(1, "軽減判定の被保険者数（A22）が1～99の範囲にありません。", d_a22, ["A22"])
    add(1, "軽減判定所得（A23）が負数又は桁数を超えています。", d_a22, ["A23"])
    add(2, "7割軽減世帯ですが軽減判定所得（A23）が33万円を超えています。確認して下さい。", d_a22, ["A23", "A08"])
    add(2, "5割軽減世帯ですが軽減判定所得（A23）が5割軽減の判定基準の範囲外です。", d_a22,
        ["A23", "A22", "A08", "A22"])
    add(2, "2割軽減世帯ですが軽減判定所得（A23）が2割軽減の判定基準の範囲外です。", d_a22,
        ["A23", "A22", "A08", "A22"])
    add(2, "軽減なしの世帯ですが軽減判定所得（A23）が2割軽減の基準額以下です。確認して下さい。", d_a22,
        ["A23", "A08", "A22"])
    add(2, "世帯員の所得の有無と軽減判定の被保険者数（A22）の入力が合っていません。", d_a22, ["A22"])
    add(2, "世帯員の所得の有無と軽減判定所得（A23）の入力が合っていません。", d_a22, ["A23"])
    setai_items = ["A01", "A02", "A03", "A04", "A05", "A06", "A07", "A08", "A22", "A23", "A09", "A11",
                   "A13", "A14", "A18", "A19", "A15", "A16", "A20", "A21"]
    premium_items = [f"{s}{n:02d}" for s in "BEC" for off in (0, 20, 40)
                     for n in range(off + 1, off + (11 if s == "B" else 10))]
    add(1, "世帯の項目に小数点が入力されています。整数で入力して下さい。", d_int, setai_items)
    add(1, "保険料（税）の項目に小数点が入力されています。整数で入力して下さい。", d_int, premium_items)
    add(1, "世帯員の項目（D01～D07）に小数点が入力されています。", d_int,
        [f"{d}-{p}" for d in ["D01", "D02", "D03", "D04", "D05", "D06", "D07"] for p in PERSONS])
    add(1, "世帯員の所得の項目（D08～D17）に小数点が入力されています。", d_int,
        [f"{d}-{p}" for d in ["D08", "D12", "D13", "D15", "D16", "D17"] for p in PERSONS])
    add(2, "群別（A04）が基本情報の保険者の群別と一致しません。確認して下さい。", d_dat, ["A04"])
    add(2, "軽減額（46欄）が軽減世帯の区分による軽減額と100円以上異なります。", d_dat,
        ["A08", "B43", "B44", "B46", "E43", "E44", "E46", "C43", "C44", "C46"])
    add(2, "保険料（税）賦課特例措置の区分（A21）が「その他」です。確認して下さい。", d_dat, ["A21"])
    add(2, "軽減判定の被保険者数（A22）が0又は入力されていません。確認して下さい。", d_dat, ["A08", "A22"])
    add(2, "軽減判定所得（A23）が33万円以下ですが7割軽減世帯ではありません。", d_dat, ["A08", "A23"])
    add(2, "医療分の合計所得割額（B41）が課税標準額の合計の30％以上です。確認して下さい。", d_dat,
        ["B41", "D02-0"] + [f"D16-{p}" for p in PERSONS])
    add(2, "軽減判定所得（A23）と世帯員の所得の合計との差が2000万円以上です。", d_dat,
        ["A23"] + [f"D08-{p}" for p in PERSONS] + [f"D13-{p}" for p in PERSONS])
    add(2, "15歳未満の者に総所得金額等があります。確認して下さい。", d_dat,
        [f"D05-{p}" for p in PERSONS] + [f"D08-{p}" for p in PERSONS])


def write(name, table):
    text = "\n".join(table.lines()) + "\n"
    (OUT / name).write_text(text, encoding="utf-8", newline="\n")


if __name__ == "__main__":
    write("tz_errmsg_hs.txt", insurer_table())
    write("tz_errmsg_ki.txt", member_table())
    write("tz_errmsg_se.txt", household_table())
