// Lays out the ten level scenes: walled arenas that grow from about 20x20 m to
// about 40x40 m, each with more clutter (crates, pillars, low walls, dividers with
// narrow passages) than the last; the light; the camera rig (a start-screen camera
// high behind the arena, a following camera, the switcher, the shaker and a slow
// swing of the start camera); and the spawn points of both sides, killers along the
// far wall and survivors along the near one, so survivors get a head start.
//
// Every layout is checked before it is written: obstacles either touch or leave a
// walkable gap, every spawn point stands clear, and a grid walk grown by the agent
// radius reaches every spawn point and leaves no walled-off pocket. The same input
// always gives the same bytes.
//
// Usage: make_levels OUTDIR   (writes OUTDIR/Level 1.json ... Level 10.json)

#include "OutputDir.h"
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

constexpr int kLevelCount = 10;
constexpr double kStartTimer = 3.0;  // the countdown beeps are made for three seconds
// The following camera shows the ground this far round the player in every
// direction, on any screen shape: a killer bot (4.3 units a second) comes into
// view at least two seconds before it can reach the player.
constexpr double kViewRadius = 8.8;
// Near a wall it slides towards the middle instead of showing the fields beyond:
// the picture ends at most this far past the walkable ground (the wall and a strip).
constexpr double kEdgeMargin = 2.0;
// ... keeping the player within this share of the picture's half-size round its
// middle, clear of the countdown at the top.
constexpr double kCharacterBox = 0.3;
// Per level, from 1 to 10: the survive countdown and the killer bots' speed (the
// template's 4.3 at most). Tuned with tools/winrates.py so that a new player wins
// most first matches and fewer as the levels go on.
constexpr double kSurviveTimes[kLevelCount] = {13, 15, 16, 22, 24.5, 27.5, 30, 33, 35, 36.5};
constexpr double kKillerSpeeds[kLevelCount] = {3.1, 3.6, 3.25, 3.2, 4.05, 4.05, 4.05, 4.15, 3.9, 3.85};

// Navigation is built for agents of this radius; the walk check grows obstacles by it
// plus a voxel of rounding.
constexpr double kAgentClearance = 0.65;
// Two obstacles that do not touch leave at least this much between them, so that no
// gap looks walkable without being so.
constexpr double kMinGap = 1.6;
// Clutter placed at random keeps this much from everything else.
constexpr double kScatterGap = 1.8;
constexpr double kSpawnClearance = 1.2;   // spawn point to the nearest obstacle
constexpr double kSpawnKeepOut = 2.5;     // scattered clutter to a spawn point
constexpr double kGridStep = 0.1;         // of the walk check
constexpr double kMaxPocketArea = 0.5;    // m² of open ground the walk may miss

constexpr double kBoundaryHeight = 1.5;
constexpr double kBoundaryThickness = 1.0;

// ---------------------------------------------------------------------------
// Numbers and JSON

double Round(double v) {
  const double r = std::round(v * 1000.0) / 1000.0;
  return r == 0.0 ? 0.0 : r;  // no "-0"
}

Json Num(double v) {
  const double r = Round(v);
  if (r == std::floor(r) && std::abs(r) < 1e9) return Json(static_cast<std::int64_t>(r));
  return Json(r);
}

Json Vec(std::initializer_list<double> values) {
  Json out = Json::array();
  for (double v : values) out.push_back(Num(v));
  return out;
}

// Short values stay on one line; longer objects and arrays open up, one entry a line.
void Pretty(const Json& value, int indent, std::string& out) {
  const std::string flat = value.dump();
  if (!value.is_structured() || value.empty() || flat.size() + indent <= 110) {
    out += flat;
    return;
  }
  const std::string pad(indent + 2, ' ');
  const bool object = value.is_object();
  out += object ? "{\n" : "[\n";
  std::size_t i = 0;
  for (auto it = value.begin(); it != value.end(); ++it, ++i) {
    out += pad;
    if (object) out += Json(it.key()).dump() + ": ";
    Pretty(it.value(), indent + 2, out);
    if (i + 1 < value.size()) out += ",";
    out += "\n";
  }
  out += std::string(indent, ' ') + (object ? "}" : "]");
}

// ---------------------------------------------------------------------------
// Deterministic numbers for scattered clutter (splitmix64: same on every platform).

class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double Range(double lo, double hi) { return lo + (hi - lo) * (static_cast<double>(Next() >> 11) / 9007199254740992.0); }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t state_;
};

// ---------------------------------------------------------------------------
// Geometry of footprints on the ground plane (x, z)

struct P2 {
  double x, z;
};

struct Footprint {
  P2 c;
  double hx, hz;  // half sizes
  double yaw;     // degrees, turning +z towards +x

  std::array<P2, 4> Corners() const {
    const double a = yaw * std::numbers::pi / 180.0;
    const double s = std::sin(a), k = std::cos(a);
    // Local x maps to (cos, -sin), local z to (sin, cos) for a turn about +y.
    auto at = [&](double lx, double lz) { return P2{c.x + lx * k + lz * s, c.z - lx * s + lz * k}; };
    return {at(-hx, -hz), at(hx, -hz), at(hx, hz), at(-hx, hz)};
  }
  // Distance from a point to the rectangle; 0 inside.
  double DistanceTo(P2 p) const {
    const double a = yaw * std::numbers::pi / 180.0;
    const double s = std::sin(a), k = std::cos(a);
    const double dx = p.x - c.x, dz = p.z - c.z;
    const double lx = dx * k - dz * s, lz = dx * s + dz * k;
    const double ox = std::max(std::abs(lx) - hx, 0.0), oz = std::max(std::abs(lz) - hz, 0.0);
    return std::hypot(ox, oz);
  }
};

double SegmentDistance(P2 p, P2 a, P2 b) {
  const double vx = b.x - a.x, vz = b.z - a.z;
  const double len2 = vx * vx + vz * vz;
  double t = len2 > 0 ? ((p.x - a.x) * vx + (p.z - a.z) * vz) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * vx), p.z - (a.z + t * vz));
}

// Separating axis test of two rectangles.
bool Overlap(const Footprint& a, const Footprint& b) {
  const auto ca = a.Corners(), cb = b.Corners();
  for (const auto* poly : {&ca, &cb}) {
    for (int i = 0; i < 4; ++i) {
      const P2 p = (*poly)[i], q = (*poly)[(i + 1) % 4];
      const double nx = -(q.z - p.z), nz = q.x - p.x;
      double minA = 1e18, maxA = -1e18, minB = 1e18, maxB = -1e18;
      for (const P2& v : ca) {
        const double d = v.x * nx + v.z * nz;
        minA = std::min(minA, d), maxA = std::max(maxA, d);
      }
      for (const P2& v : cb) {
        const double d = v.x * nx + v.z * nz;
        minB = std::min(minB, d), maxB = std::max(maxB, d);
      }
      if (maxA < minB - 1e-9 || maxB < minA - 1e-9) return false;
    }
  }
  return true;
}

double Gap(const Footprint& a, const Footprint& b) {
  if (Overlap(a, b)) return 0.0;
  const auto ca = a.Corners(), cb = b.Corners();
  double best = 1e18;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      best = std::min(best, SegmentDistance(ca[i], cb[j], cb[(j + 1) % 4]));
      best = std::min(best, SegmentDistance(cb[i], ca[j], ca[(j + 1) % 4]));
    }
  }
  return best;
}

// ---------------------------------------------------------------------------
// Looks

struct Colour {
  double r, g, b;
};

// Muted ground, brighter obstacles: read at a glance on a small screen.
struct Palette {
  Colour ground, outskirts, boundary, wall, lowWall, pillar, crate, crateDark, stalls[3];
  Colour sky;
};

const Palette kMeadow{
    {0.48, 0.64, 0.36}, {0.38, 0.52, 0.29}, {0.88, 0.84, 0.74}, {0.95, 0.90, 0.78}, {0.87, 0.52, 0.38},
    {0.50, 0.62, 0.85}, {0.93, 0.64, 0.30}, {0.78, 0.48, 0.24}, {{0.95, 0.47, 0.42}, {0.98, 0.80, 0.35}, {0.45, 0.72, 0.88}},
    {0.58, 0.78, 0.93}};
const Palette kDunes{
    {0.80, 0.69, 0.50}, {0.68, 0.57, 0.40}, {0.62, 0.45, 0.34}, {0.97, 0.95, 0.90}, {0.90, 0.42, 0.30},
    {0.28, 0.64, 0.70}, {0.88, 0.52, 0.28}, {0.72, 0.39, 0.22}, {{0.30, 0.62, 0.76}, {0.92, 0.36, 0.40}, {0.45, 0.70, 0.45}},
    {0.62, 0.80, 0.95}};
const Palette kSteppe{
    {0.60, 0.64, 0.38}, {0.49, 0.54, 0.31}, {0.84, 0.80, 0.72}, {0.97, 0.89, 0.66}, {0.80, 0.45, 0.58},
    {0.62, 0.50, 0.86}, {0.95, 0.60, 0.28}, {0.75, 0.45, 0.22}, {{0.98, 0.62, 0.35}, {0.55, 0.62, 0.92}, {0.95, 0.45, 0.45}},
    {0.60, 0.74, 0.90}};

Json ColourJson(const Colour& c) { return Vec({c.r, c.g, c.b, 1.0}); }

// ---------------------------------------------------------------------------
// The layout of one level

struct Box {
  std::string name;
  P2 c;
  double sx, sy, sz;
  double yaw = 0.0;
  double base = 0.0;     // height of its underside (a crate stacked on another)
  bool onTop = false;    // lies within the footprint of the box under it
  Colour colour;
  Footprint footprint() const { return {c, sx / 2, sz / 2, yaw}; }
};

struct Spawn {
  bool killer;
  P2 p;
  bool tagged;
};

struct Gate {
  double at, width;  // centre and width of an opening along a wall
};

class Layout {
 public:
  Layout(int number, double width, double depth, const Palette& palette)
      : number_(number), hw_(width / 2), hd_(depth / 2), palette_(palette), random_(0x5704E3A11ull * number) {}

  int number() const { return number_; }
  double halfWidth() const { return hw_; }
  double halfDepth() const { return hd_; }
  const Palette& palette() const { return palette_; }
  const std::vector<Box>& boundary() const { return boundary_; }
  const std::vector<Box>& boxes() const { return boxes_; }
  const std::vector<Spawn>& spawns() const { return spawns_; }

  void Bound() {
    const double t = kBoundaryThickness, h = kBoundaryHeight;
    const Colour& c = palette_.boundary;
    boundary_.push_back({"Wall North", {0, hd_ + t / 2}, 2 * hw_ + 2 * t, h, t, 0, 0, false, c});
    boundary_.push_back({"Wall South", {0, -hd_ - t / 2}, 2 * hw_ + 2 * t, h, t, 0, 0, false, c});
    boundary_.push_back({"Wall East", {hw_ + t / 2, 0}, t, h, 2 * hd_, 0, 0, false, c});
    boundary_.push_back({"Wall West", {-hw_ - t / 2, 0}, t, h, 2 * hd_, 0, 0, false, c});
  }

  // A wall along x at z, from x0 to x1, with openings.
  void WallX(double z, double x0, double x1, std::vector<Gate> gates, bool low = false) {
    Segments(x0, x1, gates, [&](double a, double b) {
      Add(low ? "Low Wall" : "Wall", {(a + b) / 2, z}, b - a, low ? 0.9 : 1.4, low ? 0.6 : 0.8, 0,
          low ? palette_.lowWall : palette_.wall);
    });
  }
  // A wall along z at x, from z0 to z1, with openings.
  void WallZ(double x, double z0, double z1, std::vector<Gate> gates, bool low = false) {
    Segments(z0, z1, gates, [&](double a, double b) {
      Add(low ? "Low Wall" : "Wall", {x, (a + b) / 2}, low ? 0.6 : 0.8, low ? 0.9 : 1.4, b - a, 0,
          low ? palette_.lowWall : palette_.wall);
    });
  }
  // A low wall of the given length through a point, turned by yaw.
  void LowWall(P2 c, double length, double yaw) { Add("Low Wall", c, length, 0.9, 0.6, yaw, palette_.lowWall); }
  // Two low walls meeting at a corner: one arm along x to x1, one along z to z1.
  void Corner(P2 c, double x1, double z1) {
    const double t = 0.6;
    const double sx = x1 > c.x ? 1 : -1, sz = z1 > c.z ? 1 : -1;
    Add("Low Wall", {(c.x - sx * t / 2 + x1) / 2, c.z}, std::abs(x1 - c.x) + t / 2, 0.9, t, 0, palette_.lowWall);
    Add("Low Wall", {c.x, (c.z + sz * t / 2 + z1) / 2}, t, 0.9, std::abs(z1 - c.z) - t / 2, 0, palette_.lowWall);
  }
  // A square room of walls around a point, inner side `inner`, one door per side
  // (offsets from the middle of each side: north, south, east, west).
  void Room(P2 c, double inner, std::array<double, 4> doors, double doorWidth = 2.0) {
    const double t = 0.8, r = inner / 2 + t / 2, e = inner / 2 + t;
    WallX(c.z + r, c.x - e, c.x + e, {{c.x + doors[0], doorWidth}});
    WallX(c.z - r, c.x - e, c.x + e, {{c.x + doors[1], doorWidth}});
    WallZ(c.x + r, c.z - inner / 2, c.z + inner / 2, {{c.z + doors[2], doorWidth}});
    WallZ(c.x - r, c.z - inner / 2, c.z + inner / 2, {{c.z + doors[3], doorWidth}});
  }
  void Pillar(P2 c, double side = 1.0, double height = 2.4) { Add("Pillar", c, side, height, side, 0, palette_.pillar); }
  void Crate(P2 c, double yaw = 0, double side = 1.2) { Add("Crate", c, side, side, side, yaw, CrateColour()); }
  // A big crate with a small one on it, turned a little against it.
  void CrateStack(P2 c, double yaw = 0) {
    Add("Crate", c, 1.4, 1.2, 1.4, yaw, palette_.crateDark);
    Box top{"Crate", c, 0.8, 0.8, 0.8, yaw + 25, 1.2, true, palette_.crate};
    Push(top);
  }
  // Two crates side by side along their local x.
  void CratePair(P2 c, double yaw = 0) {
    const double a = yaw * std::numbers::pi / 180.0;
    const double dx = 0.55 * std::cos(a), dz = -0.55 * std::sin(a);
    Add("Crate", {c.x - dx, c.z - dz}, 1.1, 1.1, 1.1, yaw, palette_.crate);
    Add("Crate", {c.x + dx, c.z + dz}, 1.1, 0.9, 1.1, yaw, palette_.crateDark);
  }
  // A market stall: a long low counter in one of the stall colours.
  void Stall(P2 c, double sx, double sz, int colour) { Add("Stall", c, sx, 1.0, sz, 0, palette_.stalls[colour % 3]); }

  void Killer(P2 p, bool tagged = false) { spawns_.push_back({true, p, tagged}); }
  void Survivor(P2 p, bool tagged = false) { spawns_.push_back({false, p, tagged}); }

  // Crates, crate pairs and stacks at random free places, clear of everything
  // (kScatterGap) and of every spawn point (kSpawnKeepOut).
  void Scatter(int count) {
    for (int placed = 0, tries = 0; placed < count; ++tries) {
      if (tries > 4000) throw std::runtime_error("cannot place clutter piece " + std::to_string(placed + 1));
      const P2 c{Round(random_.Range(-hw_ + 2.5, hw_ - 2.5)), Round(random_.Range(-hd_ + 2.5, hd_ - 2.5))};
      const double yaw = 15.0 * random_.Below(6);
      const int kind = random_.Below(3);
      const std::size_t before = boxes_.size();
      const int crates = crates_;
      if (kind == 0) Crate(c, yaw);
      if (kind == 1) CratePair(c, yaw);
      if (kind == 2) CrateStack(c, yaw);
      if (!Clear(before)) {
        boxes_.resize(before);
        crates_ = crates;
        continue;
      }
      ++placed;
    }
  }

  // Throws with what is wrong when the layout is not fit to play.
  void Check() const {
    std::vector<const Box*> all;
    for (const Box& b : boundary_) all.push_back(&b);
    for (const Box& b : boxes_) {
      if (!b.onTop) all.push_back(&b);
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
      for (std::size_t j = i + 1; j < all.size(); ++j) {
        const double g = Gap(all[i]->footprint(), all[j]->footprint());
        if (g > 0.02 && g < kMinGap) {
          throw std::runtime_error(Describe(*all[i]) + " and " + Describe(*all[j]) + " leave a gap of " +
                                   std::to_string(g) + " m");
        }
      }
    }
    int killers = 0, survivors = 0, taggedKillers = 0, taggedSurvivors = 0;
    for (std::size_t i = 0; i < spawns_.size(); ++i) {
      const Spawn& s = spawns_[i];
      (s.killer ? killers : survivors)++;
      if (s.tagged) (s.killer ? taggedKillers : taggedSurvivors)++;
      if (std::abs(s.p.x) > hw_ - 1.5 || std::abs(s.p.z) > hd_ - 1.5) throw std::runtime_error(SpawnName(i) + " is too near the edge");
      for (const Box* b : all) {
        if (b->footprint().DistanceTo(s.p) < kSpawnClearance) throw std::runtime_error(SpawnName(i) + " is too near " + Describe(*b));
      }
      for (std::size_t j = i + 1; j < spawns_.size(); ++j) {
        if (std::hypot(s.p.x - spawns_[j].p.x, s.p.z - spawns_[j].p.z) < 1.5) throw std::runtime_error(SpawnName(i) + " crowds " + SpawnName(j));
      }
    }
    if (killers < 1 || killers > 3 || survivors < 3 || survivors > 8) throw std::runtime_error("wrong number of spawn points");
    if (taggedKillers < 1 || taggedSurvivors < 1) throw std::runtime_error("a side has no player spawn point");
    CheckWalk(all);
  }

  std::string SpawnName(std::size_t index) const {
    int n = 0;
    for (std::size_t i = 0; i <= index; ++i) n += spawns_[i].killer == spawns_[index].killer;
    return std::string(spawns_[index].killer ? "KillerSpawner " : "SurvivorSpawner ") + std::to_string(n);
  }

 private:
  template <typename F>
  static void Segments(double from, double to, std::vector<Gate> gates, F emit) {
    std::sort(gates.begin(), gates.end(), [](const Gate& a, const Gate& b) { return a.at < b.at; });
    double cursor = from;
    for (const Gate& g : gates) {
      const double a = g.at - g.width / 2;
      if (a - cursor > 0.2) emit(cursor, a);
      cursor = g.at + g.width / 2;
    }
    if (to - cursor > 0.2) emit(cursor, to);
  }

  Colour CrateColour() { return (crates_++ % 2) ? palette_.crateDark : palette_.crate; }

  void Add(const std::string& kind, P2 c, double sx, double sy, double sz, double yaw, Colour colour) {
    Push({kind, {Round(c.x), Round(c.z)}, sx, sy, sz, yaw, 0.0, false, colour});
  }
  void Push(Box box) { boxes_.push_back(std::move(box)); }

  // Whether the boxes from `first` on keep clear of all before them and of the spawn points.
  bool Clear(std::size_t first) const {
    for (std::size_t i = first; i < boxes_.size(); ++i) {
      if (boxes_[i].onTop) continue;
      const Footprint f = boxes_[i].footprint();
      for (const Box& b : boundary_) {
        if (Gap(f, b.footprint()) < kScatterGap) return false;
      }
      for (std::size_t j = 0; j < first; ++j) {
        if (!boxes_[j].onTop && Gap(f, boxes_[j].footprint()) < kScatterGap) return false;
      }
      for (const Spawn& s : spawns_) {
        if (f.DistanceTo(s.p) < kSpawnKeepOut) return false;
      }
    }
    return true;
  }

  static std::string Describe(const Box& b) {
    return b.name + " at (" + std::to_string(b.c.x) + ", " + std::to_string(b.c.z) + ")";
  }

  // Walks a grid over the arena with every obstacle grown by the agent clearance:
  // every spawn point must be reached from the first, and no open ground left out.
  void CheckWalk(const std::vector<const Box*>& all) const {
    const int nx = static_cast<int>(std::round(2 * hw_ / kGridStep));
    const int nz = static_cast<int>(std::round(2 * hd_ / kGridStep));
    auto cell = [&](int i, int k) { return P2{-hw_ + (i + 0.5) * kGridStep, -hd_ + (k + 0.5) * kGridStep}; };
    std::vector<std::uint8_t> open(static_cast<std::size_t>(nx) * nz, 1);
    for (const Box* b : all) {
      const Footprint f = b->footprint();
      const double reach = std::max(f.hx, f.hz) * 1.5 + kAgentClearance + kGridStep;
      const int i0 = std::max(0, static_cast<int>((f.c.x - reach + hw_) / kGridStep));
      const int i1 = std::min(nx - 1, static_cast<int>((f.c.x + reach + hw_) / kGridStep));
      const int k0 = std::max(0, static_cast<int>((f.c.z - reach + hd_) / kGridStep));
      const int k1 = std::min(nz - 1, static_cast<int>((f.c.z + reach + hd_) / kGridStep));
      for (int k = k0; k <= k1; ++k) {
        for (int i = i0; i <= i1; ++i) {
          if (f.DistanceTo(cell(i, k)) < kAgentClearance) open[static_cast<std::size_t>(k) * nx + i] = 0;
        }
      }
    }
    auto index = [&](P2 p) {
      const int i = std::clamp(static_cast<int>((p.x + hw_) / kGridStep), 0, nx - 1);
      const int k = std::clamp(static_cast<int>((p.z + hd_) / kGridStep), 0, nz - 1);
      return static_cast<std::size_t>(k) * nx + i;
    };
    std::vector<std::uint8_t> seen(open.size(), 0);
    std::vector<std::size_t> stack{index(spawns_.front().p)};
    seen[stack.back()] = 1;
    while (!stack.empty()) {
      const std::size_t at = stack.back();
      stack.pop_back();
      const int i = static_cast<int>(at % nx), k = static_cast<int>(at / nx);
      const int di[] = {1, -1, 0, 0}, dk[] = {0, 0, 1, -1};
      for (int d = 0; d < 4; ++d) {
        const int a = i + di[d], c = k + dk[d];
        if (a < 0 || c < 0 || a >= nx || c >= nz) continue;
        const std::size_t next = static_cast<std::size_t>(c) * nx + a;
        if (open[next] && !seen[next]) {
          seen[next] = 1;
          stack.push_back(next);
        }
      }
    }
    for (std::size_t s = 0; s < spawns_.size(); ++s) {
      if (!seen[index(spawns_[s].p)]) throw std::runtime_error(SpawnName(s) + " cannot be walked to from " + SpawnName(0));
    }
    std::size_t missed = 0;
    P2 example{0, 0};
    for (std::size_t c = 0; c < open.size(); ++c) {
      if (open[c] && !seen[c]) {
        if (missed++ == 0) example = cell(static_cast<int>(c % nx), static_cast<int>(c / nx));
      }
    }
    if (missed * kGridStep * kGridStep > kMaxPocketArea) {
      throw std::runtime_error("open ground cut off from the rest, e.g. at (" + std::to_string(example.x) + ", " +
                               std::to_string(example.z) + ")");
    }
  }

  int number_;
  double hw_, hd_;
  Palette palette_;
  Random random_;
  int crates_ = 0;
  std::vector<Box> boundary_;
  std::vector<Box> boxes_;
  std::vector<Spawn> spawns_;
};

// ---------------------------------------------------------------------------
// The ten arenas. x runs across the screen, z away from the start camera; the
// killers wait along the far (+z) wall. The first spawn point tagged for the player
// on each side is the central one; further tagged ones come after it in the scene.

Layout Level1() {
  Layout l(1, 20, 22, kMeadow);
  l.Bound();
  l.Killer({0, 8.5}, true);
  l.Survivor({0, -8.5}, true);
  l.Survivor({-6, -7.5});
  l.Survivor({6, -7.5});
  l.LowWall({0, 0}, 7, 0);
  for (P2 p : {P2{-5.5, 3.5}, P2{5.5, 3.5}, P2{-5.5, -3.5}, P2{5.5, -3.5}}) l.Pillar(p);
  l.CrateStack({-7, 7.5});
  l.CratePair({7.5, 7.5}, 90);
  l.Scatter(2);
  return l;
}

Layout Level2() {
  Layout l(2, 22, 24, kMeadow);
  l.Bound();
  l.Killer({0, 9.5}, true);
  l.Survivor({0, -9.5}, true);
  l.Survivor({-7, -9});
  l.Survivor({7, -9});
  l.Survivor({-8, -3.5});
  // One wall across the arena; the middle opening is the narrow one.
  l.WallX(2, -11, 11, {{-7, 2.4}, {0, 2.0}, {7, 2.4}});
  l.Pillar({-4, -4});
  l.Pillar({4, -4});
  l.CrateStack({-7, 7});
  l.CrateStack({7, 7}, 30);
  l.Scatter(3);
  return l;
}

Layout Level3() {
  Layout l(3, 24, 26, kMeadow);
  l.Bound();
  // The killer side opens here: a second killer makes the hunt a team, so a killer
  // player can also win by catching everybody.
  l.Killer({0, 10.5}, true);
  l.Killer({-4, 10.5});
  l.Survivor({-8, -10.5});
  l.Survivor({0, -10.5}, true);
  l.Survivor({8, -10.5}, true);
  l.Survivor({-4, -7.5});
  for (P2 p : {P2{-4, 4}, P2{4, 4}, P2{-4, -4}, P2{4, -4}}) l.Pillar(p, 1.2, 2.6);
  l.CrateStack({0, 0}, 45);
  l.Corner({-9, 6}, -6.5, 9);
  l.Corner({9, 6}, 6.5, 9);
  l.Corner({-9, -5}, -6.5, -7.5);
  l.Corner({9, -5}, 6.5, -7.5);
  l.Scatter(4);
  return l;
}

Layout Level4() {
  Layout l(4, 26, 28, kDunes);
  l.Bound();
  l.Killer({-6, 11.5}, true);
  l.Killer({6, 11.5});
  l.Survivor({0, -11.5}, true);
  l.Survivor({-8, -11});
  l.Survivor({8, -11});
  l.Survivor({-4, -7.5});
  l.Survivor({5, -7.5});
  // Two walls across with staggered openings: the way zigzags.
  l.WallX(4.5, -13, 13, {{-7, 3.0}, {4, 3.0}});
  l.WallX(-2.5, -13, 13, {{-9, 3.0}, {-1, 3.0}, {8, 3.0}});
  l.Pillar({-10, 1});
  l.Pillar({1, 1});
  l.Pillar({10, 1});
  l.Scatter(9);
  return l;
}

Layout Level5() {
  Layout l(5, 28, 30, kDunes);
  l.Bound();
  l.Killer({0, 12.5}, true);
  l.Killer({-9, 12}, true);
  l.Survivor({0, -12.5}, true);
  l.Survivor({-8, -12});
  l.Survivor({8, -12});
  l.Survivor({-11, -6});
  l.Survivor({11, -6});
  // A walled courtyard in the middle, a door on each side.
  l.Room({0, 0}, 8, {0, 0, 0, 0});
  l.CrateStack({0, 0}, 15);
  for (P2 p : {P2{-9, 6}, P2{9, 6}, P2{-9, -3}, P2{9, -3}}) l.Pillar(p);
  l.Scatter(6);
  return l;
}

Layout Level6() {
  Layout l(6, 30, 32, kDunes);
  l.Bound();
  l.Killer({0, 13.5}, true);
  l.Killer({10, 13});
  l.Survivor({0, -13.5}, true);
  l.Survivor({-6, -13});
  l.Survivor({6, -13});
  l.Survivor({-11.5, -10});
  l.Survivor({11.5, -10});
  l.Survivor({-12.5, -1});
  // A colonnade: rows of pillars across the middle.
  for (double z : {-4.0, 0.0, 4.0}) {
    for (double x : {-9.0, -4.5, 0.0, 4.5, 9.0}) l.Pillar({x, z});
  }
  l.LowWall({-10.5, 9}, 4, 45);
  l.LowWall({10.5, 9}, 4, -45);
  l.LowWall({-5, -8.5}, 4, -45);
  l.LowWall({5, -8.5}, 4, 45);
  l.Scatter(6);
  return l;
}

Layout Level7() {
  Layout l(7, 32, 34, kSteppe);
  l.Bound();
  l.Killer({0, 14.5}, true);
  l.Killer({-10, 14});
  l.Survivor({-10, -14});
  l.Survivor({0, -14.5}, true);
  l.Survivor({10, -14}, true);
  l.Survivor({-12, -3});
  l.Survivor({12, 2});
  l.Survivor({5, -13.5});
  // Three lanes between two long walls, crossed by openings.
  l.WallZ(-5.5, -9, 9, {{-4, 2.6}, {4, 2.6}});
  l.WallZ(5.5, -9, 9, {{-3, 2.6}, {5, 2.6}});
  l.Pillar({0, 4});
  l.Pillar({0, -4});
  l.Pillar({-11, 9});
  l.Pillar({11, -9});
  l.CrateStack({-11, -9}, 30);
  l.CrateStack({11, 9}, 60);
  l.Scatter(12);
  return l;
}

Layout Level8() {
  Layout l(8, 35, 38, kSteppe);
  l.Bound();
  l.Killer({0, 16}, true);
  l.Killer({-11, 15.5}, true);
  l.Killer({11, 15.5});
  l.Survivor({0, -16}, true);
  l.Survivor({-6, -16});
  l.Survivor({6, -16});
  l.Survivor({-12, -14});
  l.Survivor({12, -14});
  l.Survivor({-14.5, -8});
  l.Survivor({14.5, -8});
  // A walled ring round the middle, its doors offset from one another.
  l.WallX(6.4, -7.4, 7.4, {{-3, 2.0}});
  l.WallX(-6.4, -7.4, 7.4, {{3, 2.0}});
  l.WallZ(-7, -6, 6, {{2, 2.0}});
  l.WallZ(7, -6, 6, {{-2, 2.0}});
  for (P2 p : {P2{-3, 2.5}, P2{3, 2.5}, P2{-3, -2.5}, P2{3, -2.5}}) l.Pillar(p);
  l.WallZ(-12.5, -3, 3, {}, true);
  l.WallZ(12.5, -3, 3, {}, true);
  l.Scatter(12);
  return l;
}

Layout Level9() {
  Layout l(9, 38, 40, kMeadow);
  l.Bound();
  l.Killer({0, 17}, true);
  l.Killer({-12, 16.5});
  l.Killer({12, 16.5});
  l.Survivor({0, -17}, true);
  l.Survivor({-7, -17});
  l.Survivor({7, -17});
  l.Survivor({-14, -15});
  l.Survivor({14, -15});
  l.Survivor({-16, -3});
  l.Survivor({16, 1});
  // A market: rows of stalls with narrow alleys between them.
  int colour = 0;
  for (double z : {-6.0, -1.0, 4.0}) {
    for (double x : {-10.0, -5.0, 0.0, 5.0, 10.0}) l.Stall({x, z}, 3, 2, colour++);
  }
  for (P2 p : {P2{-14, 9}, P2{14, 9}, P2{-14, -10}, P2{14, -10}}) l.Pillar(p, 1.2, 2.6);
  l.Scatter(10);
  return l;
}

Layout Level10() {
  Layout l(10, 40, 44, kDunes);
  l.Bound();
  l.Killer({-12, 19});
  l.Killer({0, 19.5}, true);
  l.Killer({12, 19}, true);
  l.Survivor({0, -19.5}, true);
  l.Survivor({-14, -19}, true);
  l.Survivor({14, -19});
  l.Survivor({-7, -19});
  l.Survivor({7, -19});
  l.Survivor({-17, -6});
  l.Survivor({17, -6});
  l.Survivor({-4, -15});
  // A keep in the middle and walls across both wings, each with a narrow opening.
  l.Room({0, 0}, 10, {3, -3, -3, 3});
  l.WallX(11, -20, -6, {{-13, 2.0}});
  l.WallX(11, 6, 20, {{13, 2.0}});
  l.WallX(-11, -20, -6, {{-10, 2.0}});
  l.WallX(-11, 6, 20, {{10, 2.0}});
  for (P2 p : {P2{-9, 5}, P2{9, 5}, P2{-9, -5}, P2{9, -5}}) l.Pillar(p, 1.2, 2.6);
  l.CrateStack({0, 0});
  l.Scatter(12);
  return l;
}

// ---------------------------------------------------------------------------
// Writing a scene

Json Component(const std::string& type, Json fields) { return Json{{"type", type}, {"fields", std::move(fields)}}; }

Json Transform(P2 p, double y, double pitch, double yaw) {
  Json t{{"position", Vec({p.x, y, p.z})}};
  if (pitch != 0 || yaw != 0) t["rotation"] = Vec({pitch, yaw, 0});
  return t;
}

Json BoxObject(const Box& b, const std::string& name, const std::string& layer, int navKind) {
  const Json size = Vec({b.sx, b.sy, b.sz});
  return Json{{"name", name},
              {"layer", layer},
              {"transform", Transform(b.c, b.base + b.sy / 2, 0, b.yaw)},
              {"components",
               Json::array({Component("MeshRenderer", {{"mesh", 0}, {"size", size}, {"material", {{"color", ColourJson(b.colour)}}}}),
                            Component("BoxCollider", {{"size", size}}),
                            Component("NavMeshSource", {{"kind", navKind}, {"size", size}})})}};
}

// Start-screen camera: high behind the arena, looking down steeply, far enough back
// that the whole width (walls included) fits the narrow portrait picture.
struct StartView {
  static constexpr double kPitch = 62.0;
  static constexpr double kFieldOfView = 50.0;
  static constexpr double kAspect = 540.0 / 960.0;
  double distance;
  P2 target;
};

StartView FrameArena(const Layout& l) {
  const double pitch = StartView::kPitch * std::numbers::pi / 180.0;
  const double halfWide = std::atan(std::tan(StartView::kFieldOfView * std::numbers::pi / 360.0) * StartView::kAspect);
  const double halfWidth = l.halfWidth() + kBoundaryThickness + 0.5;
  // The near edge is the closest and so the widest on screen.
  const double nearEdge = l.halfDepth() + kBoundaryThickness;
  const double distance = halfWidth / std::tan(halfWide) + nearEdge * std::cos(pitch);
  return {distance, {0, 0}};
}

P2 CameraPosition(const StartView& view) {
  const double pitch = StartView::kPitch * std::numbers::pi / 180.0;
  return {view.target.x, view.target.z - view.distance * std::cos(pitch)};
}

Json Scene(const Layout& l) {
  const int n = l.number();
  const Palette& pal = l.palette();
  Json objects = Json::array();

  objects.push_back({{"name", "LevelBootstrap"},
                     {"components", Json::array({Component("LevelBootstrap", {{"_startTimer", Num(kStartTimer)},
                                                                                {"_levelTimer", Num(kSurviveTimes[n - 1])},
                                                                                {"_killerBotSpeed", Num(kKillerSpeeds[n - 1])},
                                                                                {"_cameraSwitcher", "Cameras"},
                                                                                {"_cameraShaker", "Cameras"},
                                                                                {"_killerTargetUpdater", "KillerTargetUpdater"},
                                                                                {"_indicatorService", "Indicators"}})})}});
  objects.push_back({{"name", "KillerTargetUpdater"}, {"components", Json::array({Component("KillerTargetUpdater", Json::object())})}});
  objects.push_back({{"template", "Prefabs/UI/IndicatorCanvas"}, {"name", "Indicators"}});

  const StartView view = FrameArena(l);
  const P2 startAt = CameraPosition(view);
  const double startHeight = view.distance * std::sin(StartView::kPitch * std::numbers::pi / 180.0);
  objects.push_back({{"name", "Main Camera"},
                     {"tag", "MainCamera"},
                     {"transform", Transform(startAt, startHeight, StartView::kPitch, 0)},
                     {"components",
                      Json::array({Component("Camera", {{"fieldOfView", Num(StartView::kFieldOfView)},
                                                        {"nearClipPlane", Num(0.3)},
                                                        {"farClipPlane", 400},
                                                        {"backgroundColor", Vec({pal.sky.r, pal.sky.g, pal.sky.b, 1})}}),
                                   Component("CameraBrain", {{"defaultBlendTime", Num(1.2)}, {"defaultBlendEase", 3}})})}});
  objects.push_back(
      {{"name", "Start VCam"},
       {"transform", Transform(startAt, startHeight, StartView::kPitch, 0)},
       {"components",
        Json::array({Component("VirtualCamera", {{"priority", 10}, {"fieldOfView", Num(StartView::kFieldOfView)}, {"follow", "Arena Centre"}}),
                     Component("CameraFramingTransposer", {{"cameraDistance", Num(view.distance)}}),
                     Component("CameraSwing", {{"_vcam", "Start VCam"}, {"_speed", Num(0.4)}, {"_amplitude", Num(1.5)}})})}});
  // The match camera: the player and the ground round it, looking down steeply
  // enough that walls hide little behind them.
  objects.push_back(
      {{"name", "Follow VCam"},
       {"transform", Transform(startAt, startHeight, 58, 0)},
       {"components",
        Json::array({Component("VirtualCamera", {{"priority", 0}, {"fieldOfView", 42}}),
                     Component("CameraFramingTransposer", {{"cameraDistance", 17}, {"damping", Num(0.15)}}),
                     Component("ThreatFraming", {{"_vcam", "Follow VCam"},
                                                   {"_viewRadius", Num(kViewRadius)},
                                                   {"_safeMargin", Num(0.12)},
                                                   {"_arenaMin", Vec({-l.halfWidth(), -l.halfDepth()})},
                                                   {"_arenaMax", Vec({l.halfWidth(), l.halfDepth()})},
                                                   {"_edgeMargin", Num(kEdgeMargin)},
                                                   {"_characterBox", Num(kCharacterBox)}}),
                     Component("CameraNoise", {{"amplitudeGain", 0},
                                               {"positionAmplitude", Vec({0.35, 0.35, 0.2})},
                                               {"rotationAmplitude", Vec({1.2, 1.2, 0})},
                                               {"frequency", 12},
                                               {"seed", n}})})}});
  objects.push_back({{"name", "Cameras"},
                     {"components", Json::array({Component("CameraSwitcher",
                                                           {{"CameraTypeBinds", Json::array({{{"Type", 0}, {"VCam", "Start VCam"}},
                                                                                             {{"Type", 1}, {"VCam", "Follow VCam"}}})}}),
                                                 Component("CameraShaker", {{"_duration", Num(0.2)}, {"_intensity", 1}, {"_vcam", "Follow VCam"}, {"_breakIntensity", Num(1.6)}, {"_killIntensity", Num(2.4)}, {"_killDuration", Num(0.32)}})})}});
  objects.push_back({{"name", "Arena Centre"}, {"transform", Transform(view.target, 0, 0, 0)}});

  // Late-afternoon sun from behind the camera's left, warm, with a cool fill.
  objects.push_back({{"name", "Sun"},
                     {"transform", {{"rotation", Vec({52, 35, 0})}}},
                     {"components", Json::array({Component("DirectionalLight", {{"color", Vec({1.0, 0.94, 0.82, 1})},
                                                                                {"intensity", Num(0.8)},
                                                                                {"ambientColor", Vec({0.42, 0.44, 0.52, 1})}})})}});

  Json arena = Json::array();
  const double groundW = 2 * l.halfWidth() + 2 * kBoundaryThickness, groundD = 2 * l.halfDepth() + 2 * kBoundaryThickness;
  const Json groundSize = Vec({groundW, 1, groundD});
  arena.push_back({{"name", "Ground"},
                   {"layer", "Ground"},
                   {"transform", {{"position", Vec({0, -0.5, 0})}}},
                   {"components", Json::array({Component("MeshRenderer", {{"mesh", 0}, {"size", groundSize}, {"material", {{"color", ColourJson(pal.ground)}}}}),
                                               Component("BoxCollider", {{"size", groundSize}}),
                                               Component("NavMeshSource", {{"kind", 0}, {"size", groundSize}})})}});
  // The fields around the arena, for the picture only.
  arena.push_back({{"name", "Outskirts"},
                   {"transform", {{"position", Vec({0, -0.05, 0})}}},
                   {"components", Json::array({Component("MeshRenderer", {{"mesh", 5}, {"size", Vec({400, 1, 400})}, {"material", {{"color", ColourJson(pal.outskirts)}}}})})}});
  for (const Box& b : l.boundary()) arena.push_back(BoxObject(b, b.name, "Obstacle", 1));
  // Neither the arena nor its clutter ever moves: marked so, they are drawn merged.
  const Json still = Json::array({Component("StaticGeometry", Json::object())});
  objects.push_back({{"name", "Arena"}, {"components", still}, {"children", arena}});

  Json clutter = Json::array();
  std::vector<std::pair<std::string, int>> counts;
  for (const Box& b : l.boxes()) {
    auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == b.name; });
    if (it == counts.end()) it = counts.insert(counts.end(), {b.name, 0});
    clutter.push_back(BoxObject(b, b.name + " " + std::to_string(++it->second), "Obstacle", 1));
  }
  objects.push_back({{"name", "Obstacles"}, {"components", still}, {"children", clutter}});

  for (std::size_t i = 0; i < l.spawns().size(); ++i) {
    const Spawn& s = l.spawns()[i];
    // Facing the middle of the arena.
    const double yaw = std::round(std::atan2(-s.p.x, -s.p.z) * 180.0 / std::numbers::pi);
    Json spawner{{"name", l.SpawnName(i)}};
    if (s.tagged) spawner["tag"] = "PlayerSpawner";
    spawner["transform"] = Transform(s.p, 0, 0, yaw < 0 ? yaw + 360 : yaw);
    spawner["components"] = Json::array({Component("CharacterSpawner", {{"CharacterType", s.killer ? 0 : 1}})});
    objects.push_back(spawner);
  }
  return Json{{"objects", objects}};
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path dir;
  if (auto exitCode = OpenOutputDir(argc, argv, dir)) return *exitCode;
  Layout (*const levels[kLevelCount])() = {Level1, Level2, Level3, Level4, Level5,
                                           Level6, Level7, Level8, Level9, Level10};
  for (int i = 0; i < kLevelCount; ++i) {
    const std::string name = "Level " + std::to_string(i + 1);
    try {
      const Layout layout = levels[i]();
      layout.Check();
      std::string text;
      Pretty(Scene(layout), 0, text);
      text += "\n";
      std::ofstream file(dir / (name + ".json"), std::ios::binary);
      file << text;
      if (!file) throw std::runtime_error("cannot write the file");
      std::fprintf(stderr, "%s: %zu obstacles, %zu spawn points\n", name.c_str(), layout.boxes().size(),
                   layout.spawns().size());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: %s\n", name.c_str(), e.what());
      return 1;
    }
  }
  return 0;
}
