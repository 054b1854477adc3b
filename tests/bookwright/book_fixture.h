// A workbook with one sheet, and the ways to look at the file that it becomes.
#pragma once

#include <bookwright/workbook.h>
#include <gmock/gmock.h>

#include "common/unicode.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/workbook_judge.h"

namespace Ledgerloom {

using namespace tabulon::test;
using namespace testing;

inline Length pt(double points) {
    return {points, Length::Point};
}

/// Matches a call that throws an LLException with this code.
inline auto FailsWith(int code) {
    return Throws<LLException>(Property(&LLException::code, code));
}

class BookTest : public Test {
protected:
    void save() { book.save(tabulon::toUtf16(path)); }

    XlsWorkbook saved() {
        save();
        return readWorkbook(path);
    }

    Workbook loaded() {
        Workbook copy;
        copy.load(tabulon::toUtf16(path));
        return copy;
    }

    /// Gives a cell of the first column a style of its own.
    Style& styleOfRow(int row) {
        Cell& cell = *sheet.getCell(row, 0);
        cell.set_Style(Style().clone().release(), true);
        return *cell.get_Style();
    }

    ScratchFolder folder;
    std::string path = folder.file("book.xls");
    Workbook book;
    Worksheet& sheet = *book.addWorksheet(u"Sheet");
};

}  // namespace Ledgerloom
