#pragma once
#include <functional>
#include <string>

namespace engine {

// The browser build's frame loop: the page calls back once per display frame
// (requestAnimationFrame), so the game runs one frame per call instead of a loop
// of its own. After a frame in which the saved data changed, it is written back
// to the page's storage. `frame` returns false when the run is over; `finished`
// then runs once and the calls stop. Returns at once: the page drives the rest.
void RunBrowserFrames(std::function<bool()> frame, std::function<void()> finished, const std::string& dataDir);

// Writes the saved data back to the page's storage now (the page being hidden).
void PersistSavedData();

}  // namespace engine
