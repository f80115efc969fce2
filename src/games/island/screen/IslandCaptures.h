#pragma once
// The island screen's developer captures: pictures of the running game ("--capture-island"), four
// moments of one dice throw ("--capture-dice") or every frame of one ("--capture-dice-motion").
// Each prints one line and quits the app, with status 0 when the pictures it counts were saved.
// The steps wait on the frame step while the screen and its effects go on as usual.
#include <QObject>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FrameNode.h"

class QWidget;

namespace jz {

class IslandDevSwitches;

class IslandCaptures : public QObject, public FrameNode {
    Q_OBJECT
public:
    static constexpr int64_t OVERVIEW_AFTER_MS = 18000;
    static constexpr int64_t FOLLOW_AFTER_MS = 1500;
    static constexpr int64_t MOTION_STEP_MS = 30;

    // The dice effect as the captures read it.
    struct Dice {
        bool shown = false;
        float elapsed = 0;  // seconds into the throw
        float end_at = 0;   // when its presentation ends
        std::vector<int> values;
    };
    // What is captured: the window to save, the board's plot count and following camera, the dice.
    struct Target {
        std::function<QWidget*()> window;
        std::function<int()> properties;
        std::function<void()> follow;
        std::function<Dice()> dice;
    };
    struct Output {
        std::filesystem::path artifacts;  // the game's and the four samples' pictures
        std::filesystem::path motion;     // every frame of a throw
        std::function<void(const std::string&)> print;
        std::function<void(int)> quit;
    };

    // "artifacts/kuloo-island" one level above the packaged data's root.
    static std::filesystem::path artifacts_folder();
    // "jorvizet-dice-motion" in the system's temporary folder.
    static std::filesystem::path motion_folder();
    // The app's own output: those folders, standard output and the app's exit.
    static Output app_output();

    // Runs the capture the switches ask for ("--capture-island" first, then "--capture-dice");
    // none when they ask for none.
    IslandCaptures(FrameClock& clock, const IslandDevSwitches& switches, Target target, Output output,
                   QObject* parent = nullptr);

    void tick(int64_t now_ms) override;

private:
    struct Step {
        std::function<bool()> ready;
        std::function<void()> run;
    };

    void capture_island();
    void capture_dice();
    void capture_motion();
    void motion_frame();
    // Saves the window's picture; the name of the result ("OK" or "FAILED").
    std::string save(const std::filesystem::path& path) const;
    void then(std::function<bool()> ready, std::function<void()> run);
    // The next step runs on the next frame, once the window has drawn again.
    void after_frame(std::function<void()> run);
    std::string dice_result() const;

    Target _target;
    Output _output;
    std::deque<Step> _steps;
    int64_t _now_ms = 0;
    int64_t _started_ms = 0;
    int64_t _wait_until = 0;
    std::string _failure;
    bool _all_saved = true;
    nlohmann::json _frames = nlohmann::json::array();
};

}  // namespace jz
