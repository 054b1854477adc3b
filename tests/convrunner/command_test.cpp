// The command as a user meets it: exit codes, messages and what it leaves on disk.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <regex>
#include <set>

#include "platform/pictor/jpeg_file.h"
#include "tests/support/command.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/setting_bytes.h"
#include "tests/support/workbook_judge.h"

namespace tabulon::test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using Arguments = std::vector<std::string>;
using gridcast::test::SettingBytes;

const std::string kStatement = TABULON_SOURCE_DIR "/samples/statement.pdf";

std::string textOf(const SettingBytes& file) {
    return std::string(asText(file.bytes));
}

/// A setting file of one table region, 10 points in from each side of an A4 page, with the column
/// edges at `edges` points, and without its last `cut` bytes.
std::string tableRegionFile(int top, int bottom, std::size_t cut = 0,
                            const std::vector<int>& edges = {}) {
    constexpr int kTwips = 20;
    constexpr std::int32_t kBodySize = 176;  // without columns and column titles
    SettingBytes file;
    file.ints({4, kBodySize + 4 * static_cast<std::int32_t>(edges.size()), 1}).text(u"Table");
    file.ints({0, 0});
    file.ints({1, top * kTwips, bottom * kTwips, 10 * kTwips, 585 * kTwips});
    file.ints({0, 1, 0, 1}).ints({0, 0, 0, 0, 0}).ints({0, 0, 0, 0, 0});
    file.ints({static_cast<std::int32_t>(edges.size())});
    for (const int edge : edges) file.ints({edge * kTwips});
    file.ints({0, 0, 0, 0, 0});
    file.bytes.resize(file.bytes.size() - cut);
    return textOf(file);
}

class Command : public testing::Test {
protected:
    void TearDown() override { EXPECT_THAT(temporary.list(), ElementsAre()); }

    CommandResult convert(const std::string& input, const Arguments& more = {},
                          std::string_view typed = {}) {
        Arguments command{"env", "TMPDIR=" + temporary.path(), CONVRUNNER, input, output};
        command.insert(command.end(), more.begin(), more.end());
        return run(command, typed);
    }

    void expectRefusal(const CommandResult& result, const std::string& input,
                       const std::string& cause) {
        EXPECT_EQ(result.exitCode, 16) << cause;
        EXPECT_THAT(result.err, AllOf(HasSubstr(input), HasSubstr(cause)));
        EXPECT_EQ(std::ranges::count(result.err, '\n'), 1) << result.err;
        EXPECT_EQ(contentsOf(output), "earlier");
        EXPECT_THAT(results.list(), ElementsAre("out.xls"));
    }

    std::string encrypted(const std::string& userPassword, const std::string& extract) {
        const std::string path = inputs.file("locked-" + userPassword + extract + ".pdf");
        outputOf({"qpdf", "--encrypt", userPassword, "boss", "256", "--extract=" + extract, "--",
                  kStatement, path});
        return path;
    }

    std::string linkTo(const std::string& target) {
        const std::string link = inputs.file("link-" + std::to_string(links_++));
        std::filesystem::create_symlink(target, link);
        return link;
    }

    /// The start of a command that runs as an ordinary user, who owns `paths`: nothing is
    /// protected from root.
    Arguments asOrdinaryUser(const std::vector<std::string>& paths) {
        if (::geteuid() != 0) return {};
        constexpr int kNobody = 65534;
        for (const std::string& path : paths)
            EXPECT_EQ(::chown(path.c_str(), kNobody, kNobody), 0) << path;
        return {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
    }

    /// Runs the command under a shell, which finds it as "$@" and the input as "$0".
    CommandResult convertInShell(const std::string& shell, const std::string& input) {
        return run({"bash", "-c", shell, input, "env", "TMPDIR=" + temporary.path(), CONVRUNNER,
                    input, output});
    }

    ScratchFolder inputs, results, temporary;
    std::string output = results.write("out.xls", "earlier");

private:
    int links_ = 0;
};

TEST_F(Command, TurnsTheSampleIntoAStatementThatAddsUp) {
    const CommandResult result = convert(kStatement);
    ASSERT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out + result.err, "");

    const XlsWorkbook book = readWorkbook(output);
    ASSERT_EQ(book.sheets.size(), 2U);
    const auto rows = book.sheets[0].values();
    EXPECT_THAT(rows,
                Contains(ElementsAre("2026-01-10", "Northfield Timber\nOak boards, order 5518",
                                     "3096.18", "14282.92")));
    EXPECT_EQ(
        std::ranges::count_if(rows, [](const auto& row) { return row[0].starts_with("2026-"); }),
        42);
    EXPECT_THAT(book.sheets[1].values(),
                Contains(ElementsAre("Premises", "9500", "10248", "-748")));
    EXPECT_EQ(book.sheets[0].shapes.at(0).kind, "png");
    EXPECT_EQ(book.sheets[1].shapes.at(0).kind, "emf");
}

TEST_F(Command, PassesItsOptionsOn) {
    ASSERT_EQ(
        convert(kStatement, {"--pages", "1-2", "--sheet-per-page", "--no-pictures", "--no-join"})
            .exitCode,
        0);
    const XlsWorkbook book = readWorkbook(output);
    ASSERT_EQ(book.sheets.size(), 2U);
    EXPECT_TRUE(book.sheets[0].shapes.empty());
    EXPECT_THAT(book.sheets[0].values(), Contains(ElementsAre("Northfield Timber")));
}

TEST_F(Command, NamesTheFileAndTheCauseOfEachFailure) {
    const std::tuple<std::string, Arguments, std::string> cases[] = {
        {inputs.file("none.pdf"), {}, "No such file"},
        {inputs.path(), {}, "directory"},
        {inputs.write("text.pdf", "Dear Sir"), {}, "not a PDF"},
        {inputs.write("cut.pdf", "%PDF-1.4\n1 0 obj\n<<"), {}, "damaged"},
        {kStatement, {"--pages", "9"}, "no such page"},
        {kStatement, {"--regions", inputs.file("none")}, "setting file"},
        {encrypted("secret", "y"), {}, "password is needed"},
        {encrypted("secret", "y"),
         {"--password-file", inputs.write("wrong", "guess\n")},
         "password"},
        {encrypted("", "n"), {}, "copy-protected"},
        {encrypted("secret", "n"),
         {"--password-file", inputs.write("user", "secret\n")},
         "copy-protected"},
        {output, {}, "same file as the input"},
        {kStatement, {"--regions", output}, "same file as the setting file"},
        {kStatement, {"--password-file", linkTo(output)}, "same file as the password file"},
    };
    for (const auto& [input, arguments, cause] : cases)
        expectRefusal(convert(input, arguments), input, cause);

    const CommandResult full = run({CONVRUNNER, kStatement, "/dev/full"});
    expectRefusal(full, "/dev/full", "cannot write");
}

TEST_F(Command, KeepsAWriteProtectedWorkbookAsCpDoes) {
    std::filesystem::permissions(output, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    Arguments command = asOrdinaryUser({results.path(), temporary.path(), output});
    command.insert(command.end(),
                   {"env", "TMPDIR=" + temporary.path(), CONVRUNNER, kStatement, output});
    const CommandResult result = run(command);
    expectRefusal(result, kStatement, "cannot write the workbook");
    EXPECT_THAT(result.err, HasSubstr("Permission denied"));
}

// The README promises it for whoever runs the command, root too, who may write any file.
TEST_F(Command, KeepsAWorkbookThatNoOneMayWrite) {
    std::filesystem::permissions(output, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    const CommandResult result = convert(kStatement);
    expectRefusal(result, kStatement, "cannot write the workbook");
    EXPECT_THAT(result.err, HasSubstr(output));
}

TEST_F(Command, SaysThatTheFolderOfTheOutputIsNoFolder) {
    const std::string jan = results.write("jan.pdf", contentsOf(kStatement));
    const CommandResult result =
        run({"env", "TMPDIR=" + temporary.path(), CONVRUNNER, jan, jan + "/x.xls"});
    EXPECT_EQ(result.exitCode, 16);
    EXPECT_THAT(result.err, AllOf(HasSubstr("Not a directory"), Not(HasSubstr("Permission"))));
    EXPECT_EQ(contentsOf(jan), contentsOf(kStatement));
}

TEST_F(Command, OpensLockedDocumentsWithTheRightPassword) {
    EXPECT_EQ(convert(encrypted("secret", "y"), {"--password-file", "-"}, "secret\r\n").exitCode,
              0);
    EXPECT_EQ(
        convert(encrypted("", "n"), {"--password-file", inputs.write("owner", "boss")}).exitCode,
        0);

    // "-" names the standard input, not a file that the workbook could take the place of.
    results.write("-", "earlier");
    const CommandResult dash = run({"sh", "-c", "cd \"$0\" && exec \"$@\"", results.path(), "env",
                                    "TMPDIR=" + temporary.path(), CONVRUNNER,
                                    encrypted("secret", "y"), "-", "--password-file", "-"},
                                   "secret\n");
    EXPECT_EQ(dash.exitCode, 0) << dash.err;
    EXPECT_EQ(readWorkbook(results.file("-")).sheets.size(), 2U);

    // A password typed into a file that is also named as the output.
    const std::string locked = encrypted("secret", "y");
    const std::string typed = results.write("out.xls", "secret\n");
    const CommandResult same = convertInShell("exec \"$@\" --password-file - < " + typed, locked);
    EXPECT_EQ(same.exitCode, 16);
    EXPECT_THAT(same.err, HasSubstr("the output is the same file as the standard input"));
    EXPECT_EQ(contentsOf(typed), "secret\n");

    // The standard input cannot carry both the document and its password.
    const CommandResult both =
        run({"bash", "-c", "exec \"$@\" < \"$0\"", locked, "env", "TMPDIR=" + temporary.path(),
             CONVRUNNER, "/dev/stdin", output, "--password-file", "-"});
    EXPECT_EQ(both.exitCode, 255);
    EXPECT_THAT(both.err, HasSubstr("cannot both come from the standard input"));

    // Editors mark the byte order of a file of UTF-16.
    for (const std::string_view marked :
         {std::string_view("\xFF\xFEs\0e\0c\0r\0e\0t\0\r\0\n\0", 18),
          std::string_view("\xFE\xFF\0s\0e\0c\0r\0e\0t", 14),
          std::string_view("\xEF\xBB\xBFsecret\n")}) {
        const std::string file = inputs.write("utf16", marked);
        EXPECT_EQ(convert(locked, {"--password-file", file}).exitCode, 0) << marked.size();
    }
    // Without a mark, the NULs between the letters tell UTF-16 and its byte order.
    for (const std::string_view unmarked : {std::string_view("s\0e\0c\0r\0e\0t\0\n\0", 14),
                                            std::string_view("\0s\0e\0c\0r\0e\0t", 12)}) {
        const std::string file = inputs.write("utf16", unmarked);
        const CommandResult result = convert(locked, {"--password-file", file});
        EXPECT_EQ(result.exitCode, 0) << result.err;
    }
}

TEST_F(Command, NamesWhatIsWrongWithAPasswordFile) {
    const std::string locked = encrypted("secret", "y");
    const std::pair<std::string, std::string> cases[] = {
        {std::string("\xFF\xFEs", 3), "is UTF-16 by its first bytes, but ends inside a character"},
        {"", "the first line of the password file " + inputs.file("password") + " is empty"},
        {"\r\nsecret\n", "is empty"},
        {std::string(70000, 'x') + "\n", "is longer than 64 KiB"},
    };
    for (const auto& [bytes, cause] : cases)
        expectRefusal(convert(locked, {"--password-file", inputs.write("password", bytes)}), locked,
                      cause);
    // A device that goes on is read only as far as the bound.
    expectRefusal(convert(locked, {"--password-file", "/dev/zero"}), locked,
                  "the first line of the password file /dev/zero is longer than 64 KiB");
}

TEST_F(Command, ReadsThePasswordFileOnlyForALockedDocument) {
    // A batch may give one password file, kept empty, for documents that need none.
    for (const std::string& input : {kStatement, encrypted("", "y")}) {
        for (const std::string& file : {inputs.write("empty", ""), std::string("/dev/zero")}) {
            const CommandResult result = convert(input, {"--password-file", file});
            EXPECT_EQ(result.exitCode, 0) << file << ": " << result.err;
            EXPECT_EQ(result.err, "");
        }
    }
}

// The standard input is bounded as a password file is: one that goes on without end, as from
// `cat /dev/zero`, is not read to the end of the memory. The zeros come slowly enough that a
// reader without a bound is stopped by the time limit long before it fills the memory.
TEST_F(Command, ReadsAPasswordFromAnEndlessStandardInputOnlyToItsBound) {
    const std::string locked = encrypted("secret", "y");
    const char* zeros = R"(
import sys, time
try:
    while True:
        sys.stdout.buffer.write(bytes(65536))
        sys.stdout.flush()
        time.sleep(0.005)
except BrokenPipeError:
    pass)";
    const CommandResult result =
        run({"bash", "-c",
             "\"$0\" -c \"$1\" 2>/dev/null | timeout -s KILL 20 \"${@:2}\"; exit ${PIPESTATUS[1]}",
             kPython, zeros, "env", "TMPDIR=" + temporary.path(), CONVRUNNER, locked, output,
             "--password-file", "-"});
    expectRefusal(result, locked, "the first line of the standard input is longer than 64 KiB");
}

TEST_F(Command, KeepsAnotherPdfNamedAsTheOutput) {
    // As `convrunner *.pdf` makes of a folder of jan.pdf and feb.pdf, and a PDF under another name.
    const std::string statement = contentsOf(kStatement);
    const std::string feb = results.write("feb.pdf", statement);
    const std::string misnamed = results.write("report.xls", "\n\n%PDF-1.7\n%...");
    // The reader takes these for PDF documents too: one whose header follows other bytes, one
    // whose header lies further in than it looks, and one without a header.
    std::string headless = statement;
    headless.replace(headless.find("%PDF-"), 5, "%XXX-");
    const std::string preamble = results.write("preamble.pdf", std::string(1030, 'J') + statement);
    const std::string far = results.write("far.pdf", std::string(2 << 20, 'J') + statement);
    const std::string bare = results.write("bare.pdf", headless);
    for (const std::string& pdf : {preamble, far, bare})
        ASSERT_EQ(run({"env", "TMPDIR=" + temporary.path(), CONVRUNNER, pdf, output}).exitCode, 0)
            << pdf;
    for (const std::string& pdf : {feb, misnamed, preamble, far, bare}) {
        const std::string before = contentsOf(pdf);
        const CommandResult result =
            run({"env", "TMPDIR=" + temporary.path(), CONVRUNNER, kStatement, pdf});
        EXPECT_EQ(result.exitCode, 255) << pdf;
        EXPECT_THAT(result.err, AllOf(HasSubstr(pdf), HasSubstr("is a PDF document")));
        EXPECT_EQ(std::ranges::count(result.err, '\n'), 1) << result.err;
        EXPECT_EQ(contentsOf(pdf), before);
    }
}

TEST_F(Command, ReplacesAnEarlierWorkbookThatQuotesAPdfHeader) {
    // The document's title goes into the workbook's first bytes.
    PdfBuilder pdf;
    pdf.addPage(textAt(50, 700, "%PDF-1.7 Total 12.50"));
    pdf.addTrailerEntries("/Info " + pdf.addObject("<< /Title (%PDF-1.7 report) >>"));
    const std::string input = inputs.write("titled.pdf", pdf.build());
    ASSERT_EQ(convert(input).exitCode, 0);
    const CommandResult again = convert(input);
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(readWorkbook(output).sheets.size(), 1U);
}

TEST_F(Command, WritesWhereTheOutputLeads) {
    // The link lies in a folder that lets no file be made; the workbook that it leads to does not.
    const std::string link = linkTo(output);
    Arguments command = asOrdinaryUser({results.path(), temporary.path(), output});
    ASSERT_EQ(::chmod(inputs.path().c_str(), 0555), 0);
    for (const std::string& target : {link, std::string("/dev/null")}) {
        Arguments ordinary = command;
        ordinary.insert(ordinary.end(),
                        {"env", "TMPDIR=" + temporary.path(), CONVRUNNER, kStatement, target});
        const CommandResult result = run(ordinary);
        EXPECT_EQ(result.exitCode, 0) << target << ": " << result.err;
    }
    ASSERT_EQ(::chmod(inputs.path().c_str(), 0755), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readWorkbook(output).sheets.size(), 2U);
}

TEST_F(Command, RefusesALinkThatLeadsToNothing) {
    // As cp does: the missing file that a link names may lie anywhere, and the link is kept.
    const std::string nowhere = results.file("gone.xls");
    const std::string dangling = linkTo(nowhere);
    const std::string looping = inputs.file("loop.xls");
    std::filesystem::create_symlink(looping, looping);
    const std::pair<std::string, std::string> cases[] = {
        {dangling, "the link " + dangling + " leads to " + nowhere + ", which does not exist"},
        {looping, "Too many levels of symbolic links"},
    };
    for (const auto& [link, cause] : cases) {
        const CommandResult result =
            run({"env", "TMPDIR=" + temporary.path(), CONVRUNNER, kStatement, link});
        EXPECT_EQ(result.exitCode, 16) << link;
        EXPECT_THAT(result.err, HasSubstr(cause));
        EXPECT_TRUE(std::filesystem::is_symlink(link));
    }
    EXPECT_THAT(results.list(), ElementsAre("out.xls"));
}

// The large picture of a JPEG that is kept as it is.
std::string largeJpeg() {
    std::string jpeg(asText(platform::writeJpeg(
        {.width = 8, .height = 8, .model = platform::ColourModel::Gray, .samples = Bytes(64, 128)},
        90)));
    // The segments follow the start of image and the JFIF segment, whose length is big-endian.
    const std::size_t jfifEnd =
        4 + (static_cast<std::uint8_t>(jpeg.at(4)) << 8 | static_cast<std::uint8_t>(jpeg.at(5)));
    constexpr int kPaddingSegments = 200;
    const std::string padding = "\xff\xef\xff\xff" + std::string(0xffff - 2, '\0');
    for (int i = 0; i < kPaddingSegments; ++i) jpeg.insert(jfifEnd, padding);
    return jpeg;
}

std::string pageWithPicture(std::string_view jpeg) {
    PdfBuilder pdf;
    const std::string image = pdf.addStream(
        "/Subtype/Image/Width 8/Height 8/BitsPerComponent 8/ColorSpace/DeviceGray/Filter/DCTDecode",
        jpeg);
    pdf.addPage(textAt(50, 800, "Entry 12.25") + "q 99 0 0 99 99 99 cm /I Do Q",
                {.resources = "/XObject<</I " + image + ">>"});
    return pdf.build();
}

TEST_F(Command, FailsWhenAPictureCannotBeWritten) {
    const std::string input = inputs.write("picture.pdf", pageWithPicture(largeJpeg()));
    // A file size limit stands for a full temporary folder: the picture is the first large file.
    const CommandResult result = run({"prlimit", "--fsize=100000", "env",
                                      "TMPDIR=" + temporary.path(), CONVRUNNER, input, output});
    expectRefusal(result, input, "cannot write a picture in the temporary folder");
    EXPECT_THAT(result.err, AllOf(HasSubstr(temporary.path()), HasSubstr("File too large")));
}

TEST_F(Command, EndsAsTheConversionDoesWhenMessagesCannotBeWritten) {
    const std::string warned = inputs.write("broken.pdf", onePagePdf("/Missing Do"));
    const std::string missing = inputs.file("none.pdf");
    const std::pair<std::string, std::string> streams[] = {
        {"full", "exec \"$@\" 2>/dev/full"},
        {"closed", "exec \"$@\" 2>&-"},
        {"a closed pipe", "\"$@\" 2>&1 >/dev/null | true; exit ${PIPESTATUS[0]}"},
    };
    for (const auto& [what, shell] : streams) {
        results.write("out.xls", "earlier");
        EXPECT_EQ(convertInShell(shell, missing).exitCode, 16) << what;
        EXPECT_EQ(contentsOf(output), "earlier") << what;
        EXPECT_EQ(convertInShell(shell, warned).exitCode, 0) << what;
        EXPECT_EQ(readWorkbook(output).sheets.size(), 1U) << what;
    }
}

TEST_F(Command, PutsRowsPastTheLastOfASheetOnTheNextSheet) {
    constexpr int kLines = 70000;
    std::string content;
    for (int line = 0; line < kLines; ++line)
        content += textAt(10, 14390 - line * 0.2, std::to_string(line), 0.15);
    // A picture below the last line, which belongs with the rows of the second sheet.
    PdfBuilder pdf;
    const std::string image = pdf.addStream(
        "/Subtype/Image/Width 1/Height 1/BitsPerComponent 8/ColorSpace/DeviceGray", "\x80");
    pdf.addPage(content + "q 50 0 0 50 100 100 cm /I Do Q",
                {.width = 200, .height = 14400, .resources = "/XObject<</I " + image + ">>"});
    const std::string input = inputs.write("tall.pdf", pdf.build());
    const CommandResult result = convert(input);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const XlsWorkbook book = readWorkbook(output);
    ASSERT_EQ(book.sheets.size(), 2U);
    EXPECT_EQ(book.sheets[0].values().size(), 65536U);
    const auto last = book.sheets[0].values().back().front();
    EXPECT_EQ(std::stoi(book.sheets[1].values().front().front()), std::stoi(last) + 1);
    EXPECT_THAT(book.sheets[1].values(), Contains(Contains(std::to_string(kLines - 1))));
    EXPECT_THAT(book.sheets[0].shapes, ElementsAre());
    ASSERT_EQ(book.sheets[1].shapes.size(), 1U);
    EXPECT_GE(book.sheets[1].shapes[0].cells.firstRow, 4400);
}

TEST_F(Command, ReadsOnlyWhatAnInputHoldsAndStopsAnEndlessOne) {
    const CommandResult endless = convert("/dev/zero");
    EXPECT_EQ(endless.exitCode, 16);
    EXPECT_THAT(endless.err, AllOf(HasSubstr("/dev/zero"), HasSubstr("is not a file and goes on")));
    // The same holds for a setting file.
    const CommandResult settings = convert(kStatement, {"--regions", "/dev/zero"});
    EXPECT_EQ(settings.exitCode, 16);
    EXPECT_THAT(settings.err,
                AllOf(HasSubstr("/dev/zero"), HasSubstr("the setting file is not a file")));
    // A pipe of a whole document is read to its end.
    const CommandResult piped =
        run({"bash", "-c", "cat \"$0\" | \"$@\"", kStatement, "env", "TMPDIR=" + temporary.path(),
             CONVRUNNER, "/dev/stdin", output});
    EXPECT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_EQ(readWorkbook(output).sheets.size(), 2U);
}

TEST_F(Command, NamesTheTrueCause) {
    // A folder that lets no file be made in it, beside a workbook that may be written.
    Arguments command = asOrdinaryUser({temporary.path(), output});
    ASSERT_EQ(::chmod(results.path().c_str(), 0555), 0);
    command.insert(command.end(),
                   {"env", "TMPDIR=" + temporary.path(), CONVRUNNER, kStatement, output});
    const CommandResult folder = run(command);
    ASSERT_EQ(::chmod(results.path().c_str(), 0755), 0);
    expectRefusal(folder, kStatement, "the folder " + results.path());

    // What is left of the text of a file cut short came in part, which is why there is no text.
    // The page's text is in a form that follows it in the file.
    PdfBuilder pdf;
    pdf.addPage("/X Do", {.resources = "/XObject << /X 5 0 R >>"});
    std::string formContent(4000, ' ');
    formContent += textAt(100, 700, "Total 12.50");
    pdf.addStream("/Type /XObject /Subtype /Form /BBox [0 0 595 842]", formContent);
    const std::string whole = pdf.build();
    const std::string cut = inputs.write("cut.pdf", whole.substr(0, whole.find("stream\n    ")));
    const CommandResult damaged = convert(cut);
    EXPECT_THAT(damaged.err, AllOf(HasSubstr("read only in part"), Not(HasSubstr("scanned"))));

    for (const std::size_t size : {0, 100}) {
        const std::string settings = inputs.write("short", std::string(size, '\0'));
        const CommandResult result = convert(kStatement, {"--regions", settings});
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_THAT(result.err, HasSubstr("the setting file ends inside its header")) << size;
    }

    const std::pair<Arguments, std::string> arguments[] = {
        {{"--pages", "0"}, "--pages: pages are counted from 1"},
        {{"--pages", "0-2"}, "--pages: pages are counted from 1"},
        {{"--pages", "1", "--pages", "2"}, "--pages: is given 2 times"},
        {{"--regions", "a", "--regions", "b"}, "--regions: is given 2 times"},
        // As a script gives an empty variable.
        {{"--regions", ""}, "--regions: a file name is needed"},
        {{"--password-file", ""}, "--password-file: a file name is needed"},
    };
    for (const auto& [more, message] : arguments) {
        const CommandResult result = convert(kStatement, more);
        EXPECT_EQ(result.exitCode, 255) << message;
        EXPECT_THAT(result.err, HasSubstr(message));
    }
}

TEST_F(Command, WarnsOfWhatItCouldNotRead) {
    const CommandResult result = convert(inputs.write("broken.pdf", onePagePdf("/Missing Do")));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_THAT(result.err, AllOf(HasSubstr("page 1 read only in part"), HasSubstr("no text")));
}

// As a download cut short leaves a document whose catalog and page tree come first: the tree
// lists ten pages, and the file ends before the seventh.
TEST_F(Command, NamesThePagesThatCouldNotBeRead) {
    PdfBuilder pdf;
    for (int page = 1; page <= 10; ++page)
        pdf.addPage(textAt(50, 800, fmt::format("Entry {} 12.50", page)));
    const std::string whole = pdf.build();
    // Each page is its content stream and then itself, from object 3 on.
    const std::string cut = inputs.write("cut.pdf", whole.substr(0, whole.find("\n15 0 obj") + 1));

    const CommandResult result = convert(cut);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(result.err, HasSubstr("pages 7 to 10 could not be read"));
    EXPECT_EQ(std::ranges::count(result.err, '\n'), 1) << result.err;
    const auto rows = readWorkbook(output).sheets.at(0).values();
    EXPECT_EQ(
        std::ranges::count_if(rows, [](const auto& row) { return row[0].starts_with("Entry"); }),
        6);

    // A range names those of them that it takes in, and fails when it takes in no other.
    const CommandResult some = convert(cut, {"--pages", "5-8"});
    EXPECT_EQ(some.exitCode, 0) << some.err;
    EXPECT_THAT(some.err, HasSubstr("pages 7 and 8 could not be read"));
    results.write("out.xls", "earlier");
    expectRefusal(convert(cut, {"--pages", "9"}), cut, "page 9 could not be read");
}

// A file cut short inside the content of its page, whose object comes before it: what is left of
// the content reads as a page of fewer rows, which must not pass for the whole of it.
TEST_F(Command, WarnsOfAPageWhoseContentTheFileCutsShort) {
    std::string rows;
    for (int row = 1; row <= 20; ++row)
        rows += textAt(50, 800 - 20 * row, fmt::format("Entry {} 12.50", row));
    const std::string head =
        "%PDF-1.7\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
        "2 0 obj\n<< /Type /Pages /Kids [3 0 R] /Count 1 >>\nendobj\n"
        "3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 5 0 R "
        "/Resources << /Font << /F1 4 0 R >> >> >>\nendobj\n"
        "4 0 obj\n<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>\nendobj\n";
    const std::string contents =
        fmt::format("5 0 obj\n<< /Length {} >>\nstream\n{}", rows.size(), rows);
    const std::string cut = inputs.write(
        "cut.pdf", head + contents.substr(0, contents.find("Entry 11") - std::strlen("BT /F1")));

    const CommandResult result = convert(cut);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(result.err, HasSubstr("page 1 read only in part"));
    const auto values = readWorkbook(output).sheets.at(0).values();
    EXPECT_EQ(
        std::ranges::count_if(values, [](const auto& row) { return row[0].starts_with("Entry"); }),
        10);
}

// A file whose page tree and catalog come last, cut short after its third page: nothing tells
// how many pages it had, but the user must learn that some may be missing.
TEST_F(Command, WarnsOfAFileThatLostItsListOfPages) {
    std::string file =
        "%PDF-1.7\n1 0 obj\n<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>\nendobj\n";
    std::size_t afterThird = 0;
    for (int page = 1; page <= 5; ++page) {
        const std::string content = textAt(50, 800, fmt::format("Entry {} 12.50", page));
        file += fmt::format("{} 0 obj\n<< /Length {} >>\nstream\n{}endstream\nendobj\n", 2 * page,
                            content.size(), content);
        file += fmt::format(
            "{} 0 obj\n<< /Type /Page /Parent 12 0 R /MediaBox [0 0 595 842] /Contents {} 0 R "
            "/Resources << /Font << /F1 1 0 R >> >> >>\nendobj\n",
            2 * page + 1, 2 * page);
        if (page == 3) afterThird = file.size();
    }
    const std::string cut = inputs.write("cut.pdf", file.substr(0, afterThird));

    const CommandResult result = convert(cut);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(result.err, HasSubstr("the file has lost its list of pages, so pages that it lacks "
                                      "cannot be named: it is damaged or cut short"));
    EXPECT_EQ(readWorkbook(output).sheets.at(0).values().size(), 3U);
}

// An encrypted file cut short before its trailer, which names its encryption and holds the key's
// part that the file's identifier gives: what it reads would be ciphertext, not its text.
TEST_F(Command, FailsForAnEncryptedFileThatLostHowItIsEncrypted) {
    for (const std::string_view bits : {"128", "256"}) {
        const std::string whole = inputs.file(fmt::format("locked-{}.pdf", bits));
        outputOf({"qpdf", "--allow-weak-crypto", "--object-streams=disable", "--encrypt", "",
                  "boss", std::string(bits), "--", kStatement, whole});
        const std::string bytes = contentsOf(whole);
        ASSERT_LT(bytes.find("/Filter /Standard"), bytes.rfind("\nxref\n"));
        const std::string cut =
            inputs.write(fmt::format("cut-{}.pdf", bits), bytes.substr(0, bytes.rfind("\nxref\n")));
        expectRefusal(convert(cut), cut,
                      "the file is encrypted, but it is cut short or damaged where it says how");
    }
}

// Two documents of the same length and layout, whose amounts differ: the second is written over
// the first, in place as `rsync --inplace` does, while the first is being converted. The command
// is stopped for the writing as soon as the first picture file shows that it is reading pages.
TEST_F(Command, FailsWhenTheInputIsRewrittenWhileItIsRead) {
    const auto ledger = [](std::string_view amount) {
        PdfBuilder pdf;
        for (int page = 0; page < 3000; ++page)
            pdf.addPage(textAt(50, 800, fmt::format("Entry {}", amount)) +
                        "q 9 0 0 9 9 9 cm BI /W 1 /H 1 /CS /G /BPC 8 /F /AHx ID 80> EI Q");
        return pdf.build();
    };
    const std::string input = inputs.write("ledger.pdf", ledger("1111.50"));
    const std::string other = inputs.write("other.pdf", ledger("2222.50"));
    ASSERT_EQ(contentsOf(input).size(), contentsOf(other).size());
    // A write within the same tick of the clock as the one that made the file would keep its times.
    std::filesystem::last_write_time(
        input, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    const char* script = R"(
import os, signal, subprocess, sys
folder, input, other = sys.argv[1:4]
child = subprocess.Popen(sys.argv[4:])
while not os.listdir(folder) and child.poll() is None: pass
os.kill(child.pid, signal.SIGSTOP)
with open(input, "r+b") as file: file.write(open(other, "rb").read())
os.kill(child.pid, signal.SIGCONT)
sys.exit(child.wait()))";
    expectRefusal(run({kPython, "-c", script, temporary.path(), input, other, "env",
                       "TMPDIR=" + temporary.path(), CONVRUNNER, input, output}),
                  input, "the file was changed by another program while it was read");
}

TEST_F(Command, DecodesNoPictureThatItLeavesOut) {
    PdfBuilder pdf;
    const std::string broken = pdf.addStream(
        "/Subtype/Image/Width 8/Height 8/BitsPerComponent 8/ColorSpace/DeviceGray"
        "/Filter/DCTDecode",
        "not a picture");
    pdf.addPage(textAt(100, 700, "Total 12.50") + " q 30 0 0 30 100 100 cm /Im Do Q",
                {.resources = "/XObject<</Im " + broken + ">>"});
    const std::string input = inputs.write("picture.pdf", pdf.build());
    EXPECT_THAT(convert(input).err, HasSubstr("an image"));
    const CommandResult without = convert(input, {"--no-pictures"});
    EXPECT_EQ(without.exitCode, 0);
    EXPECT_THAT(without.err, Not(HasSubstr("an image")));
}

TEST_F(Command, SaysWhyNoTextCameOver) {
    const std::string text = inputs.write("text.pdf", onePagePdf(textAt(100, 700, "Total 12.50")));
    PdfBuilder drawing;
    drawing.addPage(textAt(100, 700, "Total 12.50"));
    drawing.addPage("100 100 200 100 re S 50 50 m 250 400 l S");
    int files = 0;
    const auto regions = [&](int top, int bottom, std::size_t cut = 0) {
        return inputs.write("regions-" + std::to_string(++files),
                            tableRegionFile(top, bottom, cut));
    };
    const std::tuple<std::string, Arguments, std::string> cases[] = {
        {inputs.write("drawing.pdf", drawing.build()),
         {"--pages", "2"},
         "page 2 has drawings but no text"},
        {text, {"--regions", regions(2000, 3000)}, "the table regions hold no text"},
        {text, {"--regions", regions(800, 100)}, "the table regions hold no text"},
    };
    for (const auto& [input, arguments, warning] : cases) {
        const CommandResult result = convert(input, arguments);
        EXPECT_EQ(result.exitCode, 0) << warning;
        EXPECT_THAT(result.err, AllOf(HasSubstr(warning), Not(HasSubstr("scanned")))) << warning;
    }

    // A region that the file cuts short would keep its area switched off and take no text.
    const CommandResult cut = convert(text, {"--regions", regions(100, 800, 8)});
    EXPECT_EQ(cut.exitCode, 0);
    EXPECT_THAT(cut.err, HasSubstr("the setting file ends inside table region 1"));
    EXPECT_THAT(readWorkbook(output).sheets.at(0).values(), Contains(ElementsAre("Total 12.50")));
    // Cut inside the type of its record, the region is lost as well.
    const CommandResult cutType = convert(text, {"--regions", regions(100, 800, 182)});
    EXPECT_THAT(cutType.err, HasSubstr("the setting file ends inside a record"));
}

TEST_F(Command, WarnsOfPictureRegionsWhoseTextOrPageIsMissing) {
    const std::string input = inputs.write("text.pdf", onePagePdf(textAt(100, 700, "Total 12.50")));
    // Around the text on page 1, taking it, and anywhere on page 9.
    const std::string settings =
        inputs.write("regions", textOf(SettingBytes()
                                           .ints({3, 24, 1, 1600, 2400, 6000, 3200, 1})
                                           .ints({3, 24, 9, 0, 0, 20, 20, 1})));
    const std::string missingPage =
        "picture region 2 is for page 9, which the document does not have";
    const std::string textLeftOut = "picture region 1 on page 1 holds text";

    const CommandResult withPictures = convert(input, {"--regions", settings});
    EXPECT_EQ(withPictures.exitCode, 0);
    EXPECT_THAT(withPictures.err, AllOf(HasSubstr(missingPage), Not(HasSubstr(textLeftOut))));
    const CommandResult without = convert(input, {"--regions", settings, "--no-pictures"});
    EXPECT_EQ(without.exitCode, 0);
    EXPECT_THAT(without.err, AllOf(HasSubstr(missingPage), HasSubstr(textLeftOut),
                                   Not(HasSubstr("no text was found"))));
}

TEST_F(Command, WarnsOfAPictureRegionOffItsPage) {
    const std::string input = inputs.write("text.pdf", onePagePdf(textAt(100, 700, "Total 12.50")));
    // 1000 points to the right of an A4 page, and one on it.
    const std::string settings =
        inputs.write("regions", textOf(SettingBytes()
                                           .ints({3, 24, 1, 20000, 2400, 24000, 3200, 1})
                                           .ints({3, 24, 1, 1600, 2400, 6000, 3200, 1})));
    const CommandResult result = convert(input, {"--regions", settings});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_THAT(result.err, AllOf(HasSubstr("picture region 1 lies off page 1"),
                                  Not(HasSubstr("picture region 2"))));
}

// Without two column edges, which a column takes, a region keeps the page's columns, and with them
// its numbers.
TEST_F(Command, KeepsTheColumnsOfATableRegionWithoutColumnEdges) {
    std::string content;
    for (int row = 1; row <= 4; ++row)
        content += textAt(50, 800 - 20 * row, fmt::format("Boards {}", row)) +
                   textAt(300, 800 - 20 * row, fmt::format("{}.50", row));
    const std::string input = inputs.write("ledger.pdf", onePagePdf(content));
    for (const std::vector<int>& edges : {std::vector<int>{}, std::vector<int>{500}}) {
        const std::string settings = inputs.write("regions", tableRegionFile(20, 800, 0, edges));
        const CommandResult result = convert(input, {"--regions", settings});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        const XlsSheet sheet = readWorkbook(output).sheets.at(0);
        std::vector<double> numbers;
        for (const auto& [place, cell] : sheet.cells)
            if (cell.number) numbers.push_back(*cell.number);
        EXPECT_THAT(numbers, ElementsAre(1.5, 2.5, 3.5, 4.5)) << edges.size();
    }
}

// The example in the guide to the setting file, run as it stands, over ledgers of two pages whose
// frame starts half a point above the table's area, and whose heading's lower rule stands on the
// zone's edge: on a page 842 high, and on one of A4's true height, where the page's coordinates
// come out a little off whole points.
TEST_F(Command, DropsTheRepeatedHeadingAsTheSettingFileGuideSays) {
    const std::string guide = contentsOf(TABULON_SOURCE_DIR "/docs/setting-file.md");
    std::smatch example;
    ASSERT_TRUE(std::regex_search(guide, example, std::regex("```python\n([^`]*)```")));
    outputOf({"sh", "-c", "cd \"$0\" && " + std::string(kPython) + " -c \"$1\"", inputs.path(),
              example[1].str()});

    for (const double height : {842.0, 841.89}) {
        PdfBuilder pdf;
        for (int page = 1; page <= 2; ++page) {
            const auto y = [height](double below) { return height - below; };
            std::string content =
                fmt::format("40 {} 515 120.5 re S 40 {} m 555 {} l S\n", y(220), y(120), y(120));
            content += textAt(45, y(115), "Date") + textAt(205, y(115), "Item") +
                       textAt(405, y(115), "Amount");
            for (int row = 1; row <= 4; ++row) {
                const double at = y(120 + 20 * row);
                content += textAt(45, at, fmt::format("2026-0{}-1{}", page, row)) +
                           textAt(205, at, "Boards") + textAt(405, at, fmt::format("{}.50", row));
            }
            pdf.addPage(content, {.height = height});
        }
        const std::string input = inputs.write(fmt::format("ledger-{}.pdf", height), pdf.build());
        ASSERT_EQ(convert(input, {"--regions", inputs.file("regions.bin")}).exitCode, 0) << height;

        const XlsWorkbook book = readWorkbook(output);
        ASSERT_EQ(book.sheets.size(), 1U) << height;
        const auto rows = book.sheets[0].values();
        EXPECT_EQ(std::ranges::count(rows, std::vector<std::string>{"Date", "Item", "Amount"}), 1)
            << height;
        EXPECT_EQ(std::ranges::count_if(
                      rows, [](const auto& row) { return row[0].starts_with("2026-"); }),
                  8)
            << height;
    }
}

TEST_F(Command, LeavesNothingBehindWhenInterrupted) {
    PdfBuilder pdf;
    for (int page = 0; page < 3000; ++page)
        pdf.addPage("q 9 0 0 9 9 9 cm BI /W 1 /H 1 /CS /G /BPC 8 /F /AHx ID 80> EI Q");
    const std::string input = inputs.write("long.pdf", pdf.build());
    // The signal comes as soon as the first picture file shows that pages are being converted.
    const char* script = R"(
import os, signal, subprocess, sys
signal.signal(signal.SIGINT, signal.default_int_handler)
child = subprocess.Popen(sys.argv[2:], env={**os.environ, "TMPDIR": sys.argv[1]})
while not os.listdir(sys.argv[1]) and child.poll() is None: pass
child.send_signal(signal.SIGINT)
sys.exit(16 if child.wait() == -signal.SIGINT else 1))";
    expectRefusal(run({kPython, "-c", script, temporary.path(), CONVRUNNER, input, output}), input,
                  "interrupted");
}

// A run that is killed leaves only the files of the pictures whose sheet is not written yet: the
// temporary folder is watched as the pages of many pictures are converted. Each picture comes
// back on later pages, after its file has gone.
TEST_F(Command, RemovesEachPictureFileOnceItsSheetIsWritten) {
    constexpr int kPages = 120, kPictures = 40;
    PdfBuilder pdf;
    std::vector<std::string> images;
    for (int image = 0; image < kPictures; ++image)
        images.push_back(pdf.addStream(
            "/Subtype/Image/Width 1/Height 1/BitsPerComponent 8/ColorSpace/DeviceGray",
            std::string(1, static_cast<char>(image))));
    for (int page = 0; page < kPages; ++page)
        pdf.addPage(textAt(50, 800, fmt::format("Entry {}", page)) + "q 99 0 0 99 99 99 cm /I Do Q",
                    {.resources = "/XObject<</I " + images[page % kPictures] + ">>"});
    const std::string input = inputs.write("pictures.pdf", pdf.build());
    const char* script = R"(
import os, subprocess, sys
child = subprocess.Popen(sys.argv[2:])
most = 0
while child.poll() is None: most = max(most, len(os.listdir(sys.argv[1])))
print(most)
sys.exit(child.returncode))";
    const CommandResult result =
        run({kPython, "-c", script, temporary.path(), "env", "TMPDIR=" + temporary.path(),
             CONVRUNNER, input, output, "--sheet-per-page"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The page being read and the sheet before it, which is written when the page is added.
    EXPECT_LE(std::stoi(result.out), 2);

    const std::vector<XlsSheet> sheets = readWorkbook(output).sheets;
    ASSERT_EQ(sheets.size(), kPages);
    std::set<std::string> pictures;
    for (int page = 0; page < kPages; ++page) {
        ASSERT_EQ(sheets[page].shapes.size(), 1) << page;
        pictures.insert(sheets[page].shapes[0].imageMd5);
        EXPECT_EQ(sheets[page].shapes[0].imageMd5, sheets[page % kPictures].shapes[0].imageMd5);
    }
    EXPECT_EQ(pictures.size(), kPictures);
}

// The signal comes while the workbook is being written beside the earlier one: the command is
// stopped and signalled as soon as the file appears, and let go on once it has the signal. A large
// picture, which the workbook takes over as it is, makes the writing last.
TEST_F(Command, EndsAsTheWorkbookDoesWhenSignalledWhileWriting) {
    const std::string input = inputs.write("large.pdf", pageWithPicture(largeJpeg()));
    const char* script = R"py(
import os, signal, subprocess, sys
folder = sys.argv[1]
child = subprocess.Popen(sys.argv[2:])
def writing(): return any(name.startswith(".") for name in os.listdir(folder))
def state(): return open(f"/proc/{child.pid}/stat").read().rsplit(")", 1)[1].split()[0]
while child.poll() is None:
    if writing():
        os.kill(child.pid, signal.SIGSTOP)
        while state() != "T": pass
        if not writing(): sys.exit(99)
        os.kill(child.pid, signal.SIGTERM)
        os.kill(child.pid, signal.SIGCONT)
        code = child.wait()
        sys.exit(128 - code if code < 0 else code)
sys.exit(98))py";
    const CommandResult result = run({kPython, "-c", script, results.path(), "env",
                                      "TMPDIR=" + temporary.path(), CONVRUNNER, input, output});
    ASSERT_THAT(result.exitCode, Not(testing::AnyOf(98, 99))) << "the write was not caught";
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_THAT(readWorkbook(output).sheets.at(0).values(), Contains(ElementsAre("Entry 12.25")));
    EXPECT_THAT(results.list(), ElementsAre("out.xls"));
}

TEST_F(Command, SaysWhenItConvertsLessThanItWasAskedFor) {
    const CommandResult result = convert(kStatement, {"--pages", "2-99"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_THAT(
        result.err,
        HasSubstr("the document has 3 pages, so the pages asked for end at page 3, not 99"));
    EXPECT_EQ(readWorkbook(output).sheets.size(), 2U);
}

TEST_F(Command, FailsWhenItsHelpCannotBeShown) {
    for (const char* option : {"--help", "--version"}) {
        const CommandResult result =
            run({"bash", "-c", "exec \"$@\" >/dev/full", CONVRUNNER, CONVRUNNER, option});
        EXPECT_EQ(result.exitCode, 16) << option;
        EXPECT_THAT(result.err, HasSubstr("cannot write to the standard output: No space left"));
    }
}

TEST_F(Command, SpeaksInItsOwnWords) {
    const std::pair<Arguments, std::string> cases[] = {
        {{"--pages"}, "convrunner: --pages: expected a page such as 3 or a range such as 2-5"},
        {{"--regions"}, "convrunner: --regions: a file name is needed"},
        {{"--regions", inputs.file("none")},
         "cannot read the setting file " + inputs.file("none") + ": No such file"},
    };
    for (const auto& [more, message] : cases) {
        const CommandResult result = convert(kStatement, more);
        EXPECT_THAT(result.err, AllOf(HasSubstr(message), Not(HasSubstr("required")),
                                      Not(HasSubstr("error!"))));
        EXPECT_EQ(std::ranges::count(result.err, '\n'), 1) << result.err;
    }
}

// The workbook takes its pictures from files whose paths are UTF-16.
TEST_F(Command, KeepsThePicturesWhenTheTemporaryFolderIsNotNamedInUtf8) {
    const std::string folder = inputs.file("temporary-\xff");
    std::filesystem::create_directory(folder);
    const CommandResult result = run({"env", "TMPDIR=" + folder, CONVRUNNER, kStatement, output});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const XlsWorkbook book = readWorkbook(output);
    ASSERT_EQ(book.sheets.size(), 2U);
    EXPECT_EQ(book.sheets[0].shapes.at(0).kind, "png");
    EXPECT_EQ(book.sheets[1].shapes.at(0).kind, "emf");
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(Command, ExplainsItselfAndRefusesBadArguments) {
    EXPECT_THAT(outputOf({CONVRUNNER, "--help"}), HasSubstr("--password-file"));
    EXPECT_THAT(outputOf({CONVRUNNER, "--version"}), HasSubstr("Tabulon"));
    EXPECT_EQ(run({CONVRUNNER, kStatement}).exitCode, 255);
    for (const char* pages : {"0", "3-2", "2-", "two"})
        EXPECT_EQ(convert(kStatement, {"--pages", pages}).exitCode, 255) << pages;
    EXPECT_THAT(convert(kStatement, {"--pages", "3-2"}).err, HasSubstr("3-2 runs backwards"));

    const CommandResult unnamed = run({CONVRUNNER, kStatement, ""});
    EXPECT_EQ(unnamed.exitCode, 255);
    EXPECT_THAT(unnamed.err, HasSubstr("OUTPUT.xls: a file name is needed"));
}

}  // namespace
}  // namespace tabulon::test
