#pragma once
// The mark of an owned plot: a base and border in the owner's colour, a golden flag pole that
// drops in when the plot is bought (650 ms), and the owner's badge placed from the camera.
// Its nodes live under the plot's node in "PropertyMarker"; the plot node must outlive it.
#include <cstdint>
#include <memory>
#include <vector>

#include <QString>
#include <nlohmann/json.hpp>

#include "OwnerBadge.h"
#include "OrthoRig.h"
#include "SceneNode.h"

namespace jz {

class IslandPropertyMarker {
public:
    static constexpr const char* NEUTRAL_BASE = "#d2e9b5";
    static constexpr int CLAIM_MS = 650;

    explicit IslandPropertyMarker(SceneNode& plot);
    ~IslandPropertyMarker();
    IslandPropertyMarker(const IslandPropertyMarker&) = delete;
    IslandPropertyMarker& operator=(const IslandPropertyMarker&) = delete;

    // The player's preset avatar: their own when it is a preset id, else the one of their figure.
    static QString avatar_id_for(const nlohmann::json& player);

    void configure(int seat, int level, const nlohmann::json& player, bool mine, Rgba tint);
    void plant_flag(std::int64_t now_ms);
    // The claim's frame; nothing once it has finished.
    void update(std::int64_t now_ms);
    bool claiming() const { return _claiming; }
    void update_camera(const OrthoRig& camera, bool suppressed);

    int owner_seat() const { return _seat; }
    Rgba color() const { return _color; }
    float claim_progress() const { return _progress; }
    OwnerBadge& badge() { return _badge; }
    const OwnerBadge& badge() const { return _badge; }
    SceneNode& node() const { return *_node; }
    SceneNode& base() const { return *_base; }
    const std::vector<SceneNode*>& borders() const { return _borders; }
    SceneNode& flag() const { return *_flag; }

private:
    void apply_claim();

    SceneNode& _plot;
    SceneNode* _node;
    SceneNode* _base;
    std::vector<SceneNode*> _borders;
    SceneNode* _flag;
    OwnerBadge _badge;
    int _seat = -1;
    Rgba _color;
    Rgba _target_base;
    float _progress = 1;
    std::int64_t _claim_started_ms = 0;
    bool _claiming = false;
};

}  // namespace jz
