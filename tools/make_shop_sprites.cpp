// Draws the shop's pictures as white RGBA PNGs that the UI tints. Each is made
// at the size it is shown at on the 1080x1920 reference canvas, one pixel per
// canvas unit, because the UI stretches pictures whole and the corners must stay
// round. The apply button's looks differ in form, not colour, since the button
// keeps one tint: a raised pill (price), a flat pill (owned), an outline
// (worn) and a faded pill (too dear). The coin and the padlock are the menu
// screens' own (Sprites/Screens), so the shop's prices match the money display.
//
// Usage: make_shop_sprites OUTDIR

#include <string>

#include "OutputDir.h"
#include "SpriteDraw.h"

namespace {

using sprite::Shape;

// `shape` with its opacity scaled by `alpha(x, y)`.
Shape Shaded(Shape shape, std::function<double(double, double)> alpha) {
  return [shape = std::move(shape), alpha = std::move(alpha)](double x, double y) { return shape(x, y) * alpha(x, y); };
}

// `shape` moved by (dx, dy) pixels.
Shape Moved(Shape shape, double dx, double dy) {
  return [shape = std::move(shape), dx, dy](double x, double y) { return shape(x - dx, y - dy); };
}

// Opaque outside a rounded rectangle inset by `inset`, clear inside: laid over
// the preview's square-cornered view to round it off.
Shape RoundedWindow(double width, double height, double inset, double radius) {
  return sprite::Subtract([](double, double) { return 1.0; }, sprite::RoundedRect(width - 2 * inset, height - 2 * inset, radius));
}

// A rounded rectangle's outline, `thickness` wide, inside its edge.
Shape Outline(double width, double height, double radius, double thickness) {
  return sprite::Subtract(sprite::RoundedRect(width, height, radius),
                  sprite::RoundedRect(width - 2 * thickness, height - 2 * thickness, radius - thickness));
}

// A tab: rounded at the top, square at the bottom where it meets the panel.
Shape Tab(double width, double height, double radius) {
  return sprite::Union({sprite::RoundedRect(width, height, radius),
                        Moved(sprite::RoundedRect(width, height * 0.5, 0.0), 0.0, height * 0.25)});
}

// An arrow pointing left, for the back button.
Shape BackArrow(double size) {
  const double s = size / 96.0;
  return sprite::Union({sprite::Stroke(-26 * s, 0, 26 * s, 0, 8 * s), sprite::Stroke(-26 * s, 0, -4 * s, -22 * s, 8 * s),
                        sprite::Stroke(-26 * s, 0, -4 * s, 22 * s, 8 * s)});
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path out;
  if (auto failed = OpenOutputDir(argc, argv, out)) return *failed;

  // The apply button, 620x170, with a lip along its bottom that reads as depth.
  constexpr double kButtonW = 620, kButtonH = 170, kLip = 14;
  const double radius = (kButtonH - kLip) * 0.5;
  const Shape top = Moved(sprite::RoundedRect(kButtonW, kButtonH - kLip, radius), 0, -kLip * 0.5);
  const Shape lip = Moved(sprite::RoundedRect(kButtonW, kButtonH - kLip, radius), 0, kLip * 0.5);
  const Shape raised = sprite::Union({top, sprite::Faint(lip, 0.55)});
  const Shape flat = sprite::RoundedRect(kButtonW, kButtonH - kLip, radius);
  const Shape worn = sprite::Union({Outline(kButtonW, kButtonH - kLip, radius, 8), sprite::Faint(flat, 0.16)});
  const Shape faded = sprite::Union({sprite::Faint(top, 0.38), sprite::Faint(lip, 0.22)});
  // The shine over the upper part of the raised pill, fading downwards.
  const Shape gloss = Shaded(Moved(sprite::RoundedRect(kButtonW - 48, 58, 29), 0, -kLip * 0.5 - 36),
                             [](double, double y) { return std::clamp(0.55 - (y + 80) / 120.0, 0.0, 0.5); });

  struct Output {
    const char* name;
    int width, height;
    Shape shape;
  };
  const Output outputs[] = {
      {"ButtonPrice", 620, 170, raised},
      {"ButtonBought", 620, 170, Moved(flat, 0, -kLip * 0.5)},
      {"ButtonApplied", 620, 170, Moved(worn, 0, -kLip * 0.5)},
      {"ButtonTooDear", 620, 170, faded},
      {"ButtonGloss", 620, 170, gloss},
      // A cell of the grid and the panel behind it.
      {"Cell", 290, 380, sprite::RoundedRect(290, 380, 34)},
      {"CellInner", 254, 254, sprite::RoundedRect(254, 254, 24)},
      {"Panel", 1000, 440, sprite::RoundedRect(1000, 440, 44)},
      // Tabs: solid while open, an outline over a faint fill while closed.
      {"TabOpen", 470, 130, Tab(470, 130, 40)},
      {"TabClosed", 470, 130,
       sprite::Union({sprite::Faint(Tab(470, 130, 40), 0.28), sprite::Subtract(Tab(470, 130, 40), Moved(Tab(454, 122, 32), 0, 4))})},
      // The preview's window: rounds off its corners and rims it.
      {"PreviewWindow", 1000, 800, RoundedWindow(1000, 800, 0, 48)},
      {"PreviewRim", 1000, 800, Outline(1000, 800, 48, 10)},
      {"BackArrow", 96, 96, BackArrow(96)},
      {"Circle", 128, 128, sprite::Disc(62)},
  };
  for (const Output& output : outputs) {
    if (!sprite::WritePng(out / (std::string(output.name) + ".png"), sprite::Draw(output.width, output.height, output.shape))) {
      return 1;
    }
  }
  return 0;
}
