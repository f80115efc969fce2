/*
 * Builds a sheet with a status line, a list of room cards and a fixed row for typing an address,
 * then starts the search through the app. Each nearby_rooms_changed report goes to show_rooms(),
 * which replaces all cards at once. A tap on a card asks the app to join by that room's address
 * and passes the answer to JoinPanel::report_join().
 */
#include "NearbyPanel.h"

#include <QLayout>
#include <QTimer>

#include "JsonRead.h"
#include "GameManifest.h"
#include "I18n.h"
#include "JorviZetApp.h"
#include "UiKit.h"
#include "JoinPanel.h"
#include "ModalHost.h"
#include "ModalScripts.h"
#include "ScrollColumn.h"

namespace jz {

void NearbyPanel::build() {
    SheetOptions options;
    options.back = true;
    options.close = false;
    QWidget* column = make_sheet(QStringLiteral("附近房间"), options);
    status_ = UiKit::label(QStringLiteral("正在搜索同一 Wi-Fi / 热点下的房间…"), 14, UiKit::MUTED);
    status_->setObjectName(QStringLiteral("NearbyStatus"));
    status_->setWordWrap(true);
    UiKit::add(column, status_);
    list_ = new ScrollColumn(10);
    UiKit::add(column, list_, 1);

    Pressable* manual = row_card(
        [this] {
            if (!lobby) return;
            ModalArgs join;
            join.tab = 2;
            lobby->open_modal(ModalScripts::by_name(QStringLiteral("join")), join);
        },
        60);
    manual->setObjectName(QStringLiteral("ManualJoin"));
    QWidget* line = UiKit::centered_row(manual, 12);
    line->layout()->setContentsMargins(16, 0, 14, 0);
    UiKit::add(line, JZIcon::make(QStringLiteral("edit"), 22, UiKit::INK));
    UiKit::add(line, UiKit::label(QStringLiteral("手动输入地址加入"), 16, UiKit::INK, true), 1);
    UiKit::add(line, JZIcon::make(QStringLiteral("chevron"), 20, UiKit::MUTED));
    UiKit::add(column, manual);

    // Without an app the sheet still stands with its manual row, but no search starts.
    if (!app) return;
    // Connected before the search starts, so a report sent during discover_nearby() is not lost.
    // The direct show_rooms() call afterwards shows what the app already knows.
    connect(app, &JorviZetApp::nearby_rooms_changed, this, &NearbyPanel::show_rooms);
    app->discover_nearby();
    show_rooms(app->nearby_rooms());
    // The panel is the timer's context object, so the hint is dropped if the panel is destroyed
    // first. When it fires, it changes the status only if the list holds no card at that moment.
    QTimer::singleShot(HINT_DELAY_MS, this, [this] {
        if (list_->column()->layout()->count() == 0)
            status_->setText(QString::fromStdString(I18n::text("暂未发现附近房间，可以手动输入地址或房间码加入")));
    });
}

void NearbyPanel::show_rooms(const nlohmann::json& rooms) {
    // Clearing comes before the check, so an empty report also takes away the cards of rooms that
    // are gone.
    list_->clear();
    if (!rooms.is_array() || rooms.empty()) return;
    for (const nlohmann::json& room : rooms) UiKit::add(list_->column(), room_card(room));
    status_->setText(QString::fromStdString(I18n::format("发现 %d 个房间", {int(rooms.size())})));
}

QWidget* NearbyPanel::room_card(const nlohmann::json& room) {
    const std::string address = read_string(room, "address");
    // The address is copied into the handler because `room` is only a reference into the reported
    // list, which the card may outlive.
    Pressable* card = row_card(
        [this, address] {
            if (app) JoinPanel::report_join(lobby, app->join_by_address(address));
        },
        76);
    card->setObjectName(QStringLiteral("RoomCard"));
    QWidget* line = UiKit::centered_row(card, 12);
    line->layout()->setContentsMargins(12, 0, 14, 0);
    // A room that does not name its game gets the mahjong icon.
    UiKit::add(line, game_icon(GameManifest::get_game(read_string(room, "game", GameManifest::MAHJONG)), 52, 12));
    QWidget* texts = UiKit::add(line, UiKit::vbox(2), 1);
    UiKit::add(texts, UiKit::raw_label(QString::fromStdString(read_string(room, "roomName")), 17, UiKit::INK, true));
    const int humans = int(read_whole(room, "humans", 0, 1000).value_or(0));
    const int capacity = int(read_whole(room, "capacity", 0, 1000).value_or(0));
    Caption* detail = UiKit::raw_label(
        QString::fromStdString(I18n::format("ID: %s · %d / %d 真人", {read_string(room, "roomId"), humans, capacity})), 13,
        UiKit::MUTED);
    detail->setObjectName(QStringLiteral("RoomDetail"));
    UiKit::add(texts, detail);
    UiKit::add(line, JZIcon::make(QStringLiteral("chevron"), 20, UiKit::MUTED));
    return card;
}

}  // namespace jz
