// The command: one PDF document in, one workbook out.
#include <fmt/core.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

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

ExitCode convert(const Job& job) {
    std::error_code missing;
    if (std::filesystem::equivalent(job.input, job.output, missing))
        throw std::runtime_error("the output is the same file as the input");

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
        const ExitCode outcome = convert(job);
        // A signal that came during the final save finds the workbook whole, so it is kept; the
        // signal must still stop a calling shell or xargs.
        passInterruptionOn();
        return outcome;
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
