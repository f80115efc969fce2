#pragma once
// The host's question before ending an island match: settle by the ranking while the match is
// played, or end the trip and bring everybody back to the room before or after it. It closes
// itself once the view no longer fits what it asked.
#include <string>

#include <nlohmann/json.hpp>

#include "IslandOverlay.h"

namespace jz {

class Caption;
class Panel;
class Pressable;

using json = nlohmann::json;

class IslandEndConfirmation : public IslandOverlay {
    Q_OBJECT
public:
    explicit IslandEndConfirmation(QWidget* parent = nullptr);

    void open_for(const json& view, bool online);
    void consume_view(const json& view, bool is_host, bool online);
    void close_panel();

    bool settling() const { return settling_; }
    bool stacked() const { return stacked_; }
    Caption* message() const { return message_; }
    Pressable* confirm_button() const { return confirm_; }
    Pressable* keep_button() const { return keep_; }

signals:
    void confirmed();

protected:
    void lay_out() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void press_confirm();
    void refresh_message();

    std::string match_;
    bool settling_ = false;
    bool online_ = true;
    bool stacked_ = false;
    Panel* box_ = nullptr;
    QWidget* buttons_ = nullptr;
    Caption* message_ = nullptr;
    Pressable* keep_ = nullptr;
    Pressable* confirm_ = nullptr;
};

}  // namespace jz
