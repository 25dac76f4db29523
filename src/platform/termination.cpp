// Termination signals and the heap's size.
#include <malloc.h>
#include <signal.h>

#include <csignal>

#include "platform/app.h"

namespace platform {

namespace {

// A signal handler only sets a flag, which the program polls through TerminationSignalled(), so no
// shutdown work runs inside the handler. The remaining functions measure and trim the C library's
// heap.
volatile std::sig_atomic_t signalled = 0;

void OnTermination(int) { signalled = 1; }

}  // namespace

void WatchTerminationSignals() {
  struct sigaction action {};
  action.sa_handler = OnTermination;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

bool TerminationSignalled() { return signalled != 0; }

int64_t MemoryInUse() {
  const struct mallinfo2 info = mallinfo2();
  // Blocks mapped on their own are not part of uordblks.
  return int64_t(info.uordblks) + int64_t(info.hblkhd);
}

void ReleaseFreeMemory() { malloc_trim(0); }

}  // namespace platform
