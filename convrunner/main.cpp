// The command: one PDF document in, one workbook out.
#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "common/unicode.h"
#include "convrunner/heap.h"
#include "convrunner/installed_fonts.h"
#include "convrunner/interruption.h"
#include "convrunner/job.h"
#include "convrunner/password.h"

namespace convrunner {
namespace {

using gridcast::CPFXLConverter;
using gridcast::PFXLErr;

/// A refusal of what the command line names, which ends with the code of bad arguments.
struct BadArgument : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Writes as much as the standard error takes. A message that cannot be shown must not change
/// how the conversion ends.
void showMessage(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
    std::clearerr(stderr);
}

/// The temporary folder by another name, and its own.
struct FolderAlias {
    std::string alias;
    std::string name;
};

/// Pictures reach the workbook by paths in UTF-16, which the name of a temporary folder that is not
/// UTF-8 would not survive: such a folder is named through a descriptor of it instead.
std::optional<FolderAlias> nameTemporaryFolderInUtf8() {
    const char* folder = std::getenv("TMPDIR");
    if (folder == nullptr || tabulon::toUtf8(tabulon::toUtf16(folder)) == folder) return {};
    // One that cannot be opened is left for the conversion to tell of.
    const int descriptor = ::open(folder, O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return {};
    FolderAlias renamed{fmt::format("/proc/self/fd/{}", descriptor), folder};
    ::setenv("TMPDIR", renamed.alias.c_str(), 1);
    return renamed;
}

/// Made once, before the first temporary file.
const std::optional<FolderAlias>& temporaryFolderAlias() {
    static const std::optional<FolderAlias> alias = nameTemporaryFolderInUtf8();
    return alias;
}

void tell(const Job& job, std::string message) {
    if (const auto& temporary = temporaryFolderAlias()) {
        for (std::size_t at = 0; (at = message.find(temporary->alias, at)) != message.npos;
             at += temporary->name.size())
            message.replace(at, temporary->alias.size(), temporary->name);
    }
    showMessage(fmt::format("convrunner: {}: {}\n", job.input, message));
}

/// Counts pages on a terminal, and wipes the count when it is done.
class ProgressLine {
public:
    ProgressLine() = default;
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;
    ~ProgressLine() {
        if (shown_) showMessage("\r\033[K");
    }

    void show(int done, int total) {
        if (!onTerminal_) return;
        showMessage(fmt::format("\rpage {} of {}", done, total));
        shown_ = true;
    }

private:
    bool onTerminal_ = isatty(STDERR_FILENO) != 0;
    bool shown_ = false;
};

void require(const CPFXLConverter& converter, PFXLErr result) {
    if (result != PFXLErr::Ok) throw std::runtime_error(converter.PFXL_GetErrorText());
}

/// Gets past both kinds of lock: the password that opens a document, and copy protection. The
/// password file is read only for a lock, so that one kept empty for documents without any does
/// not fail them.
void unlock(CPFXLConverter& converter, gridcast::PWDTYPE lock, const Job& job) {
    std::optional<std::string> password;
    const auto readGiven = [&] {
        if (!password && !job.passwordFile.empty()) password = readPasswordFile(job.passwordFile);
    };

    if (lock == gridcast::PWDTYPE::User) {
        readGiven();
        if (!password) password = promptForPassword(fmt::format("Password for {}: ", job.input));
        if (!password) throw std::runtime_error("a password is needed; use --password-file");
        require(converter, converter.PFXL_SetPDFPassword(*password));
    }
    if (!converter.PFXL_IsCopyProtected() || converter.PFXL_IsOwnerPassword("")) return;
    readGiven();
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

bool isStandardInput(const std::string& path) {
    struct stat typed {
    }, named{};
    return ::fstat(STDIN_FILENO, &typed) == 0 && ::stat(path.c_str(), &named) == 0 &&
           typed.st_dev == named.st_dev && typed.st_ino == named.st_ino;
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
    if (job.passwordFile != "-") return;
    if (isStandardInput(job.output))
        throw std::runtime_error("the output is the same file as the standard input");
    if (isStandardInput(job.input))
        throw BadArgument("the document and the password cannot both come from the standard input");
}

/// A PDF named as the output is far more likely a slip, as in `convrunner *.pdf`, than a document
/// that its owner means to lose: whatever the reader would read as one is kept, and so is one with
/// a header that is too damaged to read.
void refusePdfAsOutput(const std::string& output) {
    std::error_code unknown;
    if (!std::filesystem::is_regular_file(output, unknown)) return;
    if (gridcast::ReadsAsPdf(output))
        throw BadArgument(fmt::format(
            "the output {} is a PDF document, which is not replaced; name a workbook", output));
}

/// As cp does, an earlier file that may not be written is not replaced, although its folder would
/// let it be. Root may write any file, but one that no one may write was protected on purpose.
void refuseWriteProtectedOutput(const std::string& output) {
    const auto refused = [](const std::string& path, int access) {
        return ::faccessat(AT_FDCWD, path.c_str(), access, AT_EACCESS) != 0 &&
               (errno == EACCES || errno == EROFS);
    };
    const auto cannotWrite = [&output](int cause) {
        return std::runtime_error(fmt::format("cannot write the workbook: {}: {}", output,
                                              std::generic_category().message(cause)));
    };
    if (refused(output, W_OK)) throw cannotWrite(errno);
    // A new or regular file is written beside the file that the path leads to, and then takes its
    // place, so that folder decides; anything else, such as a device, is written as it is.
    std::error_code unknown;
    const auto kind = std::filesystem::status(output, unknown).type();
    if (kind != std::filesystem::file_type::not_found &&
        kind != std::filesystem::file_type::regular)
        return;
    struct stat earlier {};
    constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
    if (kind == std::filesystem::file_type::regular && ::stat(output.c_str(), &earlier) == 0 &&
        (earlier.st_mode & kAnyWrite) == 0)
        throw std::runtime_error(
            fmt::format("cannot write the workbook: {}: it is write-protected", output));
    std::filesystem::path folder = std::filesystem::canonical(output, unknown);
    if (unknown) folder = output;
    folder = folder.parent_path();
    if (folder.empty()) folder = ".";
    struct stat place {};
    if (::stat(folder.c_str(), &place) == 0 && !S_ISDIR(place.st_mode)) throw cannotWrite(ENOTDIR);
    if (refused(folder.string(), W_OK | X_OK))
        throw std::runtime_error(
            fmt::format("cannot write the workbook: the folder {} does not let it be made: {}",
                        folder.string(), std::generic_category().message(errno)));
}

/// As cp does, a link that leads to nothing is not written through: the file that it names may lie
/// where its maker never meant a workbook to go. Nor is the link replaced.
void refuseLinkToNothing(const std::string& output) {
    struct stat link {
    }, target{};
    if (::lstat(output.c_str(), &link) != 0 || !S_ISLNK(link.st_mode) ||
        ::stat(output.c_str(), &target) == 0)
        return;
    const int cause = errno;
    std::error_code unknown;
    const std::filesystem::path leads = std::filesystem::read_symlink(output, unknown);
    if (cause == ENOENT && !unknown)
        throw std::runtime_error(
            fmt::format("cannot write the workbook: the link {} leads to {}, which does not exist",
                        output, leads.string()));
    throw std::runtime_error(fmt::format("cannot write the workbook: {}: {}", output,
                                         std::generic_category().message(cause)));
}

ExitCode convert(const Job& job) {
    refuseInputAsOutput(job);
    refuseLinkToNothing(job.output);
    refusePdfAsOutput(job.output);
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
    temporaryFolderAlias();
    preferHugePages();
    noteInterruptions();
    try {
        // A signal that comes during the final save is let pass: the workbook is then in place,
        // and the run has succeeded.
        return convert(job);
    } catch (const BadArgument& refusal) {
        tell(job, refusal.what());
        return ExitCode::BadArguments;
    } catch (const std::exception& failure) {
        tell(job, failure.what());
        passInterruptionOn();
        return ExitCode::Failed;
    }
}

}  // namespace

/// A standard stream that the caller closed must not lend its number to a file that the command
/// opens, or messages would be written into that file.
void keepStandardStreamsApart() {
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(stream, F_GETFD) != -1 || errno != EBADF) continue;
        const int placeholder = ::open("/dev/null", stream == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (placeholder != stream && placeholder >= 0) ::close(placeholder);
    }
    // A closed pipe is then a failed write, which does not end the command.
    std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace convrunner

int main(int argc, char** argv) {
    convrunner::keepStandardStreamsApart();
    const auto parsed = convrunner::parseCommandLine(argc, argv);
    const auto* job = std::get_if<convrunner::Job>(&parsed);
    return static_cast<int>(job ? convrunner::run(*job) : std::get<convrunner::ExitCode>(parsed));
}
