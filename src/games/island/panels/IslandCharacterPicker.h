#pragma once
// The overlay of phase "characters": six character cards with live figures, who took which, and
// a choose button each. Presses outside its panel reach the table below. It keeps no waiting
// state: every press emits, and the next view tells whether the choice took.
#include <array>
#include <memory>

#include <nlohmann/json.hpp>

#include "FrameNode.h"
#include "CharacterPreviews.h"
#include "IslandOverlay.h"

class QGridLayout;

namespace jz {

class Caption;
class Panel;
class PictureRect;
class Pressable;
class ScrollColumn;

using json = nlohmann::json;

class IslandCharacterPicker : public IslandOverlay, public FrameNode {
    Q_OBJECT
public:
    static constexpr int CHARACTERS = 6;
    static constexpr int NAME_LENGTH = 12;
    static constexpr int PLAYER_LIST_WIDTH = 188;

    // Without `previews`, flat drawn portraits.
    IslandCharacterPicker(FrameClock& clock, std::unique_ptr<CharacterPreviews> previews = {},
                          QWidget* parent = nullptr);
    ~IslandCharacterPicker() override;

    void consume_view(const json& view, bool online);
    // Replaces the figures' pictures, from the next frame on.
    void set_previews(std::unique_ptr<CharacterPreviews> previews);
    void tick(int64_t now_ms) override;

    bool locked() const { return locked_; }
    int columns() const { return columns_; }
    Caption* status_line() const { return status_; }
    Pressable* button(int index) const { return buttons_[static_cast<size_t>(index)]; }
    Caption* owner_line(int index) const { return owners_[static_cast<size_t>(index)]; }
    // The owner line before it is cut to the card's width.
    const QString& owner_text(int index) const { return owner_names_[static_cast<size_t>(index)]; }
    Panel* panel() const { return panel_; }

signals:
    void character_selected(int index);

protected:
    void lay_out() override;

private:
    QWidget* make_card(int index);
    void arrange(int columns);
    void choose(int index);

    std::unique_ptr<CharacterPreviews> previews_;
    Panel* panel_ = nullptr;
    Caption* status_ = nullptr;
    ScrollColumn* scroll_ = nullptr;
    QGridLayout* grid_ = nullptr;
    std::array<QWidget*, CHARACTERS> cards_{};
    std::array<Pressable*, CHARACTERS> buttons_{};
    std::array<Caption*, CHARACTERS> owners_{};
    std::array<PictureRect*, CHARACTERS> pictures_{};
    std::array<QString, CHARACTERS> owner_names_{};
    int columns_ = 3;
    bool locked_ = true;
};

}  // namespace jz
