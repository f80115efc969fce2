/*
 * Lists the available games as cards and marks the current one. build() settles current_ before it
 * makes a card, because make_card() compares each id with it. A press ends in pick(), which either
 * passes the id to the opener's callback or changes the room's game directly.
 */
#include "GamePickerPanel.h"

#include <QLayout>

#include "JsonRead.h"
#include "GameManifest.h"
#include "JorviZetApp.h"
#include "UiKit.h"
#include "ModalHost.h"
#include "ScrollColumn.h"

namespace jz {

void GamePickerPanel::build() {
    // The opener's choice comes first, then the game in the room snapshot, then mahjong, so
    // current_ is never left empty by a missing value.
    current_ = args.current;
    if (current_.empty() && app) current_ = read_string(app->snapshot(), "game");
    if (current_.empty()) current_ = GameManifest::MAHJONG;

    SheetOptions options;
    options.back = true;
    QWidget* column = make_sheet(QStringLiteral("选择游戏"), options);
    auto* cards = new ScrollColumn(12);
    UiKit::add(column, cards, 1);
    for (const GameEntry& game : GameManifest::available_games()) UiKit::add(cards->column(), make_card(game));
}

QWidget* GamePickerPanel::make_card(const GameEntry& game) {
    const bool selected = game.id == current_;
    const QColor shadow = QColor::fromRgbF(0.3f, 0.3f, 0.5f, 0.12f);
    const BoxStyle face = selected ? UiKit::box(UiKit::MINT, 20, UiKit::YELLOW, 3, 5, shadow)
                                   : UiKit::box(UiKit::LAVENDER, 20, QColor::fromRgbF(1, 1, 1, 0.8f), 1, 5, shadow);
    // The closure holds a copy of the id, so it does not depend on the list entry.
    const std::string id = game.id;
    Pressable* card = UiKit::pressable([this, id] { pick(id); }, face, std::nullopt, {0, CARD_HEIGHT});
    card->setObjectName(QString::fromStdString(game.id));
    card->setProperty("selected", selected);

    QWidget* row = UiKit::hbox(14);
    row->setParent(card);
    UiKit::full_rect(row);
    // Presses on the icon or the texts pass through the row to the card beneath; otherwise the row
    // would cover the button.
    row->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->layout()->setContentsMargins(12, 12, 14, 12);
    UiKit::add(row, game_icon(game, 88, 16), 0, Qt::AlignVCenter);
    QWidget* texts = UiKit::add(row, UiKit::vbox(4), 1, Qt::AlignVCenter);
    UiKit::add(texts, UiKit::raw_label(QString::fromStdString(game.name), 19, UiKit::INK, true));
    Caption* summary = UiKit::raw_label(QString::fromStdString(game.summary), 13, UiKit::MUTED);
    summary->setWordWrap(true);
    UiKit::add(texts, summary);
    UiKit::add(row, JZIcon::make(QStringLiteral("chevron"), 20, selected ? QColor(0x4a, 0x8f, 0x6a) : UiKit::MUTED), 0,
               Qt::AlignVCenter);
    return card;
}

void GamePickerPanel::pick(const std::string& id) {
    if (args.on_pick) {
        // Calls a local copy, which stays valid even if the callback changes args. This path skips
        // the host check, leaving the decision to the opener.
        const auto on_pick = args.on_pick;
        on_pick(id);
        close();
        return;
    }
    if (!app || !app->is_host()) {
        if (lobby) lobby->toast(QStringLiteral("只有房主可以切换游戏"));
        return;
    }
    // A refused change leaves the panel open for another choice.
    if (refused(app->configure({{"game", id}}))) return;
    close();
}

}  // namespace jz
