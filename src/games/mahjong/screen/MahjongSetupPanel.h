#pragma once
// The card in the middle of the mahjong table before the first deal: who sits at the table, the
// variant cards with the chosen variant's rules, the option rows, and the host's "开始发牌" (guests
// see every control disabled and a waiting line). It keeps no state beyond what it was built with:
// every edit sends the whole option set, and the next view brings the panel anew.
//
//   auto* panel = new MahjongSetupPanel(screen);
//   panel->setup(link, view["options"], view["seats"], link.is_host(), screen->size());
//   panel->fit(screen->size());
#include <QSize>
#include <string>

#include <nlohmann/json.hpp>

#include "Panel.h"

class QScrollArea;

namespace jz {

class MahjongTableLink;
struct MahjongOption;

using json = nlohmann::json;

class MahjongSetupPanel : public Panel {
    Q_OBJECT
public:
    static constexpr int MAX_WIDTH = 860;
    static constexpr int MIN_BODY = 120;

    explicit MahjongSetupPanel(QWidget* parent = nullptr);

    // Builds the card; `seats` are the four seat summaries, the local seat first.
    void setup(MahjongTableLink& app, const json& options, const json& seats, bool is_host, QSize available);
    // Limits the scrolling body to what `available` leaves and centres the card in it.
    void fit(QSize available);

    const json& options() const { return _options; }
    bool editable() const { return _editable; }
    QScrollArea* body() const { return _body; }
    // The card's face (the panel less its shadow's room), in the parent's coordinates.
    QRect face() const;

private:
    QWidget* build_head(const json& seats);
    QWidget* build_seat_chip(const json& seat, bool local);
    QWidget* build_variants();
    QWidget* build_rules();
    QWidget* build_options();
    QWidget* build_option_row(const MahjongOption& option);
    QWidget* build_foot();
    void set_option(const std::string& key, const json& value);
    void begin();
    void refused(const json& result);

    MahjongTableLink* _app = nullptr;
    json _options = json::object();
    bool _editable = false;
    int _width = MAX_WIDTH;
    QScrollArea* _body = nullptr;
};

}  // namespace jz
