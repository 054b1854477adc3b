// Parses the output of workbook_dump.py.
#include "tests/support/workbook_judge.h"

#include <fmt/format.h>

#include <iomanip>
#include <sstream>

#include "tests/support/command.h"

namespace tabulon::test {
namespace {

// Turns the line-up of words and numbers printed by the dump script into an XlsWorkbook. The parse
// loop takes a tag, then the read overloads consume that record's fields, nesting down to single
// values. The order of records matters: a style must precede the cells, rows and columns that name
// it by index, a sheet the items that belong to it, and a cell its runs. readWorkbook runs the
// script and hands over its output only if it reported nothing.
class DumpParser {
public:
    explicit DumpParser(const std::string& dump) : in_(dump) {}

    XlsWorkbook parse() {
        while (!(in_ >> std::ws).eof()) {
            const auto tag = next<std::string>();
            if (tag == "property")
                read(book_.properties[next<std::string>()]);
            else if (tag == "style")
                read(book_.styles.emplace_back());
            else if (tag == "sheet")
                read(book_.sheets.emplace_back());
            else
                readSheetItem(tag, book_.sheets.back());
            // A failed extraction leaves the stream failed and later ones do nothing, so one check
            // per record suffices.
            if (!in_) throw std::runtime_error("the workbook dump has a bad " + tag);
        }
        // A member is not moved implicitly on return; without the move the whole workbook would be
        // copied.
        return std::move(book_);
    }

private:
    template <typename T>
    T next() {
        // Zeroed first, since a stream that has already failed leaves its target untouched; a lost
        // count thus ends its loop.
        T value{};
        read(value);
        return value;
    }

    // The comma fold runs left to right, so the order of arguments is the order of fields in the
    // dump.
    template <typename... T>
    void readAll(T&... values) {
        (read(values), ...);
    }

    template <typename Number>
    void read(Number& number) {
        in_ >> number;
    }

    template <typename T, std::size_t N>
    void read(std::array<T, N>& values) {
        for (T& value : values) read(value);
    }

    // Undoes quotes and escapes, so texts may hold spaces; a word without quotes, such as a tag,
    // reads as is.
    void read(std::string& text) { in_ >> std::quoted(text); }
    void read(XlsSheet& s) { readAll(s.name, s.standardRowHeight); }
    void read(XlsBorder& b) { readAll(b.lineStyle, b.colour); }
    void read(XlsRange& r) { readAll(r.firstRow, r.lastRow, r.firstColumn, r.lastColumn); }
    void read(XlsLink& l) { readAll(l.range, l.target, l.description); }
    void read(XlsPage& p) { readAll(p.header, p.footer, p.paper, p.scale, p.landscape, p.margins); }

    void read(XlsFont& f) {
        readAll(f.name, f.size, f.bold, f.italic, f.underline, f.struckOut, f.script, f.colour);
    }

    void read(XlsStyle& s) {
        readAll(s.format, s.font, s.borders, s.pattern, s.fill, s.horizontal, s.vertical, s.wrap,
                s.shrink, s.rotation, s.indent, s.locked, s.hidden);
    }

    void read(XlsLine& line) {
        read(line.size);
        // Copies the style; an index not yet read throws std::out_of_range.
        line.style = book_.styles.at(next<std::size_t>());
    }

    void read(XlsShape& s) {
        // Each edge comes as its cell followed by its offset: left, top, right, bottom.
        readAll(s.kind, s.imageMd5, s.cells.firstColumn, s.offsets[0], s.cells.firstRow,
                s.offsets[1], s.cells.lastColumn, s.offsets[2], s.cells.lastRow, s.offsets[3],
                s.flippedHorizontally, s.flippedVertically);
        for (int count = next<int>(); count > 0; --count) read(s.properties[next<int>()]);
    }

    XlsCell& beginCell(XlsSheet& sheet) {
        const int row = next<int>();
        // The pointer outlives later insertions of cells, because a std::map does not move its
        // nodes.
        lastCell_ = &sheet.cells[{row, next<int>()}];
        lastCell_->style = book_.styles.at(next<std::size_t>());
        return *lastCell_;
    }

    void readSheetItem(const std::string& tag, XlsSheet& sheet) {
        if (tag == "text") return read(beginCell(sheet).text);
        if (tag == "number") return read(beginCell(sheet).number.emplace());
        if (tag == "run") return read(lastCell_->runs[next<int>()]);
        if (tag == "merge") return read(sheet.merges.emplace_back());
        if (tag == "row") return read(sheet.rows[next<int>()]);
        if (tag == "column") return read(sheet.columns[next<int>()]);
        if (tag == "break") return read(sheet.pageBreaks.emplace_back());
        if (tag == "link") return read(sheet.links.emplace_back());
        if (tag == "shape") return read(sheet.shapes.emplace_back());
        if (tag == "page") return read(sheet.page);
        // Makes parse throw, naming the unknown tag.
        in_.setstate(std::ios::failbit);
    }

    std::istringstream in_;
    XlsWorkbook book_;
    XlsCell* lastCell_ = nullptr;
};

}  // namespace

std::string XlsStyle::edges() const {
    std::string letters;
    for (std::size_t i = 0; i < borders.size(); ++i)
        if (borders[i].lineStyle != 0) letters += "LRTB\\/"[i];
    return letters;
}

std::ostream& operator<<(std::ostream& out, const XlsRange& range) {
    return out << "rows " << range.firstRow << "-" << range.lastRow << ", columns "
               << range.firstColumn << "-" << range.lastColumn;
}

std::vector<std::vector<std::string>> XlsSheet::values() const {
    std::vector<std::vector<std::string>> lines;
    int lastRow = -1;
    // The map sorts by row, then column, so a row's cells are adjacent: "a" at (0,0), 2.5 at (0,2)
    // and "b" at (3,1) give {"a", "2.5"} and {"b"}.
    for (const auto& [position, cell] : cells) {
        if (cell.text.empty() && !cell.number) continue;
        if (position.first != lastRow) lines.emplace_back();
        lastRow = position.first;
        lines.back().push_back(cell.number ? fmt::to_string(*cell.number) : cell.text);
    }
    return lines;
}

XlsWorkbook readWorkbook(const std::string& path) {
    const CommandResult result =
        run({kPython, TABULON_SOURCE_DIR "/tests/support/workbook_dump.py", path});
    // Anything on the error stream counts as a failure, even with exit code 0.
    if (result.exitCode != 0 || !result.err.empty())
        throw std::runtime_error("the workbook is not sound: " + result.err);
    return DumpParser(result.out).parse();
}

}  // namespace tabulon::test
