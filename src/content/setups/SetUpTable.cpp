/*
 * Keeps the fixed list of set-ups as compile-time data, together with the rules a row must obey.
 * Small constexpr helpers, one per kind of set-up, build on a shared base and set only the extra
 * fields their kind uses, so the other fields keep the defaults of SetUpRow. A compile-time check
 * ties each row's number to its place in the array, which lets callers index by number. The public
 * functions hand out the table, derive a row's path and burning time, compare two rows and
 * validate one. Validation is a separate step: fetching the table does not run it.
 */
#include "content/setups/SetUpTable.h"

#include <algorithm>

#include "engine/core/ConfigurationFault.h"

namespace content {

namespace {

using engine::Primitive;

// Paper, clay and card.
constexpr Rgb kRed{0.82F, 0.10F, 0.08F};
constexpr Rgb kCrimson{0.60F, 0.05F, 0.10F};
constexpr Rgb kMaroon{0.45F, 0.05F, 0.08F};
constexpr Rgb kOrange{0.95F, 0.45F, 0.08F};
constexpr Rgb kYellow{0.98F, 0.82F, 0.15F};
constexpr Rgb kGold{0.92F, 0.68F, 0.22F};
constexpr Rgb kGreen{0.15F, 0.60F, 0.20F};
constexpr Rgb kDarkGreen{0.08F, 0.35F, 0.12F};
constexpr Rgb kTeal{0.10F, 0.58F, 0.60F};
constexpr Rgb kBlue{0.15F, 0.35F, 0.85F};
constexpr Rgb kSky{0.40F, 0.70F, 0.95F};
constexpr Rgb kPurple{0.50F, 0.20F, 0.70F};
constexpr Rgb kPink{0.95F, 0.45F, 0.70F};
constexpr Rgb kWhite{0.95F, 0.95F, 0.92F};
constexpr Rgb kBlack{0.10F, 0.10F, 0.11F};
constexpr Rgb kSilver{0.78F, 0.80F, 0.84F};
constexpr Rgb kBrown{0.45F, 0.28F, 0.14F};
constexpr Rgb kTwine{0.76F, 0.62F, 0.40F};
constexpr Rgb kKraft{0.70F, 0.55F, 0.36F};
constexpr Rgb kNewsprint{0.82F, 0.80F, 0.74F};
constexpr Rgb kClay{0.60F, 0.32F, 0.20F};
constexpr Rgb kStone{0.50F, 0.50F, 0.48F};

// Fire: the colours of flashes, sparks and stars.
constexpr Rgb kFlameOrange{1.00F, 0.55F, 0.15F};
constexpr Rgb kWarmWhite{1.00F, 0.95F, 0.80F};
constexpr Rgb kGoldSpark{1.00F, 0.78F, 0.35F};
constexpr Rgb kSilverSpark{0.90F, 0.93F, 1.00F};
constexpr Rgb kRedStar{1.00F, 0.20F, 0.15F};
constexpr Rgb kGreenStar{0.30F, 1.00F, 0.35F};
constexpr Rgb kBlueStar{0.30F, 0.50F, 1.00F};
constexpr Rgb kPurpleStar{0.75F, 0.35F, 1.00F};
constexpr Rgb kPinkStar{1.00F, 0.45F, 0.80F};
constexpr Rgb kCyanStar{0.35F, 0.95F, 1.00F};
constexpr Rgb kYellowStar{1.00F, 0.95F, 0.30F};

// Base of every kind, sky shots, multi-shots and wheels included, whatever the name suggests. The
// arguments are positional and the four colours share one type, so two swapped colours still
// compile; the order is body, trim, burst, accent. Fields not set here keep their defaults, and
// validateSetUpRow insists that settings belonging to another kind are zero, false or None.
constexpr SetUpRow groundRow(int n, Group group, bool holder, float s, Primitive shape, Size3 size,
                             Rgb body, Rgb trim, Rgb burst, Rgb accent, float power) {
  SetUpRow row;
  row.number = n;
  row.group = group;
  row.fuseHolder = holder;
  row.holderScale = s;
  row.shape = shape;
  row.body = size;
  row.bodyColour = body;
  row.trimColour = trim;
  row.burstColour = burst;
  row.accentColour = accent;
  row.power = power;
  return row;
}

// Ground bangs exist with and without a fuse holder, so the caller chooses. The two values go
// together: rows 0 to 4 pass false with scale 0, rows 5 to 22 pass true with a positive scale, and
// validateSetUpRow rejects a mixed pair.
constexpr SetUpRow bang(int n, bool holder, float s, Primitive shape, Size3 size, Rgb body,
                        Rgb trim, Rgb burst, Rgb accent, float power) {
  return groundRow(n, Group::GroundBang, holder, s, shape, size, body, trim, burst, accent, power);
}

// The holder is fixed to true, so a row of this kind must always give a scale that
// validateSetUpRow accepts.
constexpr SetUpRow sutli(int n, float s, Primitive shape, Size3 size, Rgb body, Rgb trim, Rgb burst,
                         Rgb accent, float power) {
  return groundRow(n, Group::SutliBomb, true, s, shape, size, body, trim, burst, accent, power);
}

// Like bang, this leaves the holder to the caller: rows 25 to 27 have none and scale 0, rows 28 to
// 30 have one.
constexpr SetUpRow fountain(int n, bool holder, float s, Primitive shape, Size3 size, Rgb body,
                            Rgb trim, Rgb burst, Rgb accent, float power) {
  return groundRow(n, Group::FountainAndBlast, holder, s, shape, size, body, trim, burst, accent,
                   power);
}

// The style must not be None, because validateSetUpRow demands one for anything that bursts in the
// sky. The after-glow is accepted for this kind alone; rows 40 and 41 switch it on.
constexpr SetUpRow sky(int n, float s, Primitive shape, Size3 size, Rgb body, Rgb trim, Rgb burst,
                       Rgb accent, float power, SkyStyle style, bool afterGlow) {
  SetUpRow row =
      groundRow(n, Group::SkyShot, true, s, shape, size, body, trim, burst, accent, power);
  row.style = style;
  row.afterGlow = afterGlow;
  return row;
}

// The settings only multi-shots have, bundled so that a row can give them as one brace list in
// this order. Row 43's {6, true, false, 0, 0.35F, 2.0F} means 6 shells, antiSequence on,
// destroySubCracker off, clrWait 0, a delay of 0.35 and a spread of 2.
struct Volley {
  int shells;
  bool antiSequence;
  bool destroySubCracker;
  float clrWait;
  float delay;
  float spread;
};

// Unpacks the volley into the row's own fields; its delay becomes delayBetweenExplosn. A new
// multi-shot setting has to be added to Volley, copied here and included in the check that other
// kinds leave it unset.
constexpr SetUpRow multi(int n, float s, Primitive shape, Size3 size, Rgb body, Rgb trim, Rgb burst,
                         Rgb accent, float power, SkyStyle style, Volley volley) {
  SetUpRow row =
      groundRow(n, Group::MultiShot, true, s, shape, size, body, trim, burst, accent, power);
  row.style = style;
  row.shells = volley.shells;
  row.antiSequence = volley.antiSequence;
  row.destroySubCracker = volley.destroySubCracker;
  row.clrWait = volley.clrWait;
  row.delayBetweenExplosn = volley.delay;
  row.spread = volley.spread;
  return row;
}

// For wheels `shape` is the base's shape and `size` is (wheel diameter, hub height, stick
// thickness); the trim colour is the coil of the wheel.
constexpr SetUpRow wheel(int n, float s, Primitive base, Size3 size, Rgb body, Rgb coil, Rgb burst,
                         Rgb accent, float power, float increaseSpeed) {
  // The size lands in row.body like that of any other kind, although its three numbers mean
  // something else for a wheel. Code reading row.body therefore has to look at the group first, as
  // validateSetUpRow does.
  SetUpRow row =
      groundRow(n, Group::SpinningWheel, true, s, base, size, body, coil, burst, accent, power);
  row.increaseSpeed = increaseSpeed;
  return row;
}

// Short names that keep the rows compact. These five are also the only shapes validateSetUpRow
// accepts for a body.
constexpr Primitive kBox = Primitive::Box;
constexpr Primitive kCylinder = Primitive::Cylinder;
constexpr Primitive kSphere = Primitive::Sphere;
constexpr Primitive kCone = Primitive::Cone;
constexpr Primitive kCapsule = Primitive::Capsule;
using SS = SkyStyle;

// A row's position is its number, so inserting one in the middle would renumber all that follow.
// The number also decides the group and the fuse holder through game::FlameCollide, so a row
// cannot simply move to sit beside its own kind; that is why sutli bombs appear at 23 and 24 and
// again at 47 and 48.
constexpr std::array<SetUpRow, kSetUpCount> kRows{{
    // Ground bangs that go off a fixed time after lighting (the first level is number 0).
    bang(0, false, 0, kCylinder, {0.16F, 0.42F, 0.16F}, kRed, kNewsprint, kFlameOrange, kYellowStar,
         1.0F),
    bang(1, false, 0, kCylinder, {0.12F, 0.32F, 0.12F}, kGreen, kKraft, kGoldSpark, kWarmWhite,
         0.8F),
    bang(2, false, 0, kSphere, {0.34F, 0.34F, 0.34F}, kDarkGreen, kStone, kGreenStar, kWarmWhite,
         1.3F),
    bang(3, false, 0, kBox, {0.22F, 0.30F, 0.22F}, kClay, kNewsprint, kFlameOrange, kRedStar, 1.1F),
    bang(4, false, 0, kCapsule, {0.14F, 0.40F, 0.14F}, kBlue, kKraft, kCyanStar, kSilverSpark,
         0.9F),
    // Ground bangs with a visibly burning fuse.
    bang(5, true, 0.60F, kCylinder, {0.20F, 0.50F, 0.20F}, kYellow, kNewsprint, kGoldSpark,
         kRedStar, 1.1F),
    bang(6, true, 0.80F, kCylinder, {0.26F, 0.38F, 0.26F}, kOrange, kKraft, kFlameOrange,
         kWarmWhite, 1.2F),
    bang(7, true, 0.50F, kSphere, {0.30F, 0.30F, 0.30F}, kRed, kStone, kRedStar, kYellowStar, 1.0F),
    bang(8, true, 1.00F, kCylinder, {0.10F, 0.55F, 0.10F}, kPurple, kNewsprint, kPurpleStar,
         kSilverSpark, 0.9F),
    bang(9, true, 0.70F, kBox, {0.30F, 0.22F, 0.30F}, kSilver, kKraft, kSilverSpark, kCyanStar,
         1.0F),
    bang(10, true, 0.90F, kCapsule, {0.18F, 0.50F, 0.18F}, kPink, kNewsprint, kPinkStar, kWarmWhite,
         1.0F),
    bang(11, true, 0.45F, kCylinder, {0.14F, 0.30F, 0.14F}, kWhite, kStone, kWarmWhite, kGoldSpark,
         0.7F),
    bang(12, true, 1.00F, kCylinder, {0.22F, 0.60F, 0.22F}, kRed, kGold, kGoldSpark, kFlameOrange,
         1.4F),
    bang(13, true, 1.20F, kSphere, {0.42F, 0.42F, 0.42F}, kBlack, kStone, kFlameOrange, kWarmWhite,
         1.7F),
    bang(14, true, 0.65F, kCone, {0.30F, 0.40F, 0.30F}, kTeal, kKraft, kCyanStar, kGreenStar, 1.0F),
    bang(15, true, 0.75F, kBox, {0.18F, 0.50F, 0.18F}, kGreen, kNewsprint, kGreenStar, kYellowStar,
         1.1F),
    bang(16, true, 0.55F, kCylinder, {0.30F, 0.30F, 0.30F}, kOrange, kStone, kGoldSpark, kRedStar,
         1.2F),
    bang(17, true, 1.10F, kCapsule, {0.22F, 0.66F, 0.22F}, kMaroon, kKraft, kRedStar, kGoldSpark,
         1.4F),
    bang(18, true, 0.85F, kSphere, {0.36F, 0.36F, 0.36F}, kGold, kNewsprint, kYellowStar,
         kWarmWhite, 1.3F),
    bang(19, true, 0.40F, kCylinder, {0.09F, 0.36F, 0.09F}, kRed, kKraft, kFlameOrange, kYellowStar,
         0.6F),
    bang(20, true, 0.95F, kBox, {0.36F, 0.30F, 0.24F}, kBrown, kNewsprint, kFlameOrange, kGoldSpark,
         1.3F),
    bang(21, true, 0.70F, kCylinder, {0.18F, 0.45F, 0.18F}, kSky, kStone, kSilverSpark, kBlueStar,
         1.0F),
    bang(22, true, 1.30F, kCylinder, {0.28F, 0.70F, 0.28F}, kCrimson, kGold, kGoldSpark, kWarmWhite,
         1.8F),
    // Sutli bombs: balls of twine with a heavy bang.
    sutli(23, 0.80F, kSphere, {0.30F, 0.30F, 0.30F}, kTwine, kKraft, kFlameOrange, kWarmWhite,
          1.7F),
    sutli(24, 1.00F, kSphere, {0.38F, 0.36F, 0.38F}, kBrown, kStone, kGoldSpark, kFlameOrange,
          1.9F),
    // Fountains that light a fixed time after the fuse catches, then blast.
    fountain(25, false, 0, kCone, {0.28F, 0.40F, 0.28F}, kClay, kGold, kGoldSpark, kWarmWhite,
             1.0F),
    fountain(26, false, 0, kCone, {0.34F, 0.50F, 0.34F}, kRed, kWhite, kSilverSpark, kCyanStar,
             1.2F),
    fountain(27, false, 0, kCone, {0.22F, 0.32F, 0.22F}, kGreen, kYellow, kGreenStar, kGoldSpark,
             0.8F),
    // Fountains with a burning fuse.
    fountain(28, true, 0.50F, kCone, {0.30F, 0.45F, 0.30F}, kBlue, kSilver, kBlueStar, kSilverSpark,
             1.1F),
    fountain(29, true, 0.80F, kCylinder, {0.20F, 0.42F, 0.20F}, kSilver, kRed, kWarmWhite, kRedStar,
             1.3F),
    fountain(30, true, 0.60F, kCone, {0.40F, 0.55F, 0.40F}, kPurple, kGold, kPurpleStar, kPinkStar,
             1.4F),
    // Sky shots: a rocket climbs and bursts high over the square.
    sky(31, 0.50F, kCylinder, {0.10F, 0.45F, 0.10F}, kRed, kBrown, kRedStar, kGoldSpark, 1.0F,
        SS::Peony, false),
    sky(32, 0.60F, kCapsule, {0.12F, 0.50F, 0.12F}, kBlue, kStone, kBlueStar, kSilverSpark, 1.0F,
        SS::Chrysanthemum, false),
    sky(33, 0.70F, kCylinder, {0.12F, 0.55F, 0.12F}, kGold, kBrown, kGoldSpark, kYellowStar, 1.1F,
        SS::Willow, false),
    sky(34, 0.55F, kCylinder, {0.09F, 0.40F, 0.09F}, kGreen, kStone, kGreenStar, kWarmWhite, 0.8F,
        SS::Peony, false),
    sky(35, 0.80F, kCapsule, {0.14F, 0.60F, 0.14F}, kPurple, kBrown, kPurpleStar, kPinkStar, 1.2F,
        SS::Palm, false),
    sky(36, 0.65F, kCylinder, {0.11F, 0.50F, 0.11F}, kSilver, kStone, kSilverSpark, kCyanStar, 1.0F,
        SS::Crackle, false),
    sky(37, 0.75F, kCylinder, {0.13F, 0.58F, 0.13F}, kPink, kBrown, kPinkStar, kWarmWhite, 1.1F,
        SS::Chrysanthemum, false),
    sky(38, 0.90F, kCapsule, {0.15F, 0.62F, 0.15F}, kTeal, kStone, kCyanStar, kGreenStar, 1.2F,
        SS::Peony, false),
    sky(39, 1.00F, kCylinder, {0.16F, 0.70F, 0.16F}, kCrimson, kBrown, kGoldSpark, kFlameOrange,
        1.4F, SS::Willow, false),
    sky(40, 0.85F, kCylinder, {0.14F, 0.65F, 0.14F}, kBlack, kStone, kRedStar, kSilverSpark, 1.3F,
        SS::Palm, true),
    sky(41, 0.95F, kCapsule, {0.16F, 0.68F, 0.16F}, kWhite, kBrown, kBlueStar, kWarmWhite, 1.4F,
        SS::Chrysanthemum, true),
    // Multi-shot cakes: shells leave their tubes one after another.
    multi(42, 0.60F, kBox, {0.45F, 0.30F, 0.45F}, kRed, kBlack, kRedStar, kGoldSpark, 1.0F,
          SS::Peony, {4, false, false, 0, 0, 1.2F}),
    multi(43, 0.70F, kBox, {0.55F, 0.32F, 0.40F}, kBlue, kWhite, kBlueStar, kSilverSpark, 1.0F,
          SS::Chrysanthemum, {6, true, false, 0, 0.35F, 2.0F}),
    multi(44, 0.80F, kCylinder, {0.50F, 0.35F, 0.50F}, kGreen, kGold, kGreenStar, kYellowStar, 1.1F,
          SS::Crackle, {9, false, true, 4.5F, 0.25F, 2.4F}),
    multi(45, 1.00F, kBox, {0.70F, 0.40F, 0.50F}, kPurple, kSilver, kPurpleStar, kPinkStar, 1.2F,
          SS::Palm, {12, true, false, 4.2F, 0.30F, 3.0F}),
    multi(46, 0.50F, kBox, {0.36F, 0.28F, 0.36F}, kOrange, kBlack, kGoldSpark, kWarmWhite, 0.9F,
          SS::Willow, {3, false, true, 5.0F, 0.60F, 0.8F}),
    // Two more sutli bombs.
    sutli(47, 0.90F, kCapsule, {0.30F, 0.40F, 0.30F}, kTwine, kNewsprint, kWarmWhite, kRedStar,
          1.8F),
    sutli(48, 1.20F, kSphere, {0.46F, 0.44F, 0.46F}, kKraft, kStone, kFlameOrange, kYellowStar,
          2.0F),
    // Spinning wheels on a stick: slow, lively and wild spin-ups.
    wheel(49, 0.50F, kCylinder, {0.50F, 0.90F, 0.040F}, kClay, kRed, kGoldSpark, kWarmWhite, 1.0F,
          0.12F),
    wheel(50, 0.70F, kBox, {0.60F, 0.85F, 0.045F}, kStone, kGreen, kSilverSpark, kGreenStar, 1.2F,
          0.25F),
    wheel(51, 0.60F, kCylinder, {0.44F, 1.10F, 0.040F}, kBrown, kPurple, kPinkStar, kCyanStar, 1.1F,
          0.50F),
}};

// Evaluated by the compiler through the static_assert below. If rows 7 and 8 changed places, the
// loop would find number 8 at index 7, return false and stop the build.
constexpr bool numbersInOrder() {
  for (int i = 0; i < kSetUpCount; ++i) {
    if (kRows[static_cast<std::size_t>(i)].number != i) return false;
  }
  return true;
}
static_assert(numbersInOrder(), "row i of the set-up table describes set-up i");

// Never returns, so each check in validateSetUpRow may rely on the ones before it, and only the
// first problem of a row is reported. The message starts with the row's number, as in "set-up 12:
// the body size is missing".
[[noreturn]] void fault(const SetUpRow& row, const std::string& problem) {
  throw engine::ConfigurationFault("set-up " + std::to_string(row.number) + ": " + problem);
}

// Both ends count as valid, so a full channel of 1.0 passes. NaN fails both comparisons and is
// rejected.
bool unitColour(const Rgb& c) {
  const auto unit = [](float v) { return v >= 0 && v <= 1; };
  return unit(c.r) && unit(c.g) && unit(c.b);
}

// The switch has no default label, so a compiler that warns about unhandled enumerators can point
// out a newly added group. The return after it serves values that match no enumerator.
const char* groupName(Group group) {
  switch (group) {
    case Group::GroundBang:
      return "ground bang";
    case Group::SutliBomb:
      return "sutli bomb";
    case Group::FountainAndBlast:
      return "fountain and blast";
    case Group::SkyShot:
      return "sky shot";
    case Group::MultiShot:
      return "multi-shot";
    case Group::SpinningWheel:
      return "spinning wheel";
  }
  return "unknown group";
}

}  // namespace

// The reference stays valid for the whole run and can be used even while other globals are being
// initialised, since the rows are compile-time constants.
const std::array<SetUpRow, kSetUpCount>& setUpTable() {
  return kRows;
}

// Number 7 gives "Crackers/Cracker-7". The number is neither padded nor checked against the
// table's range.
std::string setUpPath(int number) {
  return "Crackers/Cracker-" + std::to_string(number);
}

// Gives a copy of b the number of a, then compares the whole rows, so whatever else SetUpRow's ==
// covers must match. Neither argument is changed.
bool sameLook(const SetUpRow& a, const SetUpRow& b) {
  SetUpRow renumbered = b;
  renumbered.number = a.number;
  return a == renumbered;
}

// Counts the frames until the holder has shrunk to kBurntDown. The result is 0 without a holder,
// and also when the scale starts at or below that limit.
int burnFrames(const SetUpRow& row) {
  if (!row.fuseHolder) return 0;
  // The same float steps the ignition controller takes, so the count is exact.
  float scale = row.holderScale;
  int frames = 0;
  // The cap ends the loop even if the shrink step were too small ever to reach the limit; a result
  // of 100000 is then the cap and not a burning time.
  while (scale > game::FlameCollide::kBurntDown && frames < 100000) {
    // Each subtraction rounds, so dividing the scale by the step could come out a frame different
    // from this count. The clamp makes a last step that overshoots land on exactly 0 instead of a
    // negative scale.
    scale = std::max(scale - game::FlameCollide::kHolderShrinkPerFrame, 0.0F);
    ++frames;
  }
  return frames;
}

// Returns quietly for a good row and throws engine::ConfigurationFault at the first problem. The
// number is checked first because the expected group and holder are looked up from it, and the
// group next because many later limits depend on it.
void validateSetUpRow(const SetUpRow& row) {
  if (row.number < 0 || row.number >= kSetUpCount) {
    fault(row, "the number is outside 0 to " + std::to_string(kSetUpCount - 1));
  }
  // The group is stored in the row and also follows from the number; the two must agree, or the
  // row would be built as one kind and played as another.
  const Group expected = game::FlameCollide::groupOf(row.number);
  if (row.group != expected) {
    fault(row, std::string("the group is ") + groupName(row.group) + " but the number makes it a " +
                   groupName(expected));
  }
  // Checked in both directions. Inside the branch the two values are known to differ, so
  // row.fuseHolder alone tells which message applies.
  if (row.fuseHolder != game::FlameCollide::hasFuseHolder(row.number)) {
    fault(row, row.fuseHolder ? "a fuse holder on a set-up whose fuse must not burn down"
                              : "no fuse holder on a set-up whose fuse must burn down");
  }
  // The scale sets how long the fuse burns, as burnFrames counts down from it. The range test is
  // negated so that NaN fails too, and both ends are allowed; the table uses 0.40 to 1.30. Without
  // a holder the scale must be exactly 0.
  if (row.fuseHolder) {
    // Between about one and eight seconds of burning at 60 frames per second.
    if (!(row.holderScale >= 0.1F && row.holderScale <= 1.5F)) {
      fault(row, "the fuse holder's scale must be within 0.1 to 1.5");
    }
  } else if (row.holderScale != 0) {
    fault(row, "a holder scale without a fuse holder");
  }

  // For a wheel this is the shape of its base. The default branch turns away any other primitive.
  switch (row.shape) {
    case engine::Primitive::Box:
    case engine::Primitive::Sphere:
    case engine::Primitive::Cylinder:
    case engine::Primitive::Cone:
    case engine::Primitive::Capsule:
      break;
    default:
      fault(row, "the body must be a box, sphere, cylinder, cone or capsule");
  }
  // Has to stay ahead of the limits below. Those use plain < and >, which NaN would slip past, and
  // they set no lower bound on a wheel's stick or on the width and depth of other bodies.
  if (!(row.body.x > 0 && row.body.y > 0 && row.body.z > 0)) {
    fault(row, "the body size is missing");
  }
  if (row.group == Group::SpinningWheel) {
    // Hub height plus the wheel's radius gives the highest point. Row 51 stands tallest: 1.10 +
    // 0.44 / 2 = 1.32, under the limit of 1.5.
    const float top = row.body.y + row.body.x / 2;
    if (row.body.x < 0.2F || row.body.z > 0.1F || top > 1.5F) {
      fault(row,
            "the wheel must be 0.2 units across or more, on a stick at most 0.1 thick, and "
            "stand at most 1.5 tall");
    }
  } else if (row.body.y < 0.2F || row.body.y > 1.2F || row.body.x > 0.8F || row.body.z > 0.8F) {
    fault(row, "the body must be 0.2 to 1.2 tall and at most 0.8 wide and deep");
  }
  if (!unitColour(row.bodyColour) || !unitColour(row.trimColour) || !unitColour(row.burstColour) ||
      !unitColour(row.accentColour)) {
    fault(row, "a colour is outside 0 to 1");
  }
  // Both ends are allowed, and row 48 sits exactly on the upper one. The negated form rejects NaN.
  if (!(row.power >= 0.5F && row.power <= 2.0F)) fault(row, "the power must be within 0.5 to 2");

  // A style is required for exactly these two groups and forbidden for the rest. The after-glow
  // rule is narrower: a multi-shot bursts in the sky as well but may not have one.
  const bool inSky = row.group == Group::SkyShot || row.group == Group::MultiShot;
  if (inSky && row.style == SkyStyle::None) fault(row, "the sky burst style is missing");
  if (!inSky && row.style != SkyStyle::None) fault(row, "a sky burst style on a ground set-up");
  if (row.afterGlow && row.group != Group::SkyShot) fault(row, "an after-glow off a sky shot");

  if (row.group == Group::MultiShot) {
    // Both ends are in use: row 46 has 3 shells and row 45 has 12.
    if (row.shells < 3 || row.shells > 12) fault(row, "a multi-shot needs 3 to 12 shells");
    // Zero is a valid wait; row 42 has it for both clrWait and the delay.
    if (row.clrWait < 0 || row.delayBetweenExplosn < 0 || row.spread < 0) {
      fault(row, "the multi-shot's waits and spread cannot be negative");
    }
  } else if (row.shells != 0 || row.antiSequence || row.destroySubCracker || row.clrWait != 0 ||
             row.delayBetweenExplosn != 0 || row.spread != 0) {
    fault(row, "multi-shot settings on a set-up that is not a multi-shot");
  }

  if (row.group == Group::SpinningWheel) {
    // Zero is refused because the wheel would have no spin-up, while 5 itself is accepted. The
    // table's wheels use 0.12, 0.25 and 0.50.
    if (!(row.increaseSpeed > 0 && row.increaseSpeed <= 5)) {
      fault(row, "the wheel's IncreaseSpeed must be above 0 and at most 5");
    }
  } else if (row.increaseSpeed != 0) {
    fault(row, "an IncreaseSpeed on a set-up that is not a wheel");
  }
}

}  // namespace content
