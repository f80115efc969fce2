#pragma once
// The cover of the island table in phase "setup": the host picks the pacing and the map and
// confirms; guests watch the host's choices arrive, every control disabled. It only emits; the
// screen turns the signals into commands and calls `release_wait` on every notice.
#include <map>

#include <nlohmann/json.hpp>

#include "IslandOverlay.h"

class QScrollArea;

namespace jz {

class Caption;
class Panel;
class Pressable;

using json = nlohmann::json;

class IslandSetupPanel : public IslandOverlay {
    Q_OBJECT
public:
    explicit IslandSetupPanel(QWidget* parent = nullptr);

    void consume_view(const json& view, bool host, bool online = true);
    void release_wait();

    const json& options() const { return options_; }
    bool busy() const { return busy_; }
    Pressable* choice(const QString& name) const;
    Pressable* confirm_button() const { return confirm_; }
    Caption* status_line() const { return status_; }

signals:
    void options_changed(const nlohmann::json& options);
    void confirmed();

protected:
    void lay_out() override;

private:
    Pressable* make_choice(const QString& name, const json& key, const json& value, int min_height);
    void change(const std::string& key, const json& value);
    void confirm();
    void refresh();
    bool editable() const { return host_ && online_ && !busy_; }

    json options_;
    bool host_ = false;
    bool online_ = true;
    bool busy_ = false;
    Panel* box_ = nullptr;
    Caption* status_ = nullptr;
    Pressable* confirm_ = nullptr;
    // By node name, with the option key and value each stands for.
    struct Choice {
        Pressable* button;
        Caption* caption;
        std::string key;
        json value;
    };
    std::map<QString, Choice> choices_;
};

}  // namespace jz
