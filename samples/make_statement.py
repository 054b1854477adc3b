#!/usr/bin/env python3
"""Writes statement.pdf, the made-up account statement that the README and the tests convert."""

import math
import zlib
from decimal import Decimal
from pathlib import Path

WIDTH, HEIGHT = 595, 842
COLUMNS = [56, 122, 320, 390, 460, 540]
NAVY, GREY, TEAL, BLACK, WHITE = "0 .2 .4", ".75 .75 .75", "0 .5 .5", "0 0 0", "1 1 1"
ICE = ".8 1 1"
ROW = 18

PAYMENTS = [
    ("Harbour Freight Lines", "-1284.60"), ("Invoice 2041, Larkspur Hotels", "7420.00"),
    ("Rent, Mill Lane workshop", "-2150.00"), ("Card settlement", "913.45"),
    ("Northfield Timber\nOak boards, order 5518", "-3096.18"), ("Electricity", "-412.07"),
    ("Invoice 2044, Café Marigold", "1875.50"), ("Payroll", "-5230.00"),
    ("Invoice 2047, Ashgrove School\nSecond of three instalments", "6200.00"),
    ("Account fee", "-18.00"), ("Refund, returned hinges", "64.90"),
]


def width_of(text, size):
    """Near enough for Helvetica; exact for figures."""
    narrow = {**dict.fromkeys(" ,.fijlt", 278), "-": 333, "r": 333, "m": 833, "%": 889}
    return sum(narrow.get(c, 667 if c.isupper() else 556) for c in text) * size / 1000


class Page:
    """Draws with y measured from the top."""

    def __init__(self):
        self.ops = []

    def text(self, x, y, text, size=9, bold=False, colour=BLACK, anchor=0.0):
        x -= anchor * width_of(text, size)
        self.ops.append(f"{colour} rg BT /{'B' if bold else 'R'} {size} Tf "
                        f"{x:.2f} {HEIGHT - y:.2f} Td ({text}) Tj ET")

    def line(self, points, colour=GREY, width=0.6):
        path = " l ".join(f"{x:.2f} {HEIGHT - y:.2f}" for x, y in points).replace(" l ", " m ", 1)
        self.ops.append(f"{colour} RG {width} w {path} l S")

    def fill(self, left, top, right, bottom, colour):
        self.ops.append(f"{colour} rg {left} {HEIGHT - bottom} {right - left} {bottom - top} re f")

    def box(self, first, last, top, bottom):
        left, right = COLUMNS[first], COLUMNS[last + 1]
        self.line([(left, top), (right, top), (right, bottom), (left, bottom), (left, top)])


def table_heading(page, top):
    page.fill(COLUMNS[0], top, COLUMNS[-1], top + 2 * ROW, NAVY)
    for first, last, row, rows, label in [(0, 0, 0, 2, "Date"), (1, 1, 0, 2, "Details"),
                                          (2, 3, 0, 1, "Amount"), (2, 2, 1, 1, "Paid out"),
                                          (3, 3, 1, 1, "Paid in"), (4, 4, 0, 2, "Balance")]:
        page.box(first, last, top + row * ROW, top + (row + rows) * ROW)
        page.text((COLUMNS[first] + COLUMNS[last + 1]) / 2, top + (row + rows / 2) * ROW + 3,
                  label, bold=True, colour=WHITE, anchor=0.5)
    return top + 2 * ROW


def table_row(page, top, date, details, amounts, bold=False):
    lines = details.split("\n")
    bottom = top + ROW + 11 * (len(lines) - 1)
    middle = (top + bottom) / 2 + 3
    if bold:
        page.fill(COLUMNS[0], top, COLUMNS[-1], bottom, ICE)
    for first, last in ([(0, 0), (1, 1)] if date else [(0, 1)]) + [(2, 2), (3, 3), (4, 4)]:
        page.box(first, last, top, bottom)
    if date:
        page.text(COLUMNS[0] + 5, middle, date)
    for i, line in enumerate(lines):
        page.text(COLUMNS[bool(date)] + 5, top + 12 + 11 * i, line, bold=bold)
    for right, amount in zip(COLUMNS[3:], amounts):
        if amount is not None:
            page.text(right - 5, middle, f"{amount:,.2f}", bold=bold, anchor=1)
    return bottom


def transactions():
    first, second = Page(), Page()
    first.ops.append(f"q 44 0 0 44 496 {HEIGHT - 100} cm /Logo Do Q")
    first.text(56, 76, "Alder & Finch Bank", 18, bold=True, colour=NAVY)
    first.text(56, 96, "Business account statement, first quarter", 11)
    first.text(56, 124, "Wren Joinery Ltd, 14 Mill Lane, Eastwick. Account 00417 2290.")

    balance, paid_out, paid_in = Decimal("12480.25"), 0, 0
    page, top = first, table_heading(first, 144)
    top = table_row(page, top, "", "Opening balance", [None, None, balance], bold=True)
    for i in range(42):
        if top > 760:
            page, top = second, table_heading(second, 60)
        details, amount = PAYMENTS[i % len(PAYMENTS)]
        amount = Decimal(amount) + (i // len(PAYMENTS)) * Decimal("-7.35")
        balance += amount
        paid_out, paid_in = paid_out + max(-amount, 0), paid_in + max(amount, 0)
        top = table_row(page, top, f"2026-{1 + i // 14:02}-{2 + i % 14 * 2:02}", details,
                        [-amount, None, balance] if amount < 0 else [None, amount, balance])
    table_row(page, top, "", "Closing balance", [paid_out, paid_in, balance], bold=True)
    return [first, second]


def summary():
    page = Page()
    page.text(56, 76, "The year so far", 14, bold=True, colour=NAVY)
    rows = [("Category", "Budget", "Spent", "Difference"), ("Materials", "14,000", "12,384", "1,616"),
            ("Wages", "21,000", "20,920", "80"), ("Premises", "9,500", "10,248", "-748"),
            ("Transport", "5,000", "5,138", "-138"), ("Total", "49,500", "48,690", "810")]
    for i, row in enumerate(rows):
        bold = i in (0, len(rows) - 1)
        page.text(56, 108 + 16 * i, row[0], bold=bold)
        for right, text in zip((240, 320, 400), row[1:]):
            page.text(right, 108 + 16 * i, text, bold=bold, anchor=1)

    page.text(56, 240, "Balance, week by week", 11, bold=True, colour=NAVY)
    page.line([(56 + 28.6 * week, 380 - 7 * week - 22 * math.sin(1.3 * week))
               for week in range(13)], TEAL, 2)
    page.line([(56, 392), (400, 392)], BLACK)
    for x, month in ((56, "January"), (180, "February"), (304, "March")):
        page.text(x, 406, month)
    return [page]


def logo(size=88):
    def pixel(x, y):
        radius = math.hypot(x - size / 2, y - size / 2) / (size / 2)
        leaf = abs(x + y - size) < 0.3 * size * math.cos(math.pi * (x - y) / size / 0.9)
        return b"\xff\xff\xff" if radius > 1 or (leaf and radius < 0.75) else b"\x00\x80\x80"
    pixels = b"".join(pixel(x, y) for y in range(size) for x in range(size))
    return stream(pixels, f"/Subtype /Image /Width {size} /Height {size} "
                          "/ColorSpace /DeviceRGB /BitsPerComponent 8")


def stream(data, entries=""):
    packed = zlib.compress(data)
    head = f"<< {entries} /Filter /FlateDecode /Length {len(packed)} >>\nstream\n"
    return head.encode() + packed + b"\nendstream"


def document(pages):
    font = "<< /Type /Font /Subtype /Type1 /Encoding /WinAnsiEncoding /BaseFont /{} >>".format
    kids = " ".join(f"{5 + 2 * i} 0 R" for i in range(len(pages)))
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>",
               f"<< /Type /Pages /Kids [{kids}] /Count {len(pages)} /MediaBox [0 0 {WIDTH} {HEIGHT}] "
               f"/Resources << /Font << /R {font('Helvetica')} /B {font('Helvetica-Bold')} >> "
               "/XObject << /Logo 3 0 R >> >> >>".encode(),
               logo(), b"<< /Title (Account statement) /Author (Alder & Finch Bank) >>"]
    for page in pages:
        objects.append(f"<< /Type /Page /Parent 2 0 R /Contents {len(objects) + 2} 0 R >>".encode())
        objects.append(stream("\n".join(page.ops).encode("cp1252")))

    data, table = b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n", "0000000000 65535 f \n"
    for number, body in enumerate(objects, 1):
        table += f"{len(data):010} 00000 n \n"
        data += b"%d 0 obj\n%s\nendobj\n" % (number, body)
    size = len(objects) + 1
    return data + (f"xref\n0 {size}\n{table}trailer\n<< /Size {size} /Root 1 0 R /Info 4 0 R >>\n"
                   f"startxref\n{len(data)}\n%%EOF\n").encode()


if __name__ == "__main__":
    Path(__file__).with_name("statement.pdf").write_bytes(document(transactions() + summary()))
