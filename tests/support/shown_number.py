# What a spreadsheet shows for numbers in a cell of a number format, as LibreOffice Calc shows it.
# Usage: shown_number.py FORMAT VALUE...; prints one line for each value.
#
# A value takes the first section whose condition it meets, or else the first section without
# one; without conditions the sections are for positive, negative and zero values. Only the first
# section writes a minus of its own: the others show the value without its sign.
import decimal
import re
import sys

CONDITION = re.compile(r"\[(<=|>=|<>|<|>|=)(-?[0-9.]+)\]")
TESTS = {
    "<": lambda a, b: a < b,
    ">": lambda a, b: a > b,
    "=": lambda a, b: a == b,
    "<=": lambda a, b: a <= b,
    ">=": lambda a, b: a >= b,
    "<>": lambda a, b: a != b,
}


def sections(format_text):
    parts, current, i = [], "", 0
    while i < len(format_text):
        c = format_text[i]
        if c == "\\":
            current += format_text[i : i + 2]
            i += 2
            continue
        if c == '"':
            end = format_text.index('"', i + 1)
            current += format_text[i : end + 1]
            i = end + 1
            continue
        if c == ";":
            parts.append(current)
            current = ""
        else:
            current += c
        i += 1
    return parts + [current]


def condition_of(section):
    match = CONDITION.match(section)
    if not match:
        return None, section
    return (match.group(1), decimal.Decimal(match.group(2))), section[match.end() :]


def choose(parts, value):
    conditions = [condition_of(part) for part in parts]
    if any(condition for condition, _ in conditions):
        for index, (condition, body) in enumerate(conditions):
            if condition and TESTS[condition[0]](value, condition[1]):
                return index, body
        for index, (condition, body) in enumerate(conditions):
            if not condition:
                return index, body
        raise ValueError("no section for " + str(value))
    if len(parts) == 1 or value > 0 or (value == 0 and len(parts) == 2):
        return 0, parts[0]
    if value < 0:
        return 1, parts[1]
    return 2, parts[2]


def tokens(body):
    """Placeholders as '#', '0' or '?', a '.' for the point, ',' for grouping, text as ('t', s)."""
    result, i = [], 0
    while i < len(body):
        c = body[i]
        if c == "\\":
            result.append(("t", body[i + 1]))
            i += 2
        elif c == '"':
            end = body.index('"', i + 1)
            result.append(("t", body[i + 1 : end]))
            i = end + 1
        elif c in "#0?.,":
            result.append(c)
            i += 1
        elif c == "_":
            result.append(("t", " "))
            i += 2
        else:
            result.append(("t", c))
            i += 1
    return result


def render(body, magnitude):
    parts = tokens(body)
    for token in parts:
        if token == ("t", "%"):
            magnitude *= 100
    point = parts.index(".") if "." in parts else len(parts)
    whole, fraction = parts[:point], parts[point + 1 :]
    places = sum(1 for token in fraction if token in ("#", "0", "?"))
    rounded = magnitude.quantize(decimal.Decimal(1).scaleb(-places), decimal.ROUND_HALF_UP)
    text = format(rounded, "f")
    whole_digits, _, fraction_digits = text.partition(".")
    whole_digits = whole_digits.lstrip("0")

    placeholders = [i for i, token in enumerate(whole) if token in ("#", "0", "?")]
    grouped = any(
        token == "," and placeholders and placeholders[0] < i < placeholders[-1]
        for i, token in enumerate(whole)
    )
    out = []
    if grouped:
        zeros = sum(1 for token in whole if token == "0")
        digits = whole_digits.rjust(zeros, "0")
        groups = []
        while digits:
            groups.insert(0, digits[-3:])
            digits = digits[:-3]
        for i, token in enumerate(whole):
            if i == placeholders[0]:
                out.append(",".join(groups))
            elif isinstance(token, tuple):
                out.append(token[1])
    else:
        remaining = whole_digits
        for i in reversed(range(len(whole))):
            token = whole[i]
            if isinstance(token, tuple):
                out.insert(0, token[1])
            elif token == ",":
                continue
            else:
                digit = remaining[-1:] if remaining else {"0": "0", "#": "", "?": " "}[token]
                remaining = remaining[:-1]
                if placeholders and i == placeholders[0]:
                    digit = remaining + digit
                    remaining = ""
                out.insert(0, digit)
    digits = iter(fraction_digits)
    tail = []
    for token in fraction:
        tail.append(token[1] if isinstance(token, tuple) else next(digits))
    return "".join(out) + ("." if point < len(parts) else "") + "".join(tail)


def shown(format_text, value):
    index, body = choose(sections(format_text), value)
    text = render(body, abs(value))
    return "-" + text if index == 0 and value < 0 else text


if __name__ == "__main__":
    for argument in sys.argv[2:]:
        print(shown(sys.argv[1], decimal.Decimal(argument)))
