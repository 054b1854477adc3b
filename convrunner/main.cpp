// The command: one PDF document in, one workbook out.
#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "convrunner/heap.h"
#include "convrunner/installed_fonts.h"
#include "convrunner/interruption.h"
#include "convrunner/job.h"
#include "convrunner/password.h"

namespace convrunner {
namespace {

using gridcast::CPFXLConverter;
using gridcast::PFXLErr;

void tell(const Job& job, std::string_view message) {
    fmt::print(stderr, "convrunner: {}: {}\n", job.input, message);
}

/// Counts pages on a terminal, and wipes the count when it is done.
class ProgressLine {
public:
    ProgressLine() = default;
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;
    ~ProgressLine() {
        if (shown_) std::fputs("\r\033[K", stderr);
    }

    void show(int done, int total) {
        if (!onTerminal_) return;
        fmt::print(stderr, "\rpage {} of {}", done, total);
        shown_ = true;
    }

private:
    bool onTerminal_ = isatty(STDERR_FILENO) != 0;
    bool shown_ = false;
};

void require(const CPFXLConverter& converter, PFXLErr result) {
    if (result != PFXLErr::Ok) throw std::runtime_error(converter.PFXL_GetErrorText());
}

/// Gets past both kinds of lock: the password that opens a document, and copy protection.
void unlock(CPFXLConverter& converter, gridcast::PWDTYPE lock, const Job& job) {
    std::optional<std::string> password;
    if (!job.passwordFile.empty()) password = readPasswordFile(job.passwordFile);

    if (lock == gridcast::PWDTYPE::User) {
        if (!password) password = promptForPassword(fmt::format("Password for {}: ", job.input));
        if (!password) throw std::runtime_error("a password is needed; use --password-file");
        require(converter, converter.PFXL_SetPDFPassword(*password));
    }
    if (!converter.PFXL_IsCopyProtected() || converter.PFXL_IsOwnerPassword("")) return;
    if (!password) password = promptForPassword(fmt::format("Owner password for {}: ", job.input));
    if (!password || !converter.PFXL_IsOwnerPassword(*password))
        throw std::runtime_error("the document is copy-protected; its owner password is needed");
}

PFXLErr convertWithProgress(CPFXLConverter& converter, const Job& job) {
    ProgressLine progress;
    converter.PFXL_SetProgressCallback([&progress](int done, int total) {
        stopIfInterrupted();
        progress.show(done, total);
    });
    return converter.PFXL_ConvertToExcel(job.options, job.output, job.regionFile);
}

/// The workbook must not take the place of a file that the command reads.
void refuseInputAsOutput(const Job& job) {
    // "-" is the standard input.
    const std::string_view passwordFile =
        job.passwordFile == "-" ? std::string_view() : std::string_view(job.passwordFile);
    const std::pair<std::string_view, std::string_view> inputs[] = {
        {job.input, "the input"},
        {job.regionFile, "the setting file"},
        {passwordFile, "the password file"},
    };
    for (const auto& [path, what] : inputs) {
        std::error_code missing;
        if (!path.empty() && std::filesystem::equivalent(path, job.output, missing))
            throw std::runtime_error(fmt::format("the output is the same file as {}", what));
    }
}

/// As cp does, an earlier file that may not be written is not replaced, although its folder would
/// let it be.
void refuseWriteProtectedOutput(const std::string& output) {
    if (::faccessat(AT_FDCWD, output.c_str(), W_OK, AT_EACCESS) == 0 ||
        (errno != EACCES && errno != EROFS))
        return;
    throw std::runtime_error(fmt::format("cannot write the workbook: {}: {}", output,
                                         std::generic_category().message(errno)));
}

ExitCode convert(const Job& job) {
    refuseInputAsOutput(job);
    refuseWriteProtectedOutput(job.output);

    CPFXLConverter converter;
    gridcast::PWDTYPE lock{};
    require(converter, converter.PFXL_OpenPDFFile(job.input, lock, installedFonts()));
    unlock(converter, lock, job);
    if (job.pages)
        require(converter, converter.PFXL_SelectPages(gridcast::OPTMODE::Range, job.pages->first,
                                                      job.pages->last));

    const PFXLErr result = convertWithProgress(converter, job);
    if (result != PFXLErr::TooManyColumns) require(converter, result);
    for (const std::string& warning : converter.PFXL_GetWarnings())
        tell(job, "warning: " + warning);
    return result == PFXLErr::Ok ? ExitCode::Converted : ExitCode::TooManyColumns;
}

ExitCode run(const Job& job) {
    preferHugePages();
    noteInterruptions();
    try {
        // A signal that comes during the final save is let pass: the workbook is then in place,
        // and the run has succeeded.
        return convert(job);
    } catch (const std::exception& failure) {
        tell(job, failure.what());
        passInterruptionOn();
        return ExitCode::Failed;
    }
}

}  // namespace
}  // namespace convrunner

int main(int argc, char** argv) {
    const auto parsed = convrunner::parseCommandLine(argc, argv);
    const auto* job = std::get_if<convrunner::Job>(&parsed);
    return static_cast<int>(job ? convrunner::run(*job) : std::get<convrunner::ExitCode>(parsed));
}
