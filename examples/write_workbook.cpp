// Writes a small invoice as a workbook:  write_workbook OUTPUT.xls
#include <bookwright/workbook.h>

#include <filesystem>
#include <iostream>

using namespace Ledgerloom;

namespace {

// Builds a one-sheet invoice in memory and saves it to the path from the command line. The writer
// fills a heading and then one row for each item, with fonts and styles that it owns and passes to
// the cells by address. A library exception at any step ends in main, which prints it and returns
// 1.
struct Item {
    const char16_t* name;
    int quantity;
    double price;
};

void writeInvoice(const std::u16string& path) {
    // Cells only borrow these, so they are made before the workbook and outlive it.
    Font bold(u"Arial", 12, true, false, Font::NoUnderline, false, Palette::ctWhite,
              Font::NormalScript);
    Style title;
    title.set_Font(&bold, false);
    title.set_HorzAlignment(Style::Center);
    title.set_Pattern(Style::Solid);
    title.set_ForeColor(Palette::ctDarkBlue);
    Style money;
    // Shows 1249.5 as 1,249.50 and 3.2 as 3.20; the cell keeps the number itself.
    money.set_Format(u"#,##0.00");
    money.setBorder(Style::LeftEdge, {Palette::ctGray50, Border::Thin});

    constexpr int kUnitedStates = 1;
    Workbook book(kUnitedStates);
    book.get_Properties()->set_Title(u"Invoice 42");
    Worksheet& sheet = *book.addWorksheet(u"Invoice");
    sheet.set_StdRowHeight(18);
    ColProperties wide;
    wide.set_Width(24);
    sheet.setColProperties(0, wide);

    Cell& heading = *sheet.getCell(0, 0);
    heading.set_StringValue(u"Invoice 42");
    heading.set_Style(&title, false);
    heading.merge(0, 2);

    // Row 0 holds the heading, so the two items land in rows 1 and 2.
    int row = 1;
    for (const Item& item : {Item{u"Café crème", 12, 3.2}, Item{u"Espresso machine", 1, 1249.5}}) {
        sheet.getCell(row, 0)->set_StringValue(item.name);
        sheet.getCell(row, 1)->set_IntValue(item.quantity);
        sheet.getCell(row, 2)->set_DoubleValue(item.price);
        // Only the price column takes the money style; name and quantity keep the default look.
        sheet.getCell(row, 2)->set_Style(&money, false);
        ++row;
    }
    book.save(path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write_workbook OUTPUT.xls\n";
        return 2;
    }
    try {
        // The path object converts the narrow argument to the UTF-16 that saving takes.
        writeInvoice(std::filesystem::path(argv[1]).u16string());
    } catch (const LLException& error) {
        std::cerr << error.what() << ' ' << error.reason() << '\n';
        return 1;
    }
}
