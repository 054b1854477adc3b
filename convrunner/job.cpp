// The command line.
#include "convrunner/job.h"

#include <fmt/core.h>
#include <CLI/CLI.hpp>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <system_error>

namespace convrunner {
namespace {

/// A switch that turns one bit of the option word away from its default.
struct Switch {
    const char* name;
    std::uint32_t bit;
    const char* help;
};

constexpr Switch kSwitches[] = {
    {"--sheet-per-page", gridcast::kSheetPerPage, "Start a new sheet for every page"},
    {"--align-by-kind", gridcast::kAlignByKind,
     "Align text left and numbers right, wherever they stand"},
    {"--no-pictures", gridcast::kOmitPictures, "Leave out images and drawings"},
    {"--no-join", gridcast::kJoinCells, "Keep each line of a table cell in a row of its own"},
    {"--paths-as-pictures", gridcast::kPathsAsPictures,
     "Draw all lines as pictures instead of reading them as borders"},
};

constexpr const char* kExitCodes =
    "Exit codes: 0 converted; 8 converted, but a page had more than 255 columns;\n"
    "16 failed; 255 bad arguments.";

std::optional<int> parsePageNumber(std::string_view text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    if (error != std::errc() || end != text.end() || number < 0) return std::nullopt;
    if (number == 0) throw CLI::ValidationError("--pages", "pages are counted from 1");
    return number;
}

PageRange parsePages(std::string_view text) {
    const std::size_t dash = text.find('-');
    const auto first = parsePageNumber(text.substr(0, dash));
    const auto last = dash == text.npos ? first : parsePageNumber(text.substr(dash + 1));
    if (!first || !last)
        throw CLI::ValidationError("--pages", "expected a page such as 3 or a range such as 2-5");
    if (*first > *last)
        throw CLI::ValidationError(
            "--pages",
            fmt::format("the range {} runs backwards; write {}-{}", text, *last, *first));
    return {*first, *last};
}

/// An option that takes a value takes one; a second would silently win over the first.
void refuseRepeats(const std::vector<CLI::Option*>& options) {
    for (const CLI::Option* option : options) {
        if (option->count() > 1)
            throw CLI::ValidationError(
                option->get_name(),
                fmt::format("is given {} times, but it takes one value", option->count()));
    }
}

constexpr const char* kNameNeeded = "a file name is needed";
constexpr const char* kPageNeeded = "expected a page such as 3 or a range such as 2-5";

const CLI::Validator kNamed([](const std::string& path) { return path.empty() ? kNameNeeded : ""; },
                            "");

/// The library's complaints, in the words of the command's other messages.
std::string inOurWords(const CLI::App& app, const CLI::Error& error) {
    const std::string said = error.what();
    const auto named = [&](std::string_view name) { return said.starts_with(name); };
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
        if (named("--pages:")) return fmt::format("--pages: {}", kPageNeeded);
        for (const char* option : {"--password-file", "--regions"})
            if (named(fmt::format("{}:", option)))
                return fmt::format("{}: {}", option, kNameNeeded);
    }
    if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
        for (const char* file : {"INPUT.pdf", "OUTPUT.xls"})
            if (named(fmt::format("{} is required", file)))
                return fmt::format("{}: {}", file, kNameNeeded);
    }
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr && !app.remaining().empty()) {
        const std::string first = app.remaining().front();
        if (first.starts_with('-') && first != "-")
            return fmt::format("{}: there is no such option", first);
        return fmt::format("{}: only one INPUT.pdf and one OUTPUT.xls are taken", first);
    }
    return said;
}

/// Help that cannot be shown, as on a full disk, is a failure.
ExitCode shown() {
    std::cout.flush();
    if (std::cout && std::fflush(stdout) == 0 && std::ferror(stdout) == 0)
        return ExitCode::Converted;
    const int cause = errno;
    std::cerr << fmt::format("convrunner: cannot write to the standard output: {}\n",
                             std::generic_category().message(cause));
    return ExitCode::Failed;
}

}  // namespace

std::variant<Job, ExitCode> parseCommandLine(int argc, const char* const* argv) {
    Job job;
    CLI::App app("Converts a PDF document into an .xls workbook.", "convrunner");
    app.footer(kExitCodes);
    app.failure_message([](const CLI::App* failed, const CLI::Error& error) {
        return fmt::format("convrunner: {}; see convrunner --help\n", inOurWords(*failed, error));
    });
    app.set_version_flag("--version", "convrunner (Tabulon) " TABULON_VERSION);
    app.add_option("INPUT.pdf", job.input, "The document")
        ->required()
        ->check(kNamed)
        ->type_name("");
    app.add_option("OUTPUT.xls", job.output, "The workbook to write")
        ->required()
        ->check(kNamed)
        ->type_name("");
    const std::vector<CLI::Option*> valued = {
        app.add_option_function<std::string>(
               "--pages", [&](const std::string& text) { job.pages = parsePages(text); },
               "Convert only this page or range")
            ->type_name("N|A-B"),
        app.add_option("--password-file", job.passwordFile,
                       "Take the password from the first line of FILE, or of the standard input")
            ->check(kNamed)
            ->type_name("FILE|-"),
        app.add_option("--regions", job.regionFile, "A setting file of table and picture regions")
            ->check(kNamed)
            ->type_name("FILE"),
    };
    for (CLI::Option* option : valued)
        option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    for (const Switch& option : kSwitches) {
        const auto turn = [&job, bit = option.bit] {
            job.options = (job.options & ~bit) | (~gridcast::kDefaultOptions & bit);
        };
        app.add_flag_callback(option.name, turn, option.help);
    }

    try {
        app.parse(argc, argv);
        refuseRepeats(valued);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? shown() : ExitCode::BadArguments;
    }
    return job;
}

}  // namespace convrunner
