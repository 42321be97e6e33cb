#pragma once

namespace stonewall::app {

// SIGINT and SIGTERM ask the game to close at the next frame, as the window's
// close button does.
void CatchCloseSignals();
bool CloseSignalled();

}  // namespace stonewall::app
