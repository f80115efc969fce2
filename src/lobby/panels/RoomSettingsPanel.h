#pragma once
// The host's room form ("settings"): name, capacity, game, AI players and visibility, edited on
// a working copy of the room; "保存设置" sends it all in one configuration, which resets every
// member's readiness. Closing without saving discards the copy.
#include <string>

#include <nlohmann/json.hpp>

#include "JZModal.h"

namespace jz {

class InputField;
class Stepper;
class Toggle;

class RoomSettingsPanel : public JZModal {
    Q_OBJECT
public:
    struct Working {
        int capacity = 4;
        std::string game;
        int ai_count = 0;
        bool visible_nearby = true;
        bool allow_spectate = false;
        nlohmann::json rules = nlohmann::json::object();
    };

    // The most AI players the working game and capacity leave room for beside `members` people.
    static int max_ai(const std::string& game, int capacity, int members);

    const Working& working() const { return working_; }
    InputField* name_input() const { return name_; }
    Stepper* capacity_stepper() const { return capacity_; }
    Stepper* ai_stepper() const { return ai_; }
    // The configuration "保存设置" sends.
    nlohmann::json values() const;

protected:
    void build() override;

private:
    QWidget* row(const QString& label, QWidget* control);
    void redraw_game_card();
    void rebuild_ai_block();
    void pick_game();
    void save();

    Working working_;
    bool loaded_ = false;
    int members_ = 1;
    InputField* name_ = nullptr;
    Stepper* capacity_ = nullptr;
    Stepper* ai_ = nullptr;
    QWidget* game_card_ = nullptr;
    QWidget* ai_block_ = nullptr;
};

}  // namespace jz
