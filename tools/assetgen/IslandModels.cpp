/*
 * Builds the game's props, buildings and facilities from boxes, cylinders, spheres and tori, and
 * gathers them with the island map and the characters into one list of encoded files. Each maker
 * fills its own ModelKit with materials, groups and parts, then moves the finished model out, so
 * makers share no mutable state. Buildings are assembled from a family row and a level by stacking
 * storeys, then adding a roof and an accent. files() first lists paths with their makers, then
 * runs and encodes them in that order.
 */
#include "IslandModels.h"

#include <array>
#include <cmath>
#include <functional>

#include "IslandCharacters.h"
#include "IslandMapModel.h"
#include "ModelKit.h"

namespace assetgen {
namespace {

using jz::ProceduralMesh;
using jz::SceneModel;

// These wrappers put the material ahead of the segment counts, which lets the counts have
// defaults.
MeshRef box(Vec3 size, const MaterialRef& m) { return ProceduralMesh::box(size, m); }
MeshRef cylinder(float top, float bottom, float h, const MaterialRef& m, int segments = 20) {
    return ProceduralMesh::cylinder(top, bottom, h, segments, m);
}
MeshRef sphere(float r, const MaterialRef& m, int segments = 16, int rings = 10) {
    return ProceduralMesh::sphere(r, segments, rings, m);
}
MeshRef torus(float inner, float outer, const MaterialRef& m, int segments = 24, int ring = 8) {
    return ProceduralMesh::torus(inner, outer, segments, ring, m);
}

// ---- items ---------------------------------------------------------------------------------

SceneModel remote_dice() {
    ModelKit k("remote_dice");
    const auto white = k.material("Dice ivory", "#fff8ea", 0.45f);
    const auto pip = k.material("Dice pip", "#27324a");
    const auto red = k.material("Signal red", "#ff706e");
    const auto metal = k.material("Antenna steel", "#b8c4d6", 0.35f, 0.25f);
    // Centred at 0.5 so the cube stands on y = 0; the pips and antenna below are placed against
    // that, with the top face at y = 1 and the front at z = 0.5.
    k.part("Body", box({1, 1, 1}, white), {0, 0.5f, 0});
    for (Vec3 at : {Vec3{0, 1.0f, 0}, Vec3{0.28f, 1.0f, 0.28f}, Vec3{-0.28f, 1.0f, -0.28f}})
        k.part("Pip", cylinder(0.1f, 0.1f, 0.04f, pip, 12), at);
    // A cylinder's axis runs along y, so the quarter turn about x makes these pips face the front.
    // Centred on the face, half of their 0.04 thickness stands out.
    for (Vec3 at : {Vec3{0, 0.5f, 0.5f}, Vec3{0.25f, 0.75f, 0.5f}, Vec3{-0.25f, 0.25f, 0.5f}})
        k.part("Pip", cylinder(0.1f, 0.1f, 0.04f, pip, 12), at, nullptr, turn_x(90));
    // Runs from the top face at 1.0 up to 1.7, where the tip's ball covers its end.
    k.part("Antenna", cylinder(0.035f, 0.035f, 0.7f, metal, 8), {0.3f, 1.35f, -0.3f});
    k.part("AntennaTip", sphere(0.11f, red, 10, 6), {0.3f, 1.72f, -0.3f});
    return std::move(k.model);
}

SceneModel roadblock() {
    ModelKit k("roadblock");
    const auto red = k.material("Barrier red", "#ff5a4f");
    const auto white = k.material("Barrier white", "#fdfdf8");
    const auto post = k.material("Post grey", "#6f7b8f");
    for (float x : {-0.8f, 0.8f}) {
        k.part("Post", cylinder(0.07f, 0.07f, 0.9f, post, 10), {x, 0.45f, 0});
        k.part("Foot", box({0.22f, 0.08f, 0.6f}, post), {x, 0.04f, 0});
    }
    for (int i = 0; i < 6; ++i) {
        // Subtracting 0.125 below turns this right edge into the stripe's centre: i = 0 gives
        // -0.625 and i = 5 gives 0.625. The row spans -0.75 to 0.75 and runs slightly into both
        // posts.
        const float x = -0.75f + 0.25f + i * 0.25f;
        k.part("Stripe", box({0.25f, 0.22f, 0.08f}, i % 2 ? white : red), {x - 0.125f, 0.7f, 0});
        // Colours are swapped against the upper row, so red sits below white and white below red.
        k.part("Stripe", box({0.25f, 0.16f, 0.08f}, i % 2 ? red : white), {x - 0.125f, 0.35f, 0});
    }
    k.part("Lamp", sphere(0.08f, k.material("Lamp amber", "#ffbd5c"), 10, 6), {-0.8f, 0.95f, 0});
    return std::move(k.model);
}

SceneModel rent_waiver() {
    ModelKit k("rent_waiver");
    const auto paper = k.material("Ticket paper", "#fff1cf");
    const auto ink = k.material("Ticket ink", "#58b5ff");
    const auto stamp = k.material("Stamp red", "#ff706e");
    // Everything printed on the ticket is a child of this group and leans back with it; the stand
    // is not, and stays level.
    SceneNode* card = k.group("Ticket", {0, 0.55f, 0}, nullptr, turn_x(-15));
    k.part("Card", box({1.3f, 0.85f, 0.05f}, paper), {}, card);
    for (int i = 0; i < 3; ++i) k.part("Line", box({0.7f, 0.06f, 0.02f}, ink), {-0.2f, 0.22f - i * 0.16f, 0.035f}, card);
    k.part("Stamp", cylinder(0.2f, 0.2f, 0.04f, stamp, 20), {0.38f, -0.16f, 0.04f}, card, turn_x(90));
    // The inner radius equals the stamp's 0.2, so the ring closes around the disc without a gap.
    k.part("StampRing", torus(0.2f, 0.26f, stamp, 20, 6), {0.38f, -0.16f, 0.04f}, card, turn_x(90));
    k.part("Stand", box({0.5f, 0.1f, 0.4f}, ink), {0, 0.05f, 0.05f});
    return std::move(k.model);
}

SceneModel shield() {
    ModelKit k("shield");
    const auto face = k.material("Shield blue", "#58b5ff", 0.4f);
    const auto rim = k.material("Shield gold", "#f2c14e", 0.35f, 0.25f);
    // The shield is modelled lying flat with +y as its front, and this turn brings +y round to +z.
    // Offsets in y on its children therefore mean distance out of the face.
    SceneNode* s = k.group("Shield", {0, 0.75f, 0}, nullptr, turn_x(90));
    k.part("Face", cylinder(0.62f, 0.62f, 0.12f, face, 28), {}, s);
    k.part("Rim", torus(0.58f, 0.7f, rim, 28, 8), {}, s);
    // The squash in y leaves the ball 0.12 high on each side of its centre, so it rises to 0.18
    // while the face ends at 0.06.
    k.part("Boss", sphere(0.2f, rim, 14, 8), {0, 0.06f, 0}, s, {}, {1, 0.6f, 1});
    k.part("Bar", box({0.14f, 0.04f, 1.0f}, rim), {0, 0.07f, 0}, s);
    return std::move(k.model);
}

SceneModel build_coupon() {
    ModelKit k("build_coupon");
    const auto paper = k.material("Coupon green", "#76d7aa");
    const auto wall = k.material("Coupon house", "#fff8ea");
    const auto roof = k.material("Coupon roof", "#ff706e");
    SceneNode* c = k.group("Coupon", {0, 0.5f, 0}, nullptr, turn_x(-12));
    k.part("Card", box({1.3f, 0.8f, 0.05f}, paper), {}, c);
    k.part("House", box({0.36f, 0.28f, 0.06f}, wall), {0, -0.08f, 0.04f}, c);
    k.part("Roof", cylinder(0, 0.3f, 0.2f, roof, 4), {0, 0.16f, 0.05f}, c, turn_y(45), {1, 1, 0.2f});
    k.part("Stand", box({0.5f, 0.1f, 0.4f}, paper), {0, 0.05f, 0.05f});
    return std::move(k.model);
}

SceneModel demolition() {
    ModelKit k("demolition");
    const auto stick = k.material("Dynamite red", "#e8483f");
    const auto band = k.material("Dynamite band", "#2c3347");
    const auto fuse = k.material("Fuse cord", "#e3c281");
    const auto spark = k.material("Spark", "#ffd75c");
    // Emission is set on the shared material object itself, so each part using this material
    // glows.
    std::const_pointer_cast<jz::SceneMaterial>(spark)->emission = {1, 0.8f, 0.3f};
    for (Vec3 at : {Vec3{-0.2f, 0.5f, 0.1f}, Vec3{0.2f, 0.5f, 0.1f}, Vec3{0, 0.5f, -0.22f}})
        k.part("Stick", cylinder(0.19f, 0.19f, 1.0f, stick, 16), at);
    // The outermost point of a stick lies about 0.41 from the axis, so a radius of 0.5 encloses
    // all three.
    k.part("Band", cylinder(0.5f, 0.5f, 0.12f, band, 20), {0, 0.62f, -0.005f});
    k.part("Fuse", cylinder(0.03f, 0.03f, 0.35f, fuse, 6), {0, 1.17f, 0.1f}, nullptr, turn_z(20));
    // The fuse leans 20 degrees, which puts its upper end near x = -0.06, y = 1.33; the ball sits
    // just over that point. Changing the fuse's length or tilt means moving it too.
    k.part("Spark", sphere(0.09f, spark, 10, 6), {-0.07f, 1.36f, 0.1f});
    return std::move(k.model);
}

// ---- props ---------------------------------------------------------------------------------

SceneModel crown() {
    ModelKit k("crown");
    const auto gold = k.material("Crown gold", "#f2c14e", 0.35f, 0.25f);
    const auto gem = k.material("Crown gem", "#ff706e", 0.2f);
    k.part("Band", cylinder(0.5f, 0.5f, 0.3f, gold, 24), {0, 0.15f, 0});
    for (int i = 0; i < 5; ++i) {
        // Five steps of 72 degrees fill the circle. With sine on x and cosine on z, the first
        // spike points to +z.
        const float a = i * 72.0f * 3.14159265f / 180;
        const Vec3 at{std::sin(a) * 0.42f, 0.45f, std::cos(a) * 0.42f};
        k.part("Spike", cylinder(0, 0.14f, 0.32f, gold, 8), at);
        // At 1.1 times the spike radius the gem's centre is at 0.462, inside the band's 0.5, and
        // its 0.07 radius lets it bulge out by about 0.03.
        k.part("Gem", sphere(0.07f, gem, 10, 6), {at.x * 1.1f, 0.15f, at.z * 1.1f});
    }
    return std::move(k.model);
}

SceneModel gavel() {
    ModelKit k("gavel");
    const auto wood = k.material("Gavel wood", "#9c6b3f", 0.6f);
    const auto band = k.material("Gavel brass", "#e3c281", 0.35f, 0.25f);
    k.part("Block", cylinder(0.45f, 0.5f, 0.14f, wood, 24), {0, 0.07f, 0});
    // In a quaternion product the right-hand turn applies first, so the gavel is tilted about z
    // and then swung about the vertical. Swapping the factors gives a different pose.
    SceneNode* g = k.group("Gavel", {0, 0.42f, 0}, nullptr, turn_y(-30) * turn_z(18));
    k.part("Head", cylinder(0.17f, 0.17f, 0.6f, wood, 16), {0, 0, 0}, g, turn_x(90));
    for (float z : {-0.2f, 0.2f}) k.part("HeadBand", cylinder(0.18f, 0.18f, 0.05f, band, 16), {0, 0, z}, g, turn_x(90));
    // Lies along x from 0.05 to 0.95, so its near end is buried in the head, whose radius is 0.17.
    k.part("Handle", cylinder(0.05f, 0.06f, 0.9f, wood, 10), {0.5f, 0, 0}, g, turn_z(90));
    return std::move(k.model);
}

SceneModel contract() {
    ModelKit k("contract");
    const auto paper = k.material("Contract paper", "#fff8ea");
    const auto ink = k.material("Contract ink", "#4b5a78");
    const auto seal = k.material("Contract seal", "#e8483f", 0.4f);
    SceneNode* sheet = k.group("Sheet", {0, 0.03f, 0}, nullptr, turn_y(12));
    k.part("Paper", box({0.9f, 0.04f, 1.2f}, paper), {}, sheet);
    // The first line is shorter but shares the left margin: -0.08 - 0.25 and 0 - 0.33 both give
    // -0.33.
    for (int i = 0; i < 5; ++i)
        k.part("Line", box({i == 0 ? 0.5f : 0.66f, 0.01f, 0.05f}, ink), {i == 0 ? -0.08f : 0, 0.025f, -0.42f + i * 0.16f}, sheet);
    k.part("Seal", cylinder(0.14f, 0.14f, 0.06f, seal, 18), {0.26f, 0.05f, 0.4f}, sheet);
    // Placed on the model root rather than on the sheet, so the sheet's 12 degree turn does not
    // move it.
    k.part("Pen", cylinder(0.03f, 0.03f, 0.8f, ink, 8), {-0.3f, 0.08f, 0.2f}, nullptr, turn_x(90) * turn_z(30));
    return std::move(k.model);
}

// ---- buildings -----------------------------------------------------------------------------

struct Family {
    // Used three ways: in the model name, in the output path and as the key accent() matches.
    // Renaming it in one place only changes the file name or loses the accent.
    const char* id;
    const char* wall;
    const char* roof;
    const char* trim;
    int roof_sides;     // 4: pyramid roof; 0: flat roof; more: round roof
};

// Static storage matters here, because the makers in files() keep references to these rows after
// their loop has ended.
const std::array<Family, 8> kFamilies{{
    {"bay_house", "#ffb4a8", "#3f8fd8", "#fff8ea", 4},
    {"resort_estate", "#ffe29a", "#ff8a5c", "#ffffff", 4},
    {"forest_house", "#c99a6b", "#4f9e5b", "#6b4a2f", 4},
    {"lake_house", "#bfe4ff", "#36506e", "#ffffff", 4},
    {"finance_estate", "#f4ead2", "#d9a93f", "#c4b38d", 0},
    {"hitech_estate", "#8fe3dc", "#2d6f8a", "#e9fbff", 0},
    {"creative_office", "#d9b8ff", "#7a4fc4", "#fff8ea", 24},
    {"seaside_commercial", "#ffcf8a", "#e8483f", "#ffffff", 0},
}};

// One storey block with windows on its front and back, a door at ground level when asked.
void storey(ModelKit& k, const Family& f, Vec3 size, float y, bool door) {
    const auto wall = k.material("Wall", f.wall);
    const auto glass = k.material("Window", "#9fd8ff", 0.15f);
    const auto trim = k.material("Trim", f.trim);
    k.part("Storey", box(size, wall), {0, y + size.y / 2, 0});
    // One window per 0.45 of width, rounded down and never fewer than one: a width of 1.5 gives 3,
    // and 1.0 gives 2.
    const int windows = std::max(1, int(size.x / 0.45f));
    for (int i = 0; i < windows; ++i) {
        // Centres each window in an equal slot: width 1.5 with three windows gives -0.5, 0 and
        // 0.5.
        const float x = -size.x / 2 + size.x * (i + 0.5f) / windows;
        // Skips the slot before the front and back loop, so the ground storey loses this window on
        // both sides.
        if (door && i == windows / 2) continue;
        for (float z : {size.z / 2, -size.z / 2})
            k.part("Window", box({0.2f, 0.22f, 0.04f}, glass), {x, y + size.y * 0.55f, z});
    }
    // The centre height is half of the door's own height, which puts its lower edge on the
    // storey's floor.
    if (door) k.part("Door", box({0.24f, size.y * 0.55f, 0.05f}, trim), {0, y + size.y * 0.275f, size.z / 2});
    k.part("Ledge", box({size.x + 0.06f, 0.05f, size.z + 0.06f}, trim), {0, y + size.y, 0});
}

// `y` is where the roof starts. size.y does not describe the walls; it only sets the pyramid's
// height, so a value of 0.6 gives a roof 0.42 high.
void roof(ModelKit& k, const Family& f, Vec3 size, float y) {
    const auto m = k.material("Roof", f.roof);
    if (f.roof_sides == 4) {
        const float r = std::max(size.x, size.z) * 0.75f;
        k.part("Roof", cylinder(0, r, size.y * 0.7f, m, 4), {0, y + size.y * 0.35f, 0}, nullptr, turn_y(45),
               {size.x / (r * 1.3f), 1, size.z / (r * 1.3f)});
    } else if (f.roof_sides > 4) {
        // The ball is centred on the roof line, so its lower half sinks into the building and only
        // a flattened dome shows. roof_sides doubles as its segment count.
        k.part("Dome", sphere(std::min(size.x, size.z) * 0.45f, m, f.roof_sides, 8), {0, y, 0}, nullptr, {}, {1, 0.7f, 1});
    } else {
        k.part("Roof", box({size.x + 0.1f, 0.1f, size.z + 0.1f}, m), {0, y + 0.05f, 0});
        // Rests on the slab: the slab ends at y + 0.1 and this box runs from there to y + 0.3.
        k.part("RoofBox", box({size.x * 0.3f, 0.2f, size.z * 0.3f}, m), {size.x * 0.2f, y + 0.2f, 0});
    }
}

// What each family adds beside or on top of its building.
void accent(ModelKit& k, const Family& f, int level, Vec3 size, float top) {
    // Family::id is a char pointer, and == on two of those would compare addresses; the string
    // makes the tests below compare text. An id matching no branch adds nothing.
    const std::string id = f.id;
    if (id == "bay_house") {
        k.part("Boat", box({0.5f, 0.12f, 0.2f}, k.material("Boat", "#ff706e")), {size.x / 2 + 0.35f, 0.06f, 0.2f});
    } else if (id == "resort_estate") {
        k.part("Parasol", cylinder(0, 0.4f, 0.15f, k.material("Parasol", "#ff8a5c"), 8), {size.x / 2 + 0.35f, 0.7f, 0.25f});
        k.part("Pole", cylinder(0.02f, 0.02f, 0.65f, k.material("Trim", f.trim), 6), {size.x / 2 + 0.35f, 0.32f, 0.25f});
    } else if (id == "forest_house") {
        // The number of trees equals the level, set in a row along the left side from back to
        // front.
        for (int i = 0; i < level; ++i)
            k.part("Tree", cylinder(0, 0.25f, 0.7f, k.material("Leaves", "#4f9e5b"), 8),
                   {-size.x / 2 - 0.3f, 0.35f + 0.05f * i, -size.z / 2 + 0.35f * i});
    } else if (id == "lake_house") {
        k.part("Pond", cylinder(0.35f, 0.35f, 0.04f, k.material("Water", "#58b5ff", 0.1f), 20), {size.x / 2 + 0.4f, 0.02f, 0});
    } else if (id == "finance_estate") {
        // Height and centre both follow `top`, so the columns start at y = 0 and reach 90 percent
        // of the way to the roof at each level.
        for (int i = -1; i <= 1; ++i)
            k.part("Column", cylinder(0.06f, 0.06f, top * 0.9f, k.material("Trim", f.trim), 10),
                   {i * size.x * 0.3f, top * 0.45f, size.z / 2 + 0.1f});
    } else if (id == "hitech_estate") {
        k.part("Antenna", cylinder(0.02f, 0.03f, 0.6f, k.material("Trim", f.trim), 6), {0, top + 0.3f, 0});
        k.part("Beacon", sphere(0.07f, k.material("Beacon", "#4fe2dd"), 10, 6), {0, top + 0.62f, 0});
    } else if (id == "creative_office") {
        k.part("Sculpture", torus(0.12f, 0.22f, k.material("Roof", f.roof), 16, 6), {size.x / 2 + 0.3f, 0.24f, 0.2f},
               nullptr, turn_x(90));
    } else if (id == "seaside_commercial") {
        const auto awning = k.material("Awning", "#e8483f");
        const auto white = k.material("Trim", f.trim);
        // Four strips share the width exactly: at width 1.0 they are 0.25 wide with centres at
        // -0.375, -0.125, 0.125 and 0.375.
        for (int i = 0; i < 4; ++i)
            k.part("Awning", box({size.x / 4, 0.05f, 0.3f}, i % 2 ? white : awning),
                   {-size.x / 2 + size.x * (i + 0.5f) / 4, 0.55f, size.z / 2 + 0.15f}, nullptr, turn_x(20));
    }
}

// Expects level 1, 2 or 3. Level 3 is the landmark form, with four storeys instead of three and a
// taper that the lower levels lack.
SceneModel building(const Family& f, int level) {
    ModelKit k(std::string(f.id) + "_level" + std::to_string(level));
    const float storey_h = 0.55f;
    // The y of the footprint stays 0 because heights come from storey_h; only x and z are read
    // from it.
    const Vec3 foot = level == 1 ? Vec3{1.0f, 0, 0.9f} : level == 2 ? Vec3{1.3f, 0, 1.1f} : Vec3{1.5f, 0, 1.3f};
    const int storeys = level == 3 ? 4 : level;
    k.part("Base", box({foot.x + 0.3f, 0.08f, foot.z + 0.3f}, k.material("Base", "#d8cfb8")), {0, 0.04f, 0});
    // Running height, starting on top of the base slab. Each storey adds 0.6, so the roof begins
    // at 0.68, 1.28 or 2.48 for levels 1, 2 and 3.
    float y = 0.08f;
    for (int s = 0; s < storeys; ++s) {
        // A landmark narrows as it rises.
        const float shrink = level == 3 ? 1 - 0.12f * s : 1;
        // Level 3 uses factors 1, 0.88, 0.76 and 0.64. Only the storey at ground level is given a
        // door.
        storey(k, f, {foot.x * shrink, storey_h, foot.z * shrink}, y, s == 0);
        y += storey_h + 0.05f;
    }
    // Must repeat the factor of the last storey, 0.64 at level 3, or the roof would not fit the
    // walls under it.
    const float top_shrink = level == 3 ? 1 - 0.12f * (storeys - 1) : 1;
    roof(k, f, {foot.x * top_shrink, 0.6f, foot.z * top_shrink}, y);
    // Takes the full footprint, not the narrowed one, because most accents stand beside the ground
    // storey; y gives the roof line for those that depend on height.
    accent(k, f, level, foot, y);
    return std::move(k.model);
}

// ---- die, wallet, facilities ---------------------------------------------------------------

SceneModel dice() {
    ModelKit k("dice");
    const auto body = k.material("Dice ivory", "#fff8ea", 0.4f);
    const auto pip = k.material("Dice pip", "#27324a");
    const auto one = k.material("Dice pip one", "#e8483f");
    // Centred on the origin, unlike the remote dice, so each face lies 0.5 away along its axis and
    // the die can spin about its middle.
    k.part("Body", box({1, 1, 1}, body), {});
    // Pip layouts on a face, in the face's own (u, v) plane.
    const std::vector<std::vector<std::array<float, 2>>> layouts = {
        {{0, 0}},
        {{-0.25f, -0.25f}, {0.25f, 0.25f}},
        {{-0.25f, -0.25f}, {0, 0}, {0.25f, 0.25f}},
        {{-0.25f, -0.25f}, {0.25f, -0.25f}, {-0.25f, 0.25f}, {0.25f, 0.25f}},
        {{-0.25f, -0.25f}, {0.25f, -0.25f}, {0, 0}, {-0.25f, 0.25f}, {0.25f, 0.25f}},
        {{-0.25f, -0.27f}, {0.25f, -0.27f}, {-0.25f, 0}, {0.25f, 0}, {-0.25f, 0.27f}, {0.25f, 0.27f}},
    };
    // Value → the face's outward axis and the turn that brings a pip's +y onto it.
    const std::array<std::pair<Vec3, Quat>, 6> faces{{
        {{0, 1, 0}, {}},
        {{0, 0, 1}, turn_x(90)},
        {{1, 0, 0}, turn_z(-90)},
        {{-1, 0, 0}, turn_z(90)},
        {{0, 0, -1}, turn_x(-90)},
        {{0, -1, 0}, turn_x(180)},
    }};
    // Opposite faces add up to 7, as on a real die: 1 and 6 on y, 2 and 5 on z, 3 and 4 on x.
    // Value v uses index v - 1 in both tables.
    for (int value = 1; value <= 6; ++value) {
        SceneNode* face = k.group("Face" + std::to_string(value), faces[value - 1].first * 0.5f, nullptr,
                                  faces[value - 1].second);
        // The pair (u, v) becomes local x and z, and the face's turn carries it into place. Local
        // y = 0 is the face plane, so half of each pip's thickness shows. The single pip of value
        // 1 is larger and red.
        for (const auto& uv : layouts[value - 1])
            k.part("Pip", cylinder(value == 1 ? 0.16f : 0.09f, value == 1 ? 0.16f : 0.09f, 0.03f, value == 1 ? one : pip, 14),
                   {uv[0], 0.0f, uv[1]}, face);
    }
    return std::move(k.model);
}

SceneModel wallet() {
    ModelKit k("wallet");
    const auto leather = k.material("Player leather body", "#c98b55", 0.75f);
    const auto trim = k.material("Player leather trim", "#9c6b3f", 0.8f);
    const auto clasp = k.material("Wallet clasp", "#f2c14e", 0.35f, 0.25f);
    const auto coin = k.material("Coin gold", "#ffd75c", 0.35f, 0.25f);
    k.part("Body", box({1.6f, 0.7f, 0.9f}, leather), {0, 0.35f, 0});
    k.part("Seam", box({1.64f, 0.06f, 0.94f}, trim), {0, 0.1f, 0});
    for (int i = 0; i < 3; ++i)
        k.part("Coin", cylinder(0.2f, 0.2f, 0.05f, coin, 18), {-0.4f + i * 0.4f, 0.72f + 0.02f * i, 0.05f}, nullptr, turn_x(70));
    // The lid turns about its back edge.
    SceneNode* hinge = k.group("LidHinge", {0, 0.7f, -0.45f});
    k.part("Lid", box({1.62f, 0.12f, 0.92f}, leather), {0, 0.06f, 0.46f}, hinge);
    k.part("LidTrim", box({1.66f, 0.04f, 0.96f}, trim), {0, 0.0f, 0.46f}, hinge);
    // Hangs from 0.05 above the pivot to 0.21 below it, so with the lid closed it overlaps the
    // body's front.
    k.part("Clasp", box({0.22f, 0.26f, 0.05f}, clasp), {0, -0.08f, 0.94f}, hinge);
    return std::move(k.model);
}

SceneModel item_shop() {
    ModelKit k("item_shop");
    const auto wall = k.material("Shop wall", "#fff1cf");
    const auto red = k.material("Shop awning", "#ff706e");
    const auto white = k.material("Shop awning white", "#ffffff");
    const auto glass = k.material("Window", "#9fd8ff", 0.15f);
    k.part("Base", box({2.6f, 0.1f, 2.0f}, k.material("Base", "#d8cfb8")), {0, 0.05f, 0});
    k.part("Body", box({2.2f, 1.3f, 1.6f}, wall), {0, 0.75f, 0});
    k.part("Counter", box({1.5f, 0.55f, 0.06f}, glass), {0, 0.75f, 0.81f});
    // Six strips cover 2.3 from edge to edge: each is about 0.383 wide, and the first is centred
    // at about -0.958.
    for (int i = 0; i < 6; ++i)
        k.part("Awning", box({2.3f / 6, 0.06f, 0.55f}, i % 2 ? white : red), {-1.15f + 2.3f / 6 * (i + 0.5f), 1.45f, 1.0f},
               nullptr, turn_x(22));
    k.part("Roof", box({2.4f, 0.14f, 1.8f}, red), {0, 1.47f, 0});
    k.part("Sign", cylinder(0.32f, 0.32f, 0.08f, k.material("Sign", "#58b5ff"), 20), {0, 1.9f, 0.3f}, nullptr, turn_x(90));
    return std::move(k.model);
}

SceneModel bank() {
    ModelKit k("bank");
    const auto stone = k.material("Bank stone", "#f4ead2");
    const auto gold = k.material("Bank gold", "#d9a93f", 0.35f, 0.25f);
    k.part("Steps", box({2.8f, 0.2f, 2.2f}, stone), {0, 0.1f, 0});
    k.part("Hall", box({2.2f, 1.3f, 1.4f}, stone), {0, 0.85f, -0.2f});
    // Columns and hall share a centre height of 0.85 and a height of 1.3, so both stand on the
    // steps at 0.2 and meet the beam at 1.5.
    for (int i = 0; i < 4; ++i)
        k.part("Column", cylinder(0.11f, 0.12f, 1.3f, stone, 12), {-0.9f + i * 0.6f, 0.85f, 0.75f});
    k.part("Beam", box({2.5f, 0.16f, 1.9f}, stone), {0, 1.58f, 0});
    k.part("Pediment", cylinder(0, 1.2f, 0.45f, gold, 3), {0, 1.88f, 0}, nullptr, turn_y(90), {0.7f, 1, 1.15f});
    // The hall's front wall is at z = 0.5, so the coin starts 0.01 inside it and stands out by
    // 0.05.
    k.part("Coin", cylinder(0.22f, 0.22f, 0.06f, gold, 20), {0, 1.0f, 0.52f}, nullptr, turn_x(90));
    return std::move(k.model);
}

SceneModel ferry() {
    ModelKit k("ferry");
    const auto plank = k.material("Pier wood", "#b07a4a", 0.8f);
    const auto post = k.material("Pier post", "#6b4a2f", 0.8f);
    const auto hull = k.material("Ferry hull", "#ffffff");
    const auto stripe = k.material("Ferry stripe", "#58b5ff");
    // A spacing of 0.44 for planks 0.42 wide leaves gaps of 0.02 between them.
    for (int i = 0; i < 6; ++i) k.part("Plank", box({0.42f, 0.08f, 1.2f}, plank), {-1.1f + i * 0.44f, 0.5f, 0});
    // Three pairs of posts run from -0.1 to 0.7, passing below the model's origin and above the
    // deck, whose top is at 0.54.
    for (float x : {-1.2f, 0.0f, 1.2f})
        for (float z : {-0.55f, 0.55f}) k.part("Post", cylinder(0.07f, 0.07f, 0.8f, post, 8), {x, 0.3f, z});
    // Groups the boat so that it moves as one piece, apart from the pier. The cabin's offset of
    // 0.31 sets it on the hull's top, 0.16 above this node.
    SceneNode* boat = k.group("Ferry", {0.2f, 0.18f, 1.25f});
    k.part("Hull", box({1.8f, 0.32f, 0.6f}, hull), {}, boat);
    k.part("Stripe", box({1.82f, 0.06f, 0.62f}, stripe), {0, 0.05f, 0}, boat);
    k.part("Cabin", box({0.7f, 0.3f, 0.45f}, hull), {-0.2f, 0.31f, 0}, boat);
    k.part("Funnel", cylinder(0.08f, 0.1f, 0.3f, k.material("Funnel", "#ff706e"), 10), {0.3f, 0.45f, 0}, boat);
    return std::move(k.model);
}

}  // namespace

// Nothing is built while the table is filled; the last loop calls the makers one by one. An
// exception from a maker or the encoder leaves this method, and no partial list is returned.
std::vector<ModelFile> IslandModels::files() {
    std::vector<std::pair<QString, std::function<SceneModel()>>> makers = {
        {"island_items/remote_dice.glb", remote_dice},   {"island_items/roadblock.glb", roadblock},
        {"island_items/rent_waiver.glb", rent_waiver},   {"island_items/shield.glb", shield},
        {"island_items/build_coupon.glb", build_coupon}, {"island_items/demolition.glb", demolition},
        {"island_tycoon/crown.glb", crown},              {"island_tycoon/gavel.glb", gavel},
        {"island_tycoon/contract.glb", contract},        {"island_dice/dice.glb", dice},
        {"island_effects/wallet.glb", wallet},           {"island_facilities/item_shop.glb", item_shop},
        {"island_facilities/bank.glb", bank},            {"island_facilities/ferry.glb", ferry},
        {"kuloo_island/kuloo_island.glb", IslandMapModel::build},
    };
    // `f` refers to a row of the static table and may be captured by reference, but `level`
    // changes with the loop and must be captured by value. The first entry is
    // "island_buildings/bay_house_level1.glb".
    for (const Family& f : kFamilies)
        for (int level = 1; level <= 3; ++level)
            makers.emplace_back(QString("island_buildings/%1_level%2.glb").arg(f.id).arg(level),
                                [&f, level] { return building(f, level); });
    // The same index picks the file name and the figure, so ids() must hold at least six names in
    // the order figure() uses.
    for (int i = 0; i < 6; ++i)
        makers.emplace_back(QString("island_characters/%1.glb").arg(QString::fromStdString(IslandCharacters::ids()[i])),
                            [i] { return IslandCharacters::figure(i); });
    makers.emplace_back("island_characters/shared_motion.glb", IslandCharacters::motions);
    std::vector<ModelFile> out;
    // Each model is a temporary that is destroyed once encoded, so only the encoded results pile
    // up in memory.
    for (const auto& [path, make] : makers) out.push_back({path, encode_model(make())});
    return out;
}

}  // namespace assetgen
