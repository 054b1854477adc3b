"""Prints what independent readers find in an .xls file, for workbook_judge.cpp to parse.

xlrd reads the cells and olefile the container. A small walker reads what those two skip, and
fails on a damaged structure: an oversized record, a stray offset, a repeated id.
"""
import hashlib
import struct
import sys
import zlib

import olefile
import xlrd

BOF, EOF, CONTINUE, BOUNDSHEET, INDEX, DBCELL, ROW = 0x809, 0xA, 0x3C, 0x85, 0x20B, 0xD7, 0x208
HEADER, FOOTER, SETUP, DRAWING_GROUP, DRAWING, OBJ = 0x14, 0x15, 0xA1, 0xEB, 0xEC, 0x5D
MARGINS = (0x26, 0x27, 0x28, 0x29)
IMAGE_TYPES = {0xF01A: "emf", 0xF01D: "jpeg", 0xF01E: "png"}
SHAPE_TYPES = {1: "rectangle", 20: "line"}


def emit(*fields):
    def quoted(text):
        return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'

    print(*(quoted(f) if isinstance(f, str) else repr(f + 0) for f in fields))


def substream(stream, position):
    """The records from a BOF to its EOF, as {position: (id, body)}."""
    records = {}
    kind = None
    while kind != EOF:
        kind, size = struct.unpack_from("<HH", stream, position)
        assert size <= 8224, f"record {kind:#x} has {size} bytes"
        assert records or kind == BOF, f"no BOF at {position}"
        records[position] = (kind, stream[position + 4 : position + 4 + size])
        position += 4 + size
    return records


def bodies(records, wanted):
    """The body of each record of a kind, joined with those of its CONTINUE records."""
    found = []
    current = None
    for kind, body in records.values():
        if kind != CONTINUE:
            current = kind
            if kind == wanted:
                found.append([])
        if current == wanted:
            found[-1].append(body)
    return [b"".join(pieces) for pieces in found]


def check_row_index(records):
    (index,) = bodies(records, INDEX)
    listed = [position for (position,) in struct.iter_unpack("<I", index[16:])]
    assert listed == [at for at, (kind, _) in records.items() if kind == DBCELL], "INDEX is off"
    row_count = 0
    for position in listed:
        body = records[position][1]
        first_row = position - struct.unpack_from("<I", body)[0]
        cell = first_row + 20
        for i, (distance,) in enumerate(struct.iter_unpack("<H", body[4:])):
            kind, row = records[first_row + 20 * i]
            cell += distance
            has_cells = row[2:4] != row[4:6]
            assert kind == ROW and (not has_cells or records[cell][1][:2] == row[:2]), "DBCELL is off"
            row_count += 1
    assert row_count == len(bodies(records, ROW)), "a row is in no block"


def art_records(data):
    """OfficeArt records in reading order, as (type, instance, body); lengths must nest."""
    position = 0
    while position < len(data):
        head, kind, size = struct.unpack_from("<HHI", data, position)
        body = data[position + 8 : position + 8 + size]
        assert len(body) == size, f"drawing record {kind:#x} leaves its container"
        yield kind, head >> 4, body
        if head & 0xF == 0xF:
            yield from art_records(body)
        position += 8 + size


def read_drawing_group(records):
    """The pictures as (type, MD5 of the image), and the drawing of each cluster of shape ids."""
    pictures, clusters = [], [None]
    for kind, _, body in art_records(b"".join(bodies(records, DRAWING_GROUP))):
        if kind == 0xF006:
            clusters += [drawing for drawing, _ in struct.iter_unpack("<II", body[16:])]
            assert struct.unpack_from("<I", body, 4)[0] == len(clusters), "wrong cluster count"
        elif kind == 0xF007:
            ((blip, _, data),) = art_records(body[36:])
            image = zlib.decompress(data[50:]) if IMAGE_TYPES[blip] == "emf" else data[17:]
            pictures.append((IMAGE_TYPES[blip], hashlib.md5(image).hexdigest()))
    return pictures, clusters


def dump_shapes(records, pictures, clusters):
    object_ids = [body[6:8] for body in bodies(records, OBJ)]
    assert len(set(object_ids)) == len(object_ids), "repeated object id"
    ids = []
    for kind, instance, body in art_records(b"".join(bodies(records, DRAWING))):
        if kind == 0xF008:
            drawing, (count, last_id) = instance, struct.unpack("<II", body)
        elif kind == 0xF00A:
            shape_type, (shape_id, flags), properties = instance, struct.unpack("<II", body), {}
            assert clusters[shape_id // 1024] == drawing, "shape id outside its drawing's clusters"
            ids.append(shape_id)
        elif kind == 0xF00B:
            properties = {key & 0x3FFF: value for key, value in struct.iter_unpack("<HI", body)}
            assert list(properties) == sorted(properties), "unsorted shape properties"
        elif kind == 0xF010:
            picture = pictures[properties[0x104] - 1] if 0x104 in properties else None
            emit("shape", *(picture or (SHAPE_TYPES[shape_type], "")), *struct.unpack("<9H", body)[1:])
            emit(bool(flags & 0x40), bool(flags & 0x80), len(properties), *sum(properties.items(), ()))
    assert not ids or (count, last_id) == (len(set(ids)), max(ids)), "wrong shape count or last id"


def dump_page(records):
    texts = [bodies(records, kind)[0][3:].decode("utf-16-le") for kind in (HEADER, FOOTER)]
    paper, scale, _, _, _, options = struct.unpack_from("<6H", bodies(records, SETUP)[0])
    margins = [[struct.unpack("<d", body)[0] * 72 for body in bodies(records, kind)] for kind in MARGINS]
    emit("page", *texts, paper, scale, not options & 2, *(m[0] if m else -1 for m in margins))


def colour(book, index):
    rgb = book.colour_map.get(index) if index < 64 else None
    return "%02x%02x%02x" % rgb if rgb else "auto"


def font_fields(book, index):
    font = book.font_list[index]
    return (font.name, font.height / 20, font.weight >= 700, font.italic, font.underline_type,
            font.struck_out, font.escapement, colour(book, font.colour_index))


def dump_style(book, xf):
    edge, align, fill = xf.border, xf.alignment, xf.background
    lines = [(getattr(edge, side + "_line_style"), getattr(edge, side + "_colour_index"))
             for side in ("left", "right", "top", "bottom")]
    lines += [(edge.diag_line_style * on, edge.diag_colour_index) for on in (edge.diag_down, edge.diag_up)]
    emit("style", book.format_map[xf.format_key].format_str or "", *font_fields(book, xf.font_index))
    emit(*(field for style, index in lines for field in (style, colour(book, index))))
    emit(fill.fill_pattern, colour(book, fill.pattern_colour_index) if fill.fill_pattern else "")
    emit(align.hor_align, align.vert_align, align.text_wrapped, align.shrink_to_fit, align.rotation,
         align.indent_level, xf.protection.cell_locked, xf.protection.formula_hidden)


def dump_sheet(book, sheet):
    emit("sheet", sheet.name, sheet.default_row_height / 20)
    for row in range(sheet.nrows):
        for column, cell in enumerate(sheet.row(row)):
            if cell.ctype == xlrd.XL_CELL_EMPTY:
                continue
            is_number = cell.ctype in (xlrd.XL_CELL_NUMBER, xlrd.XL_CELL_DATE)
            emit("number" if is_number else "text", row, column, cell.xf_index, cell.value)
            for position, font in sheet.rich_text_runlist_map.get((row, column), []):
                emit("run", position, *font_fields(book, font))
    for first_row, end_row, first_column, end_column in sheet.merged_cells:
        emit("merge", first_row, end_row - 1, first_column, end_column - 1)
    for row, info in sheet.rowinfo_map.items():
        emit("row", row, info.height / 20, info.xf_index if info.has_default_xf_index else 15)
    for column, info in sheet.colinfo_map.items():
        emit("column", column, info.width / 256 * 6, info.xf_index)
    for row, _, _ in sheet.horizontal_page_breaks:
        emit("break", row)
    for link in sheet.hyperlink_list:
        target = (link.url_or_path or "") + ("#" + link.textmark if link.textmark else "")
        emit("link", link.frowx, link.lrowx, link.fcolx, link.lcolx, target, link.desc or "")


def dump_properties(container):
    summary = container.get_metadata()
    for name in ("title", "subject", "author", "keywords", "company"):
        code_page = summary.codepage_doc if name == "company" else summary.codepage
        if getattr(summary, name) is not None:
            emit("property", name, getattr(summary, name).decode(f"cp{code_page & 0xFFFF}"))


def main(path):
    sys.stdout.reconfigure(encoding="utf-8", newline="")
    container = olefile.OleFileIO(path, raise_defects=olefile.DEFECT_UNSURE)
    stream = container.openstream("Workbook").read()
    dump_properties(container)

    book = xlrd.open_workbook(path, formatting_info=True, ragged_rows=True, logfile=sys.stderr)
    for xf in book.xf_list:
        dump_style(book, xf)
    book_records = substream(stream, 0)
    pictures, clusters = read_drawing_group(book_records)
    for sheet, entry in zip(book.sheets(), bodies(book_records, BOUNDSHEET)):
        records = substream(stream, struct.unpack_from("<I", entry)[0])
        check_row_index(records)
        dump_sheet(book, sheet)
        dump_page(records)
        dump_shapes(records, pictures, clusters)


if __name__ == "__main__":
    main(sys.argv[1])
