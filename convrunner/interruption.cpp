// Stopping tidily on a signal.
#include "convrunner/interruption.h"

#include <csignal>
#include <initializer_list>
#include <stdexcept>

namespace convrunner {
namespace {

volatile std::sig_atomic_t notedSignal = 0;

}  // namespace

void noteInterruptions() {
    struct sigaction note {};
    note.sa_handler = [](int number) { notedSignal = number; };
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        // A signal that the caller ignores, as nohup does, stays ignored.
        if (std::signal(number, SIG_IGN) != SIG_IGN) sigaction(number, &note, nullptr);
    }
    // A file size limit is then a failed write, which is reported and cleaned up like any other.
    std::signal(SIGXFSZ, SIG_IGN);
}

void stopIfInterrupted() {
    if (notedSignal != 0) throw std::runtime_error("interrupted");
}

void passInterruptionOn() {
    if (notedSignal == 0) return;
    std::signal(notedSignal, SIG_DFL);
    std::raise(notedSignal);
}

}  // namespace convrunner
