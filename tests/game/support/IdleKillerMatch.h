#pragma once

namespace stonewall {
class Level;
}

namespace stonewall::testing {

class GameHarness;

// A real match at `levelNumber` played through the game's own states, with the
// player as a killer that never moves: the bots hunt, run and build as in any
// match. Returns the level once its killers are free (matchmaking and the head
// start are over); nullptr if that never happens.
Level* StartIdleKillerMatch(GameHarness& game, int levelNumber);

// True while the match is still being played.
bool MatchGoesOn(const GameHarness& game);
// True while the match goes on and the next kill cannot end it: at least two
// survivor bots alive. Frames then are the steady frames of a match.
bool MatchSteady(const GameHarness& game, const Level& level);
// How many frames of 1/60 s follow `played` frames since the killers were set
// free before the survive countdown is a second from its end (none once it is).
int FramesBeforeCountdownEnds(const Level& level, int played);

}  // namespace stonewall::testing
