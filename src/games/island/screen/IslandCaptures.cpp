/*
 * Runs a developer capture as a queue of steps, each a condition and an action, that tick() works
 * through from the front. The constructor queues the capture the switches ask for, and later steps
 * may queue more. Time comes from the frame clock through _now_ms, and _wait_until carries a
 * deadline from one step to the next. The last step prints the result and quits through the
 * output's callbacks.
 */
#include "IslandCaptures.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <cstdio>
#include <system_error>

#include "FileIO.h"
#include "FrameClock.h"
#include "IslandArtifacts.h"
#include "IslandDevSwitches.h"

namespace jz {

namespace fs = std::filesystem;

namespace {

struct Sample {
    float at;
    const char* file;
};
// The times are seconds into the throw and have to rise, since the samples are queued and awaited
// in this order.
constexpr Sample DICE_SAMPLES[] = {
    {0.5f, "dice_throw.png"}, {0.95f, "dice_rolling.png"}, {2.1f, "dice_reveal.png"}, {3.0f, "dice_return.png"}};

}  // namespace

fs::path IslandCaptures::artifacts_folder() { return island_artifacts_folder(); }

fs::path IslandCaptures::motion_folder() { return fs::path(QDir::tempPath().toStdString()) / "jorvizet-dice-motion"; }

IslandCaptures::Output IslandCaptures::app_output() {
    Output output;
    output.artifacts = artifacts_folder();
    output.motion = motion_folder();
    output.print = [](const std::string& line) {
        std::fprintf(stdout, "%s\n", line.c_str());
        std::fflush(stdout);
    };
    output.quit = [](int code) { QCoreApplication::exit(code); };
    return output;
}

IslandCaptures::IslandCaptures(FrameClock& clock, const IslandDevSwitches& switches, Target target, Output output,
                               QObject* parent)
    : QObject(parent), FrameNode(clock), _target(std::move(target)), _output(std::move(output)),
      _now_ms(clock.now_ms()), _started_ms(_now_ms) {
    // One capture runs at most: with both the island and the dice switch set, the island wins.
    // With none set the queue stays empty and tick() does nothing.
    if (switches.capture_island) capture_island();
    else if (switches.capture_dice) capture_dice();
    else if (switches.capture_dice_motion) capture_motion();
}

void IslandCaptures::tick(int64_t now_ms) {
    _now_ms = now_ms;
    // One step a frame, so a step after a drawn frame sees the next one.
    if (_steps.empty() || !_steps.front().ready()) return;
    // The step leaves the queue before it runs, because its action may append further steps, as
    // motion_frame() does.
    const Step step = std::move(_steps.front());
    _steps.pop_front();
    step.run();
}

void IslandCaptures::then(std::function<bool()> ready, std::function<void()> run) {
    _steps.push_back({std::move(ready), std::move(run)});
}

// Takes two ticks: the first asks the window to repaint, the next one runs the action.
void IslandCaptures::after_frame(std::function<void()> run) {
    then([] { return true; }, [this] {
        if (QWidget* window = _target.window()) window->update();
    });
    then([] { return true; }, std::move(run));
}

std::string IslandCaptures::save(const fs::path& path) const {
    QWidget* window = _target.window();
    std::error_code error;
    // An error here is not checked by itself; a folder that can't be made shows up as a failed
    // save below.
    fs::create_directories(path.parent_path(), error);
    const bool saved = window && window->grab().save(QString::fromStdString(path.string()), "PNG");
    return saved ? "OK" : "FAILED";
}

void IslandCaptures::capture_island() {
    // Empty actions make pure waits. Once 18000 ms have passed since construction, the repaint
    // request comes one tick later and the picture one tick after that.
    then([this] { return _now_ms - _started_ms >= OVERVIEW_AFTER_MS; }, [] {});
    after_frame([this] {
        const std::string result = save(_output.artifacts / "gameplay_overview.png");
        _output.print("island_game capture: " + result + " properties=" + std::to_string(_target.properties()));
        _target.follow();
        // The deadline is set when this action runs, not when the steps are queued, so the 1500 ms
        // count from the switch to the following camera.
        _wait_until = _now_ms + FOLLOW_AFTER_MS;
    });
    then([this] { return _now_ms >= _wait_until; }, [] {});
    after_frame([this] {
        const std::string result = save(_output.artifacts / "gameplay_follow.png");
        _output.print("island_follow capture: " + result);
        // The exit status comes from this second picture; the result of the first is printed
        // above.
        _output.quit(result == "OK" ? 0 : 1);
    });
}

void IslandCaptures::capture_dice() {
    // Waits without a limit until a throw is shown.
    then([this] { return _target.dice().shown; }, [] {});
    for (const Sample& sample : DICE_SAMPLES) {
        // A sample the presentation ends before is missed, not waited for.
        auto missed = std::make_shared<bool>(false);
        // The wait also ends when the throw is gone or ends too early: with an end_at of 2.5, the
        // sample at 3.0 is marked missed at once. The flag is shared by pointer because the later
        // step holds its own copy of the captures.
        then([this, sample] {
            const Dice dice = _target.dice();
            return dice.elapsed >= sample.at || !dice.shown || sample.at > dice.end_at;
        }, [this, sample, missed] {
            const Dice dice = _target.dice();
            *missed = !dice.shown || sample.at > dice.end_at;
        });
        // The sample is captured by value, since the loop is long over when this runs.
        after_frame([this, sample, missed] {
            const std::string result = *missed ? "MISSED" : save(_output.artifacts / sample.file);
            if (result == "OK") return;
            // A later failure replaces an earlier one in the printed line, while _all_saved stays
            // false once cleared.
            _failure = result;
            _all_saved = false;
        });
    }
    then([] { return true; }, [this] {
        _output.print("island_dice capture: " + (_failure.empty() ? std::string("OK") : _failure) + " result=" +
                      dice_result());
        _output.quit(_all_saved ? 0 : 1);
    });
}

std::string IslandCaptures::dice_result() const {
    // Absent dice read as 0, so a single value 4 gives "[4, 0]".
    const std::vector<int> values = _target.dice().values;
    const int a = values.size() > 0 ? values[0] : 0, b = values.size() > 1 ? values[1] : 0;
    return "[" + std::to_string(a) + ", " + std::to_string(b) + "]";
}

void IslandCaptures::capture_motion() {
    then([this] { return _target.dice().shown; }, [this] {
        std::error_code error;
        fs::create_directories(_output.motion, error);
        // Zero lets the first frame be taken on the next tick.
        _wait_until = 0;
    });
    then([this] { return _now_ms >= _wait_until; }, [this] { motion_frame(); });
}

// Saves one picture and queues itself again while the throw is shown, then writes the closing
// picture and the index.
void IslandCaptures::motion_frame() {
    if (_target.dice().shown) {
        char name[32];
        // The number is the count of entries so far, so names run from frame_000.png without gaps;
        // a failed save still adds its entry.
        std::snprintf(name, sizeof name, "frame_%03d.png", static_cast<int>(_frames.size()));
        const int64_t at = _now_ms;
        if (save(_output.motion / name) != "OK") {
            _failure = "FAILED";
            _all_saved = false;
        }
        _frames.push_back({{"file", name}, {"ms", at}});
        // Ticks 16 ms apart give a picture on every second one: after a picture at 0 the deadline
        // is 30, tick 16 is too early and tick 32 saves.
        _wait_until = _now_ms + MOTION_STEP_MS;
        then([this] { return _now_ms >= _wait_until; }, [this] { motion_frame(); });
        return;
    }
    after_frame([this] {
        save(_output.motion / "return.png");  // not counted
        // This entry raises the printed count, so 40 pictures of the throw give frames=41.
        _frames.push_back({{"file", "return.png"}, {"ms", _now_ms}});
        write_file_atomic(_output.motion / "frames.json", _frames.dump(2));
        _output.print("island_dice motion capture: " + (_failure.empty() ? std::string("OK") : _failure) +
                      " frames=" + std::to_string(_frames.size()));
        _output.quit(_all_saved ? 0 : 1);
    });
}

}  // namespace jz
