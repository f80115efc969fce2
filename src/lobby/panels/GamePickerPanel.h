#pragma once
// The playable games as cards ("games"). With an "on_pick" callback it only hands the choice
// back; otherwise a tap switches the room's game, for the host only.
#include <string>

#include "JZModal.h"

namespace jz {

struct GameEntry;

class GamePickerPanel : public JZModal {
    Q_OBJECT
public:
    static constexpr int CARD_HEIGHT = 112;

    // The card shown as selected: the "current" argument, else the room's game, else mahjong.
    const std::string& current() const { return current_; }

protected:
    void build() override;

private:
    QWidget* make_card(const GameEntry& game);
    void pick(const std::string& id);

    std::string current_;
};

}  // namespace jz
