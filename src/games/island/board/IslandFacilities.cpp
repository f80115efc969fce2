/*
 * Checks the packaged placements of the island's facilities, builds one layer of nodes from them
 * under the map model, and later switches that layer between rule sets and languages. The data
 * runs from `definitions` through `parse` into `attach`, which makes a holder with model, hit box
 * and caption for each placement. What the code must remember sits in the nodes' meta values, so a
 * caption can be drawn again from its label alone. `attach` has to come first: `apply_ruleset` and
 * `refresh_language` look the layer up by name and do nothing without it.
 */
#include "IslandFacilities.h"

#include <QString>
#include <cmath>
#include <map>

#include "FileIO.h"
#include "JsonRead.h"
#include "PackagedFiles.h"
#include "BillboardText.h"
#include "IslandBoardPicker.h"
#include "IslandModelLibrary.h"
#include "ProceduralMesh.h"
#include "SceneBounds.h"
#include "SceneFlatten.h"
#include "Language.h"

namespace jz {
namespace {

using json = nlohmann::json;
// One full turn in radians, the most a placement's `rotationY` may be in either direction.
constexpr double kTwoPi = 6.283185307179586;
// Half the 0.35 height of the card box, added to a tile's y so that the card stands on the tile
// instead of sinking halfway into it.
constexpr float kCardRaise = 0.175f;

// The pointer leads into the constant table, so it stays valid for the whole run, and
// `valid_entry` can subtract the table's start from it to get an index. An unknown id gives null.
const IslandFacilityEntry* entry_of(std::string_view id) {
    for (const IslandFacilityEntry& e : IslandFacilities::ENTRIES)
        if (e.id == id) return &e;
    return nullptr;
}

// The type is tested first because `get<double>` throws on a string or an object. Both ends of the
// range are allowed.
bool finite_within(const json& v, double low, double high) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    return std::isfinite(d) && d >= low && d <= high;
}

// The entry's checked fields, or null when any rule fails.
bool valid_entry(const json& e, std::array<bool, 4>& seen) {
    if (!e.is_object() || !has_string(e, "id")) return false;
    const IslandFacilityEntry* known = entry_of(read_string(e, "id"));
    if (!known) return false;
    // The distance from the table's start is the entry's index: "ferry_west" gives 2.
    const std::size_t k = std::size_t(known - IslandFacilities::ENTRIES.data());
    // A second entry with the same id fails here. Together with the count check in `parse`, this
    // means an accepted file names each of the four facilities exactly once.
    if (seen[k]) return false;
    seen[k] = true;
    if (!has_string(e, "asset") || read_string(e, "asset") != known->asset) return false;
    const json* route = field(e, "routeIndex");
    // Both bounds are the table's own cell, so the file can confirm a facility's cell but not move
    // it: the bank passes with 12 alone.
    if (!route || !integer(*route, known->route_index, known->route_index)) return false;
    // The file describes the state before any rule set is applied: the shop is open and the other
    // three are planned. `apply_ruleset` changes the status on the nodes later.
    if (!has_string(e, "status") || read_string(e, "status") != (known->id == "item_shop" ? "active" : "planned"))
        return false;
    const json* position = field(e, "position");
    if (!position || !position->is_array() || position->size() != 3) return false;
    for (const json& n : *position)
        if (!finite_within(n, -128, 128)) return false;
    // The height has a much tighter range than x and z: a y of 5 passes the loop above and is
    // refused here.
    if (!finite_within((*position)[1], 3.7, 4.2)) return false;
    const json* turn = field(e, "rotationY");
    const json* scale = field(e, "scale");
    return turn && finite_within(*turn, -kTwoPi, kTwoPi) && scale && finite_within(*scale, 0.6, 1.0);
}

// Does no checking of its own: `a` must be an array of at least three numbers, which `valid_entry`
// or the caller's own checks have to establish first.
Vec3 vec3(const json& a) { return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()}; }

// Textures are cached by path for the rest of the run, so the two ferry cards share one texture
// and a switch of rule set doesn't read the files again.
std::shared_ptr<const SceneTexture> icon(const std::string& path) {
    static std::map<std::string, std::shared_ptr<const SceneTexture>> icons;
    // A reference to the map's slot, so the assignment below fills the cache as well as the
    // result.
    auto& kept = icons[path];
    if (!kept) {
        auto t = std::make_shared<SceneTexture>();
        t->name = path;
        const std::string full = packaged_path(path);
        // A file that can't be found or read leaves the bytes empty, and that empty texture is
        // cached too, so the read isn't tried again.
        if (const auto bytes = full.empty() ? std::nullopt : read_file(full)) t->bytes.assign(bytes->begin(), bytes->end());
        kept = std::move(t);
    }
    return kept;
}

// A raised teal card on a route tile with the facility's icon on top.
void add_card(SceneNode& layer, const std::string& name, Vec3 at, float turn, float w, float d, const std::string& icon_path) {
    // Made on the first call and shared by every card after that, so a change to this material
    // would show on all of them.
    static const MaterialRef teal = make_material("RouteCard", Rgba::hex("#43b4bc"));
    SceneNode* card = layer.add_child(name);
    card->set_position(at);
    card->set_rotation(Quat::from_axis_angle({0, 1, 0}, turn));
    card->add_child("CardBox")->set_mesh(ProceduralMesh::box({w, 0.35f, d}, teal));
    auto face = std::make_shared<SceneMaterial>();
    face->name = "RouteCardIcon";
    face->unshaded = true;
    face->alpha_scissor = true;
    face->texture = icon(icon_path);
    SceneNode* picture = card->add_child("CardIcon");
    picture->set_mesh(ProceduralMesh::plane(2.15f, 2.15f, face));
    // The box reaches 0.175 above its centre, so 0.18 keeps the picture 0.005 clear of its top; at
    // the same height the two surfaces would flicker against each other.
    picture->set_position({0, 0.18f, 0});
}

// Takes its input from the label's own "facility_id" and "p2" values, so both must be set before
// the call. The plain caption is also kept on the label as "text".
void render_caption(SceneNode& label) {
    const std::string& id = label.meta("facility_id");
    BillboardStyle style;
    style.pixel_size = 28;
    style.bold = false;
    style.fill = Rgba::hex("#fff0c5");
    style.outline = Rgba::hex("#25455b");
    style.outline_px = 7;
    style.pixel_world = 0.018f;
    const QString shown = IslandFacilities::caption_text(id, label.meta("p2") == "true");
    label.set_meta("text", shown.toStdString());
    auto text = BillboardText::make(shown, style);
    // The old text goes before the new one is added, so a label drawn again doesn't show two
    // captions on top of each other.
    label.clear_children();
    text->set_name("CaptionText");
    label.add_child(std::move(text));
}

// Looks at the direct children only. The layer still belongs to the map root, so the pointer must
// not be used after the map model is gone.
SceneNode* layer_of(SceneNode& map_root) {
    for (const auto& child : map_root.children())
        if (child->name() == "IslandFacilities") return child.get();
    return nullptr;
}

}  // namespace

// All or nothing: one bad entry refuses the whole file, so `attach` never builds from a partly
// valid one by way of `definitions`.
json IslandFacilities::parse(std::string_view text) {
    // The size is in bytes, not characters, and is tested before parsing so that an oversized text
    // costs no parse.
    if (text.size() > MAX_FILE_CHARS) return json::array();
    const auto file = parse_json(text);
    if (!file || !file->is_object()) return json::array();
    const json* version = field(*file, "version");
    if (!version || !integer(*version, 1, 1)) return json::array();
    if (!has_string(*file, "mapId") || read_string(*file, "mapId") != "kuloo_island") return json::array();
    const json* placements = field(*file, "placements");
    // The exact count matters: with three entries each could pass on its own and one facility
    // would still be missing.
    if (!placements || !placements->is_array() || placements->size() != ENTRIES.size()) return json::array();
    std::array<bool, 4> seen{};
    for (const json& e : *placements)
        if (!valid_entry(e, seen)) return json::array();
    return *placements;
}

json IslandFacilities::definitions() {
    const std::string full = packaged_path(PLACEMENTS);
    const auto text = full.empty() ? std::nullopt : read_file(full);
    return text ? parse(*text) : json::array();
}

QString IslandFacilities::caption_text(std::string_view facility_id, bool p2) {
    const IslandFacilityEntry* e = entry_of(facility_id);
    if (!e) return {};
    // The order of the cases decides: the shop ignores `p2`, then everything else is planned
    // without it, and the last line is left for the two ferries. "bank" with `p2` false therefore
    // gives its name over "筹备中".
    const char* line = facility_id == "item_shop" ? "\n落格选购"
                       : !p2                      ? "\n筹备中"
                       : facility_id == "bank"    ? "\n本金赎回"
                                                  : "\n双向渡船 · 60";
    // Name and second line are translated separately, so the leading line break is part of the
    // second lookup's key. The name's length is passed along because a `string_view` need not end
    // in a null byte.
    return translated(QString::fromUtf8(e->name.data(), int(e->name.size()))) + translated(QString::fromUtf8(line));
}

SceneNode* IslandFacilities::attach(SceneNode& map_root, std::string_view map_id) {
    if (map_id != "kuloo_island") return nullptr;
    // Looking for the layer first means a repeated call returns it without reading the placements
    // file again.
    if (SceneNode* layer = layer_of(map_root)) return layer;
    return attach(map_root, map_id, definitions());
}

// Expects placements that `parse` has accepted: the position, turn and scale are read below
// without checks. If the layer already exists it is returned as it is and the given placements are
// ignored.
SceneNode* IslandFacilities::attach(SceneNode& map_root, std::string_view map_id, const json& placements) {
    if (map_id != "kuloo_island") return nullptr;
    if (SceneNode* layer = layer_of(map_root)) return layer;
    if (!placements.is_array() || placements.empty()) return nullptr;
    SceneNode* layer = map_root.add_child("IslandFacilities");
    for (const json& e : placements) {
        const std::string id = read_string(e, "id");
        const IslandFacilityEntry* known = entry_of(id);
        if (!known) continue;
        SceneNode* holder = layer->add_child(id);
        holder->set_position(vec3(e["position"]));
        holder->set_rotation(Quat::from_axis_angle({0, 1, 0}, e["rotationY"].get<float>()));
        const float s = e["scale"].get<float>();
        holder->set_scale({s, s, s});
        holder->set_meta("route_index", std::to_string(known->route_index));
        holder->set_meta("status", read_string(e, "status"));
        // A facility stands still: its parts draw as one mesh a material.
        auto model = SceneFlatten::flatten(
            *IslandModelLibrary::shared().instance("assets/island_facilities/" + std::string(known->asset) + ".glb"));
        model->set_name("Model");
        SceneNode* placed = holder->add_child(std::move(model));
        std::vector<Box3> boxes;
        // Measuring from the identity instead of the holder's transform keeps the bounds in the
        // holder's own space. The hit box is a child of the same holder, so it takes on the turn
        // and scale once, not twice.
        collect_bounds(*placed, Mat4::identity(), boxes);
        Box3 all;
        for (const Box3& b : boxes) all.merge(b);
        // A model without geometry still gets a one-unit cube, so it can be tapped and its caption
        // has a height to stand on.
        if (all.empty()) all = Box3::from({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
        SceneNode* hit = holder->add_child("FacilityHitbox");
        hit->set_collision(HIT_LAYER, all);
        IslandBoardPicker::tag_facility(*hit, known->route_index);
        SceneNode* label = holder->add_child("PlannedLabel");
        // The gap of 0.4 is in the holder's units and shrinks with its scale. With the fallback
        // cube the label sits at 0.5 + 0.4 = 0.9.
        label->set_position({0, all.max.y + 0.4f, 0});
        label->set_meta("facility_id", id);
        label->set_meta("p2", "false");
        render_caption(*label);
    }
    // The shop's card doesn't depend on the rule set, so it is made here, under a name that the
    // removal of numbered cards in `apply_ruleset` doesn't match.
    add_card(*layer, "ShopRouteCard", {-5.80645f, 4.145f, 30.84754f}, 0.8932157117318895f, 3.63f, 3.8f,
             "assets/island_facilities/item_shop_icon.png");
    return layer;
}

void IslandFacilities::apply_ruleset(SceneNode& map_root, bool p2) {
    SceneNode* layer = layer_of(map_root);
    // Tested before the layout is read, so calling this again with the same rule set costs no file
    // access.
    if (!layer || (layer->meta("p2") == "true") == p2) return;
    json layout;
    if (p2) {
        const std::string full = packaged_path(LAYOUT);
        const auto text = full.empty() ? std::nullopt : read_file(full);
        if (auto parsed = text ? parse_json(*text) : std::nullopt) layout = std::move(*parsed);
    }
    // An unreadable layout arrives as a null value: the facilities still become active, only
    // without route cards.
    apply_ruleset(map_root, p2, layout);
}

void IslandFacilities::apply_ruleset(SceneNode& map_root, bool p2, const json& layout) {
    SceneNode* layer = layer_of(map_root);
    // The layer's "p2" value records the current state. When it already matches, the call does
    // nothing, even if `layout` differs from the one used before.
    if (!layer || (layer->meta("p2") == "true") == p2) return;
    layer->set_meta("p2", p2 ? "true" : "false");
    for (const char* id : {"bank", "ferry_west", "ferry_east"}) {
        SceneNode* holder = nullptr;
        for (const auto& child : layer->children())
            if (child->name() == id) holder = child.get();
        if (!holder) continue;
        holder->set_meta("status", p2 ? "active" : "planned");
        if (SceneNode* label = holder->find("PlannedLabel")) {
            label->set_meta("p2", p2 ? "true" : "false");
            render_caption(*label);
        }
    }
    // Cards are cleared for both directions: switching off ends after this, and switching on
    // starts with none, so a cell can't hold two.
    for (int cell : {12, 14, 26})
        if (SceneNode* card = layer->find("RouteCard" + std::to_string(cell))) layer->remove_child(card);
    if (!p2) return;
    // A cell that is missing or lacks a whole position gets no card.
    const json route = read_list(layout.is_object() ? layout : json::object(), "route");
    for (int cell : {12, 14, 26}) {
        // The cell number is the index into the route, so cell 12 needs a list of at least 13
        // tiles.
        if (std::size_t(cell) >= route.size() || !route[std::size_t(cell)].is_object()) continue;
        const json& tile = route[std::size_t(cell)];
        const json* position = field(tile, "position");
        if (!position || !position->is_array() || position->size() != 3) continue;
        if (!std::all_of(position->begin(), position->end(), [](const json& n) { return finite_within(n, -1e6, 1e6); }))
            continue;
        const json* turn = field(tile, "rotation_y");
        // A missing or unusable turn doesn't cost the tile its card; it falls back to 0. The size
        // below likewise keeps 3.63 by 3.8 unless both numbers are valid.
        const float yaw = turn && finite_within(*turn, -1e6, 1e6) ? turn->get<float>() : 0.0f;
        const json* size = field(tile, "card_size");
        float w = 3.63f, d = 3.8f;
        if (size && size->is_array() && size->size() == 2 && finite_within((*size)[0], 0, 100) &&
            finite_within((*size)[1], 0, 100)) {
            w = (*size)[0].get<float>();
            d = (*size)[1].get<float>();
        }
        add_card(*layer, "RouteCard" + std::to_string(cell), vec3(*position) + Vec3{0, kCardRaise, 0}, yaw, w, d,
                 std::string("assets/island_facilities/") + (cell == 12 ? "bank" : "ferry") + "_icon.png");
    }
}

void IslandFacilities::refresh_language(SceneNode& map_root) {
    SceneNode* layer = layer_of(map_root);
    if (!layer) return;
    // The layer's children include the route cards, which have no label and are passed over.
    for (const auto& holder : layer->children())
        if (SceneNode* label = holder->find("PlannedLabel")) render_caption(*label);
}

}  // namespace jz
