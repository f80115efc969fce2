/*
 * Checks how the island's four facilities are read from a placement file, put into the map's scene
 * tree and switched between two rule sets. parse turns the file's text into entries, or into
 * nothing if a rule is broken; attach builds one holder per entry under a layer node;
 * apply_ruleset then adds or removes route cards and rewrites statuses and captions on that layer.
 * Tests use the packaged files as the good case and edit copies of them for the bad ones. The map
 * node is the shared state, so attach has to come before lookups and rule changes that expect a
 * layer.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FileIO.h"
#include "JsonRead.h"
#include "PackagedFiles.h"
#include "I18n.h"
#include "I18nService.h"
#include "IslandFacilities.h"
#include "IslandBoardPicker.h"
#include "SceneBounds.h"
#include "ScenePicker.h"

namespace jz {
namespace {

json packaged_file() {
    const auto text = read_file(packaged_path(IslandFacilities::PLACEMENTS));
    return text ? *parse_json(*text) : json();
}

json packaged_layout() {
    const auto text = read_file(packaged_path(IslandFacilities::LAYOUT));
    return text ? *parse_json(*text) : json();
}

class Facilities : public ::testing::Test {
protected:
    Facilities() { I18n::set_locale("zh_CN"); }
    ~Facilities() override { I18n::set_locale("zh_CN"); }

    // Needs attach to have run first, because the layer found by name is used at once.
    SceneNode* holder(const char* id) { return map.find("IslandFacilities")->find(id); }

    I18nService service;
    SceneNode map{"kuloo_island"};
};

TEST_F(Facilities, PackagedPlacementsPassAndEveryBrokenRuleRefusesTheFile) {
    const json good = packaged_file();
    ASSERT_EQ(IslandFacilities::parse(good.dump()).size(), 4u);
    EXPECT_EQ(IslandFacilities::definitions().size(), 4u);
    for (const auto& e : IslandFacilities::definitions()) {
        const float y = e["position"][1].get<float>();
        // Index 1 of a position is the height; the packaged heights lie from 3.7 to 4.2, and 4.3
        // is refused below.
        EXPECT_GE(y, 3.7f);
        EXPECT_LE(y, 4.2f);
    }
    json reordered = good;
    // The two swaps reverse the four entries, so the former last one, ferry_east, comes first:
    // parse keeps the order of the file.
    std::swap(reordered["placements"][0], reordered["placements"][3]);
    std::swap(reordered["placements"][1], reordered["placements"][2]);
    const json order = IslandFacilities::parse(reordered.dump());
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0]["id"], "ferry_east");
    json whole = good;
    whole["placements"][1]["routeIndex"] = 12.0;
    EXPECT_EQ(IslandFacilities::parse(whole.dump()).size(), 4u) << "12.0 is the number 12";

    const auto at = [](const json& file, const char* id) -> json& {
        for (json& e : const_cast<json&>(file)["placements"])
            if (e["id"] == id) return e;
        // A mistyped id stops the test here instead of leaving the file unedited and the case
        // meaningless.
        throw std::logic_error(id);
    };
    using Edit = std::function<void(json&)>;
    const std::vector<std::pair<const char*, Edit>> broken = {
        {"a fifth entry", [](json& f) { f["placements"].push_back(f["placements"][0]); }},
        {"a repeated id", [](json& f) { f["placements"][1] = f["placements"][0]; }},
        {"ferry shown as the bank", [&](json& f) { at(f, "ferry_west")["asset"] = "bank"; }},
        {"bank on 13", [&](json& f) { at(f, "bank")["routeIndex"] = 13; }},
        {"shop planned", [&](json& f) { at(f, "item_shop")["status"] = "planned"; }},
        {"height 4.3", [&](json& f) { at(f, "bank")["position"][1] = 4.3; }},
        {"scale 1.2", [&](json& f) { at(f, "ferry_east")["scale"] = 1.2; }},
        {"rotationY 7", [&](json& f) { at(f, "bank")["rotationY"] = 7; }},
        {"version 2", [](json& f) { f["version"] = 2; }},
        {"another map", [](json& f) { f["mapId"] = "other"; }},
        {"position of two", [&](json& f) { at(f, "bank")["position"].erase(2); }},
        {"position beyond 128", [&](json& f) { at(f, "bank")["position"][0] = 129; }},
        {"text route cell", [&](json& f) { at(f, "bank")["routeIndex"] = "12"; }},
        {"entry not an object", [](json& f) { f["placements"][2] = 7; }},
        {"no placements", [](json& f) { f.erase("placements"); }},
    };
    for (const auto& [what, edit] : broken) {
        // Each edit works on a fresh copy of the good file, so an empty result comes from that one
        // change. parse refuses the file as a whole instead of dropping the bad entry.
        json f = good;
        edit(f);
        EXPECT_TRUE(IslandFacilities::parse(f.dump()).empty()) << what;
    }
    json padded = good;
    // The 8200 spaces alone exceed the limit, however long the rest is.
    padded["note"] = std::string(8200, ' ');
    EXPECT_TRUE(IslandFacilities::parse(padded.dump()).empty()) << "over 8192 characters";
    EXPECT_TRUE(IslandFacilities::parse("{").empty());
    EXPECT_TRUE(IslandFacilities::parse("[]").empty());
}

TEST_F(Facilities, AttachOncePerMapAndNothingForARefusedFile) {
    EXPECT_EQ(IslandFacilities::attach(map, "other_map"), nullptr);
    SceneNode* layer = IslandFacilities::attach(map, "kuloo_island");
    ASSERT_NE(layer, nullptr);
    // A second attach finds the layer already there and returns it, so the map does not get
    // doubled holders or hit boxes.
    EXPECT_EQ(IslandFacilities::attach(map, "kuloo_island"), layer);
    ASSERT_EQ(layer->children().size(), 5u);   // four holders in the file's order, the shop's card
    EXPECT_EQ(layer->children()[0]->name(), "item_shop");
    EXPECT_EQ(layer->children()[3]->name(), "ferry_east");

    json reordered = packaged_file();
    std::reverse(reordered["placements"].begin(), reordered["placements"].end());
    SceneNode other{"kuloo_island"};
    SceneNode* second = IslandFacilities::attach(other, "kuloo_island", IslandFacilities::parse(reordered.dump()));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->children()[0]->name(), "ferry_east");
    EXPECT_EQ(second->children()[3]->name(), "item_shop");

    SceneNode refused{"kuloo_island"};
    EXPECT_EQ(IslandFacilities::attach(refused, "kuloo_island", IslandFacilities::parse("{}")), nullptr);
    // With no layer in the map this call must do nothing; count stays at 1, the map node itself.
    IslandFacilities::apply_ruleset(refused, true);
    EXPECT_EQ(refused.count(), 1u) << "no holders, boxes, captions or cards";
}

TEST_F(Facilities, RouteCardsAndCaptionsFollowTheRuleSet) {
    IslandFacilities::attach(map, "kuloo_island");
    SceneNode* layer = map.find("IslandFacilities");
    const SceneNode* shop_card = layer->find("ShopRouteCard");
    ASSERT_NE(shop_card, nullptr);
    EXPECT_EQ(shop_card->position(), (Vec3{-5.80645f, 4.145f, 30.84754f}));
    const json layout = packaged_layout();
    // The card's centre lies half its 0.35 thickness above the cell, so its underside rests on it:
    // 4.145 - 0.175 = 3.97.
    EXPECT_NEAR(shop_card->position().y - 0.175f, layout["route"][1]["position"][1].get<float>(), 1e-5f)
        << "route cell 1 lies under the shop's card";
    EXPECT_EQ(IslandFacilities::caption_text("item_shop", false), "海风商店\n落格选购");
    EXPECT_EQ(IslandFacilities::caption_text("bank", false), "金贝银行\n筹备中");
    EXPECT_EQ(layer->find("RouteCard12"), nullptr);

    IslandFacilities::apply_ruleset(map, true);
    for (int cell : {12, 14, 26}) {
        SCOPED_TRACE(cell);
        SceneNode* card = layer->find("RouteCard" + std::to_string(cell));
        ASSERT_NE(card, nullptr);
        const json& tile = layout["route"][std::size_t(cell)];
        EXPECT_NEAR(card->position().x, tile["position"][0].get<float>(), 1e-5f);
        EXPECT_NEAR(card->position().y, tile["position"][1].get<float>() + 0.175f, 1e-5f);
        EXPECT_EQ(card->rotation(), Quat::from_axis_angle({0, 1, 0}, tile["rotation_y"].get<float>()));
        const SceneNode* box = card->find("CardBox");
        const Vec3 size = box->mesh()->bounds().size();
        EXPECT_NEAR(size.x, tile["card_size"][0].get<float>(), 1e-5f);
        EXPECT_NEAR(size.y, 0.35f, 1e-6f);
        EXPECT_NEAR(size.z, tile["card_size"][1].get<float>(), 1e-5f);
        EXPECT_EQ(box->mesh()->surfaces[0].material->color, Rgba::hex("#43b4bc"));
        const SceneNode* icon = card->find("CardIcon");
        // 0.18 is 0.005 more than half the box's thickness, which lifts the flat icon just clear
        // of a top face at 0.175.
        EXPECT_FLOAT_EQ(icon->position().y, 0.18f);
        EXPECT_NEAR(icon->mesh()->bounds().size().x, 2.15f, 1e-5f);
        const auto& face = *icon->mesh()->surfaces[0].material;
        EXPECT_TRUE(face.alpha_scissor && face.unshaded);
        ASSERT_TRUE(face.texture);
        EXPECT_FALSE(face.texture->bytes.empty()) << "the icon picture is packaged";
    }
    EXPECT_EQ(holder("bank")->meta("status"), "active");
    EXPECT_EQ(IslandFacilities::caption_text("bank", true), "金贝银行\n本金赎回");
    EXPECT_EQ(IslandFacilities::caption_text("ferry_west", true), "西码头\n双向渡船 · 60");
    EXPECT_EQ(IslandFacilities::caption_text("ferry_east", true), "东码头\n双向渡船 · 60");
    EXPECT_EQ(holder("ferry_east")->find("PlannedLabel")->meta("p2"), "true");
    // The revision is read before the repeat; equality shows that no card was taken out and put
    // back, which looking for the cards alone would miss.
    const std::uint64_t revision = layer->child_revision();
    IslandFacilities::apply_ruleset(map, true);
    EXPECT_EQ(layer->child_revision(), revision) << "a repeated value changes nothing";

    IslandFacilities::apply_ruleset(map, false);
    for (int cell : {12, 14, 26}) EXPECT_EQ(layer->find("RouteCard" + std::to_string(cell)), nullptr);
    // The shop's card comes from attach and not from the rule set, so it survives the switch back.
    EXPECT_NE(layer->find("ShopRouteCard"), nullptr);
    EXPECT_EQ(holder("ferry_west")->meta("status"), "planned");
    EXPECT_EQ(holder("ferry_west")->find("PlannedLabel")->meta("p2"), "false");
    EXPECT_EQ(holder("ferry_west")->find("PlannedLabel")->meta("text"), "西码头\n筹备中");
    EXPECT_EQ(holder("item_shop")->find("PlannedLabel")->meta("text"), "海风商店\n落格选购");
}

TEST_F(Facilities, ALayoutWithoutTheCellsGetsNoCards) {
    IslandFacilities::attach(map, "kuloo_island");
    json layout = packaged_layout();
    // Two numbers are no position, and neither is a missing one, so cells 14 and 26 get no card.
    // Cell 12 lacks just its turn and still gets one: a bad cell does not spoil the others.
    layout["route"][14]["position"] = json::array({1, 2});
    layout["route"][26].erase("position");
    layout["route"][12].erase("rotation_y");
    IslandFacilities::apply_ruleset(map, true, layout);
    SceneNode* layer = map.find("IslandFacilities");
    ASSERT_NE(layer->find("RouteCard12"), nullptr);
    EXPECT_EQ(layer->find("RouteCard12")->rotation(), Quat{}) << "no turn when absent";
    EXPECT_EQ(layer->find("RouteCard14"), nullptr);
    EXPECT_EQ(layer->find("RouteCard26"), nullptr);
    // The switch off is needed: a repeated true changes nothing, so the new layout would not be
    // looked at.
    IslandFacilities::apply_ruleset(map, false);
    IslandFacilities::apply_ruleset(map, true, json{{"route", json::array({1, 2})}});
    EXPECT_EQ(layer->find("RouteCard12"), nullptr) << "a short route";
}

TEST_F(Facilities, HitBoxesOnLayerTwoAndCaptionsAboveTheModel) {
    IslandFacilities::attach(map, "kuloo_island");
    SceneNode* bank = holder("bank");
    SceneNode* hit = bank->find("FacilityHitbox");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->collision_layer(), IslandFacilities::HIT_LAYER);
    EXPECT_EQ(IslandBoardPicker::facility_route(*hit), 12);
    EXPECT_EQ(bank->meta("route_index"), "12");
    const Box3 model = scene_bounds(*bank->find("Model"));
    ASSERT_TRUE(hit->collision_box());
    // The box has to match the model's bounds exactly, so a changed model needs no new number
    // here.
    EXPECT_EQ(*hit->collision_box(), model);
    SceneNode* label = bank->find("PlannedLabel");
    EXPECT_NEAR(label->position().y, model.max.y + 0.4f, 1e-5f);
    EXPECT_EQ(label->meta("facility_id"), "bank");

    // A ray down through the bank finds its box on layer 2, and nothing on another layer.
    const Vec3 top = bank->global_transform().map_point(model.centre() + Vec3{0, 20, 0});
    const Ray down{top, {0, -1, 0}};
    const ScenePick pick = ScenePicker::pick(map, down, IslandFacilities::HIT_LAYER);
    ASSERT_EQ(pick.node, hit);
    EXPECT_EQ(ScenePicker::pick(map, down, 1).node, nullptr);

    // A language change renders the captions again.
    const SceneNode* before = label->find("CaptionText");
    // The size is copied now because refresh_language may replace the node that before points to;
    // for the same reason the caption is looked up again afterwards.
    const std::size_t zh_bytes = before->mesh()->surfaces[0].material->texture->bytes.size();
    I18n::set_locale("en");
    EXPECT_EQ(IslandFacilities::caption_text("bank", false), "Golden Shell Bank\nComing soon");
    // caption_text follows the new locale at once, but the drawn captions are pictures and need
    // this call. The text cannot be read back from a picture, so a different byte count serves as
    // the sign of a new one.
    IslandFacilities::refresh_language(map);
    const SceneNode* after = label->find("CaptionText");
    EXPECT_NE(after->mesh()->surfaces[0].material->texture->bytes.size(), zh_bytes);
}

}  // namespace
}  // namespace jz
