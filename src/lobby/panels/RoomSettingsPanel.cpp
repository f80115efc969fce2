/*
 * Builds the settings form from the app's room snapshot and holds the edits in working_, except
 * the room name, which stays in its input until values() reads it. A new capacity or game runs
 * rebuild_ai_block(), since both limit how many AI players fit, and a picked game also redraws its
 * card. save() hands values() to the app and closes the panel only when the answer is not refused.
 */
#include "RoomSettingsPanel.h"

#include <QLayout>
#include <QPointer>
#include <algorithm>

#include "JsonRead.h"
#include "GameManifest.h"
#include "I18n.h"
#include "JorviZetApp.h"
#include "RoomService.h"
#include "UiKit.h"
#include "ModalHost.h"
#include "ModalScripts.h"
#include "ScrollColumn.h"

namespace jz {

// A game whose manifest entry has no AI gets 0 at once. Otherwise people are taken off the seat
// limit: a limit of 4 with 1 member leaves 3, and a limit of 4 with 5 members gives 0 rather than
// -1.
int RoomSettingsPanel::max_ai(const std::string& game, int capacity, int members) {
    if (!GameManifest::get_game(game).ai) return 0;
    return std::max(0, RoomService::seat_limit(game, capacity) - members);
}

void RoomSettingsPanel::build() {
    // Without an app the form is still built, from the fallback values below.
    const nlohmann::json snapshot = app ? app->snapshot() : nlohmann::json::object();
    // Counts at least one person even when the list is empty. The number is the lower bound of the
    // capacity stepper and is subtracted in max_ai(), so it must be set before either is built.
    members_ = std::max<int>(1, int(read_list(snapshot, "members").size()));
    // A build for a new window size keeps the edits not saved yet.
    if (!loaded_) {
        working_.capacity = int(read_whole(snapshot, "capacity", 1, RoomService::MAX_CAPACITY).value_or(4));
        working_.game = read_string(snapshot, "game", GameManifest::MAHJONG);
        working_.ai_count = int(read_whole(snapshot, "aiCount", 0, RoomService::MAX_CAPACITY).value_or(0));
        working_.visible_nearby = read_bool(snapshot, "visibleNearby", true);
        working_.allow_spectate = read_bool(snapshot, "allowSpectate");
        working_.rules = read_record(snapshot, "rules");
        loaded_ = true;
    }

    SheetOptions options;
    options.back = true;
    QWidget* column = make_sheet(QStringLiteral("房间设置"), options);
    auto* form = new ScrollColumn(12);
    UiKit::add(column, form, 1);
    QWidget* fields = form->column();

    UiKit::add(fields, field_label(QStringLiteral("房间名称")));
    name_ = UiKit::line_edit(QString::fromStdString(read_string(snapshot, "roomName")), QStringLiteral("房间名称"),
                             int(RoomService::MAX_ROOM_NAME));
    name_->setObjectName(QStringLiteral("RoomName"));
    name_->setMinimumHeight(48);
    UiKit::add(fields, name_);

    // The range starts at members_, so the stepper offers no capacity below the people already
    // present. Its callback rebuilds the AI block because a smaller room may have to cut the AI
    // count.
    capacity_ = UiKit::stepper(working_.capacity, members_, RoomService::MAX_CAPACITY, [this](int value) {
        working_.capacity = value;
        rebuild_ai_block();
    });
    capacity_->setObjectName(QStringLiteral("Capacity"));
    UiKit::add(fields, row(QStringLiteral("房间人数上限"), capacity_));

    UiKit::add(fields, field_label(QStringLiteral("当前游戏")));
    // The card gets a box of its own, so that a redraw replaces only the box's content and the
    // card keeps its place in the form.
    game_card_ = UiKit::add(fields, UiKit::vbox(0));
    redraw_game_card();

    ai_block_ = UiKit::add(fields, UiKit::vbox(6));
    rebuild_ai_block();

    Toggle* visible = UiKit::toggle(working_.visible_nearby, [this](bool on) { working_.visible_nearby = on; });
    visible->setObjectName(QStringLiteral("VisibleNearby"));
    UiKit::add(fields, row(QStringLiteral("公开到附近房间"), visible));
    // This toggle has an empty callback and is not tied to working_.allow_spectate, so the value
    // read from the snapshot goes back unchanged on saving.
    UiKit::add(fields, row(QStringLiteral("允许旁观（未来功能）"), UiKit::toggle(false, {}, false)));

    Pressable* save_button = UiKit::primary_button(QStringLiteral("保存设置"), [this] { save(); });
    save_button->setObjectName(QStringLiteral("Save"));
    // Added to the sheet's column and not to the scrolling one, so the button stays put while the
    // fields scroll.
    UiKit::add(column, save_button);
}

QWidget* RoomSettingsPanel::row(const QString& label, QWidget* control) {
    QWidget* line = UiKit::hbox(10);
    UiKit::add(line, field_label(label), 1, Qt::AlignVCenter);
    UiKit::add(line, control, 0, Qt::AlignVCenter);
    return line;
}

void RoomSettingsPanel::redraw_game_card() {
    ScrollColumn::empty(game_card_);
    const GameEntry game = GameManifest::get_game(working_.game);
    Pressable* card = row_card([this] { pick_game(); }, 76);
    card->setObjectName(QStringLiteral("GameCard"));
    QWidget* line = UiKit::centered_row(card, 12);
    line->layout()->setContentsMargins(12, 0, 14, 0);
    UiKit::add(line, game_icon(game, 52, 12));
    UiKit::add(line, UiKit::raw_label(QString::fromStdString(game.name), 17, UiKit::INK, true), 1);
    UiKit::add(line, JZIcon::make(QStringLiteral("chevron"), 20, UiKit::MUTED));
    UiKit::add(game_card_, card);
}

void RoomSettingsPanel::rebuild_ai_block() {
    const int limit = max_ai(working_.game, working_.capacity, members_);
    // With 2 members, a seat limit of 4 and 3 AI players, the limit is 2 and the count drops to 2.
    // The cut is stored, so raising the capacity again does not bring the third one back.
    working_.ai_count = std::clamp(working_.ai_count, 0, limit);
    ScrollColumn::empty(ai_block_);
    // The callback only stores the number. Rebuilding the block from here would delete the stepper
    // while it is still calling.
    ai_ = UiKit::stepper(working_.ai_count, 0, limit, [this](int value) { working_.ai_count = value; });
    ai_->setObjectName(QStringLiteral("AiCount"));
    UiKit::add(ai_block_, row(QStringLiteral("AI 玩家数量"), ai_));
    const int seats = RoomService::seat_limit(working_.game, working_.capacity);
    Caption* hint = UiKit::raw_label(
        QString::fromStdString(
            I18n::format("座位共 %d 席（含真人和 AI），取房间上限与游戏上限的较小值。空位可点＋添加 AI。", {seats})),
        12, UiKit::MUTED);
    hint->setObjectName(QStringLiteral("SeatHint"));
    hint->setWordWrap(true);
    UiKit::add(ai_block_, hint);
}

void RoomSettingsPanel::pick_game() {
    if (!lobby) return;
    ModalArgs picker;
    picker.current = working_.game;
    // The panel may be gone by the time a game is picked; the guarded pointer then turns the pick
    // into a no-op.
    QPointer<RoomSettingsPanel> self(this);
    picker.on_pick = [self](const std::string& id) {
        if (!self) return;
        self->working_.game = id;
        self->redraw_game_card();
        self->rebuild_ai_block();
    };
    lobby->open_modal(ModalScripts::by_name(QStringLiteral("games")), picker);
}

nlohmann::json RoomSettingsPanel::values() const {
    return {{"roomName", name_ ? name_->text().toStdString() : std::string()},
            {"capacity", working_.capacity},
            {"game", working_.game},
            {"aiCount", working_.ai_count},
            {"visibleNearby", working_.visible_nearby},
            {"allowSpectate", working_.allow_spectate},
            {"rules", working_.rules}};
}

void RoomSettingsPanel::save() {
    // After a refusal the panel stays open with its edits, so the user can correct them and save
    // again.
    if (!app || refused(app->configure(values()))) return;
    if (lobby) lobby->toast(QStringLiteral("设置已保存，准备状态已重置"));
    close();
}

}  // namespace jz
