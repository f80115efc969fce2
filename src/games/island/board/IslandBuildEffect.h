#pragma once
// The construction on a plot when a building rises there: the new building grows out of the
// ground with an overshoot, the old one sinks away, dust and sparks spread, a ring widens, a
// caption floats up and a landmark's crown grows in; 1.35 s on the effect's own clock. The
// effect's nodes live under the plot's node in "ConstructionEffect"; the buildings are found by
// id under the plot, so one freed meanwhile is noticed rather than touched. Destroying the effect
// before it settles (its plot leaves the board) leaves the new building at rest and the old one
// gone; the plot node must outlive the effect.
#include <QString>
#include <cstdint>

#include "SceneNode.h"

namespace jz {

class IslandBuildEffect {
public:
    static constexpr float DURATION = 1.35f;

    explicit IslandBuildEffect(SceneNode& plot);
    ~IslandBuildEffect();
    IslandBuildEffect(const IslandBuildEffect&) = delete;
    IslandBuildEffect& operator=(const IslandBuildEffect&) = delete;

    // The crown "MaxLevelCrown" added to a level-3 building; null at any other level.
    static SceneNode* decorate(SceneNode& building, int level);

    // `fresh` and `old` are nodes under the plot; `old` may be null.
    void start(SceneNode* fresh, SceneNode* old, Rgba tint, int level, bool reduce);
    // Shows the effect at that time; never goes back.
    void apply_elapsed(float seconds);
    // One frame: the time moves on by `seconds`.
    void advance(float seconds) { apply_elapsed(_elapsed + seconds); }
    // Ends at once: the building at rest, the old one freed, the effect's nodes removed.
    void finish();

    bool settled() const { return _settled; }
    float elapsed() const { return _elapsed; }
    // The caption's text, in the language of the start.
    const QString& caption_text() const { return _caption_text; }
    // The effect's node, null once it has removed itself.
    SceneNode* node() const { return _node; }

private:
    SceneNode* building() const;
    SceneNode* old_building() const;
    void build_parts(Rgba tint, int level);
    void place_particles(SceneNode& set, bool sparks, float fade);

    SceneNode& _plot;
    SceneNode* _node = nullptr;
    std::uint64_t _building = 0, _old = 0, _crown = 0;
    float _elapsed = 0;
    bool _reduced = false;
    bool _settled = false;
    SceneNode* _caption = nullptr;
    QString _caption_text;
    float _caption_y = 0;
    SceneNode* _dust = nullptr;
    SceneNode* _sparks = nullptr;
    SceneNode* _ring = nullptr;
};

}  // namespace jz
