/*
 * Records SIGINT and SIGTERM in an atomic flag for polling, as a signal handler may do little
 * else.
 */
#include "app/CloseSignals.h"

#include <atomic>
#include <csignal>

namespace stonewall::app {
namespace {

std::atomic<bool> closeRequested{false};

void RequestClose(int) { closeRequested = true; }

}  // namespace

void CatchCloseSignals() {
  std::signal(SIGINT, RequestClose);
  std::signal(SIGTERM, RequestClose);
}

bool CloseSignalled() { return closeRequested; }

}  // namespace stonewall::app
