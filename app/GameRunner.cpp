#include "app/GameRunner.h"

#include "app/FramePacer.h"
#include "app/GameSession.h"

namespace stonewall::app {

int RunGame(const Options& options) {
  GameSession session(options);
  if (auto exitCode = session.Start()) return *exitCode;
  FramePacer pacer(options);
  while (session.RunFrame(pacer.NextStep())) session.ExcludeFromFrameTimes(pacer.WaitForNextFrame());
  return session.Finish();
}

}  // namespace stonewall::app
