#pragma once
// The board's pieces, one per seat: their figures, foot rings, seat tags and shields, where they
// stand, the walk of the moving piece in step with the host's move timeline, and the short
// reactions and holds the event effect asks for.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "IslandBoardLayout.h"
#include "IslandCharacter.h"

namespace jz {

using json = nlohmann::json;

struct BoardPiece {
    SceneNode* node = nullptr;
    std::unique_ptr<IslandCharacter> figure;
    SceneNode* tag = nullptr;
    SceneNode* shield = nullptr;
    float yaw = 0;
};

class IslandBoardPieces {
public:
    static constexpr float SCALE = 2.05f;
    static constexpr int REACTION_MS = 1200, HOLD_MS = 2800;

    // `sound` plays a cue at a volume in dB.
    IslandBoardPieces(SceneNode& layer, std::function<void(const char*, double)> sound);

    // Frees every piece, reaction and walk (a new match).
    void clear();
    // Brings the pieces up to a view of a later phase: new pieces, shields, walks and stands.
    void apply(const json& view, const IslandBoardLayout& layout, std::int64_t now_ms);
    // One frame: reactions expire, the walker walks, every figure moves on.
    void frame(std::int64_t now_ms, float seconds);

    // Where `seat` stands on route cell `cell`.
    Vec3 route_position(int seat, int cell) const;

    bool react(int seat, const std::string& motion, std::int64_t now_ms);
    bool hold(int seat, std::int64_t now_ms);
    void clear_reactions();
    bool reacting(int seat) const { return _reactions.count(seat) > 0; }

    int size() const { return int(_pieces.size()); }
    BoardPiece& piece(int seat) { return _pieces[size_t(seat)]; }
    const BoardPiece& piece(int seat) const { return _pieces[size_t(seat)]; }
    int moving_seat() const { return _moving_seat; }
    // Seconds of the move's timeline shown so far.
    float move_elapsed() const { return float(_move_elapsed_ms) / 1000.0f; }
    const std::vector<int>& path() const { return _path; }

private:
    struct Reaction {
        std::int64_t until;
        std::string motion;    // "" for a hold
    };
    void make_piece(int seat, int character);
    void start_walk(const json& move, const std::string& key, std::int64_t now_ms);
    double steps_at(std::int64_t elapsed_ms) const;
    void walk(std::int64_t now_ms, float seconds);
    void face(BoardPiece& p, float yaw);

    SceneNode& _layer;
    std::function<void(const char*, double)> _sound;
    const IslandBoardLayout* _layout = nullptr;
    bool _raised_services = false;
    std::vector<BoardPiece> _pieces;
    std::map<int, Reaction> _reactions;
    std::vector<int> _path;
    int _moving_seat = -1;
    // Whole milliseconds, so a step lands exactly on its tick.
    std::int64_t _move_elapsed_ms = 0, _move_duration_ms = 1, _move_lead_ms = 0;
    std::int64_t _move_clock_ms = 0;
    std::string _motion_key;
    int _step_sound = 0;
};

}  // namespace jz
