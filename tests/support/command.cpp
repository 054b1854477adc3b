// Running other programs from a test.
#include "tests/support/command.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <system_error>

#include "common/temporary_file.h"
#include "tests/support/scratch_folder.h"

namespace tabulon::test {

// Starts a program with its three standard streams bound to temporary files and collects the
// results once it has ended. Files rather than pipes mean that a child with much output cannot
// block on a reader that is still waiting for it. The command must hold at least the program's
// name. outputOf() builds on run() and turns an exit code other than 0 into an exception.
CommandResult run(const std::vector<std::string>& command, std::string_view input) {
    const TemporaryFile in(".in", asBytes(input));
    const TemporaryFile out(".out");
    const TemporaryFile err(".err");

    // The extra element stays null and ends the argument list.
    std::vector<char*> arguments(command.size() + 1);
    for (std::size_t i = 0; i < command.size(); ++i)
        arguments[i] = const_cast<char*>(command[i].c_str());

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in.path().c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.path().c_str(), O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.path().c_str(), O_WRONLY, 0);
    pid_t child = 0;
    const int error =
        posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns its error instead of setting errno.
    if (error != 0) throw std::system_error(error, std::generic_category(), command[0]);

    int status = 0;
    TEMP_FAILURE_RETRY(::waitpid(child, &status, 0));
    // A child killed by signal 9 gives 137.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
            contentsOf(out.path()), contentsOf(err.path())};
}

std::string outputOf(const std::vector<std::string>& command) {
    CommandResult result = run(command);
    if (result.exitCode != 0)
        throw std::runtime_error(fmt::format("{} ended with {}: {}{}", fmt::join(command, " "),
                                             result.exitCode, result.out, result.err));
    // A member of a local is not moved on return by itself.
    return std::move(result.out);
}

}  // namespace tabulon::test
