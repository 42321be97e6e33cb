// Draws the pictures of the opponents' badges as white RGBA PNGs that the UI
// tints: the plate behind the nickname and flag, a rounded rectangle made at the
// badge's own proportions (the UI stretches pictures whole), and the loading
// indicator's ring, which the badge fills in part and spins. Edges are supersampled.
//
// Usage: make_badge_sprites OUTDIR   (writes BadgePlate.png and LoadingRing.png)

#include "OutputDir.h"
#include "SpriteDraw.h"

int main(int argc, char** argv) {
  std::filesystem::path out;
  if (auto failed = OpenOutputDir(argc, argv, out)) return *failed;

  // The badge is 440x80 canvas units: one pixel per unit keeps the corners round.
  constexpr int kPlateWidth = 440;
  constexpr int kPlateHeight = 80;
  const auto plate = sprite::Draw(kPlateWidth, kPlateHeight, sprite::RoundedRect(kPlateWidth, kPlateHeight, 24.0));
  // A ring a fifth of its radius thick, a pixel clear of the edge.
  constexpr int kRingSize = 64;
  const auto ring = sprite::Draw(kRingSize, kRingSize, sprite::Ring(25.0, 31.0));

  const bool ok = sprite::WritePng(out / "BadgePlate.png", plate) && sprite::WritePng(out / "LoadingRing.png", ring);
  return ok ? 0 : 1;
}
