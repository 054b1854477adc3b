// The command as a user meets it: exit codes, messages and what it leaves on disk.
#include <gmock/gmock.h>

#include "tests/support/command.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/workbook_judge.h"

namespace tabulon::test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using Arguments = std::vector<std::string>;

const std::string kStatement = TABULON_SOURCE_DIR "/samples/statement.pdf";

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

    ScratchFolder inputs, results, temporary;
    std::string output = results.write("out.xls", "earlier");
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
        {output, {}, "same file"},
    };
    for (const auto& [input, arguments, cause] : cases)
        expectRefusal(convert(input, arguments), input, cause);

    const CommandResult full = run({CONVRUNNER, kStatement, "/dev/full"});
    expectRefusal(full, "/dev/full", "cannot write");
}

TEST_F(Command, OpensLockedDocumentsWithTheRightPassword) {
    EXPECT_EQ(convert(encrypted("secret", "y"), {"--password-file", "-"}, "secret\r\n").exitCode,
              0);
    EXPECT_EQ(
        convert(encrypted("", "n"), {"--password-file", inputs.write("owner", "boss")}).exitCode,
        0);
}

TEST_F(Command, WarnsOfWhatItCouldNotRead) {
    const CommandResult result = convert(inputs.write("broken.pdf", onePagePdf("/Missing Do")));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_THAT(result.err, AllOf(HasSubstr("page 1 read only in part"), HasSubstr("no text")));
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

TEST_F(Command, ExplainsItselfAndRefusesBadArguments) {
    EXPECT_THAT(outputOf({CONVRUNNER, "--help"}), HasSubstr("--password-file"));
    EXPECT_THAT(outputOf({CONVRUNNER, "--version"}), HasSubstr("Tabulon"));
    EXPECT_EQ(run({CONVRUNNER, kStatement}).exitCode, 255);
    for (const char* pages : {"0", "3-2", "2-", "two"})
        EXPECT_EQ(convert(kStatement, {"--pages", pages}).exitCode, 255) << pages;
}

}  // namespace
}  // namespace tabulon::test
