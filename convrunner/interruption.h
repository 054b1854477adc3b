// Stopping tidily on a signal: it is only noted, and the work unwinds at its next look.
#pragma once

namespace convrunner {

/// Starts noting SIGINT, SIGTERM and SIGHUP. They also end a read that is waiting for input.
void noteInterruptions();

/// Throws std::runtime_error once a signal has been noted.
void stopIfInterrupted();

/// Dies of the noted signal, if any, so that a calling shell or xargs stops too.
void passInterruptionOn();

}  // namespace convrunner
