/*
 * Builds the sheet once, then refills its list from a copy of the app's room snapshot, first at
 * the end of build() and again on each room_updated signal. A refill writes the header title,
 * clears the list, and adds a card per member and at most one card for the AI players. Removing
 * someone goes from a card's button through a confirm dialog that the host screen opens; kick() is
 * called only from that dialog's confirmation, and its result is handed to refused().
 */
#include "MembersPanel.h"

#include <QLayout>
#include <QPointer>

#include "JsonRead.h"
#include "GameManifest.h"
#include "I18n.h"
#include "JorviZetApp.h"
#include "AvatarView.h"
#include "UiKit.h"
#include "ModalHost.h"
#include "ModalScripts.h"
#include "ScrollColumn.h"

namespace jz {

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

void MembersPanel::build() {
    SheetOptions options;
    options.back = true;
    options.close = false;
    // The title still carries its bare %d marks here. The redraw() at the end of build() fills
    // them in, so that call is needed even when there is no app.
    QWidget* column = make_sheet(QStringLiteral("成员 (%d / %d)"), options);
    list_ = new ScrollColumn(10);
    UiKit::add(column, list_, 1);
    if (app) connect(app, &JorviZetApp::room_updated, this, [this] { redraw(); });
    redraw();
}

void MembersPanel::redraw() {
    const nlohmann::json snapshot = app ? app->snapshot() : nlohmann::json::object();
    const nlohmann::json members = read_list(snapshot, "members");
    const int capacity = int(read_whole(snapshot, "capacity", 0, 1000).value_or(0));
    // The title label is found by position: it has to be the header's first child. If that child
    // is not a QLabel, the title keeps its old text.
    if (auto* title = qobject_cast<QLabel*>(header->children().first()))
        title->setText(q(I18n::format("成员 (%d / %d)", {int(members.size()), capacity})));

    // Cards are appended below, so without this every room update would show the members once
    // more.
    list_->clear();
    const bool host_device = app && app->is_host();
    for (const nlohmann::json& member : members) UiKit::add(list_->column(), member_card(member, host_device));
    const int ai_count = int(read_whole(snapshot, "aiCount", 0, 1000).value_or(0));
    if (ai_count > 0) UiKit::add(list_->column(), ai_card(ai_count, read_string(snapshot, "game")));
}

// host_device says whether this device hosts the room, while is_host says whether this card
// belongs to the host. The "移出" button needs the first and not the second, so hosts never get one
// on their own card.
QWidget* MembersPanel::member_card(const nlohmann::json& member, bool host_device) {
    const std::string id = read_string(member, "id");
    const std::string host_id = app ? read_string(app->snapshot(), "hostId") : std::string();
    const bool is_host = id == host_id;
    Panel* card = UiKit::panel(UiKit::box(UiKit::WHITE, 16, UiKit::CREAM_BORDER, 1));
    card->setObjectName(QStringLiteral("MemberCard"));
    card->layout()->setContentsMargins(12, 10, 12, 10);
    QWidget* row = UiKit::add(card, UiKit::hbox(12));
    UiKit::add(row,
               AvatarView::make(q(read_string(member, "avatar")), 48, Qt::white, q(read_string(member, "avatarData")), 2),
               0, Qt::AlignVCenter);

    QWidget* texts = UiKit::add(row, UiKit::vbox(6), 1, Qt::AlignVCenter);
    const QString name = q(read_string(member, "name"));
    Caption* name_label = UiKit::raw_label(name, 17, UiKit::INK, true);
    name_label->setObjectName(QStringLiteral("MemberName"));
    UiKit::add(texts, name_label);
    QWidget* tags = UiKit::add(texts, UiKit::hbox(6));
    if (is_host) UiKit::add(tags, UiKit::tag(QStringLiteral("房主"), UiKit::YELLOW, UiKit::INK_ON_YELLOW));
    if (app && id == app->local_member_id())
        UiKit::add(tags, UiKit::tag(QStringLiteral("你"), UiKit::BLUE_SOFT, UiKit::BLUE));
    if (read_bool(member, "ready")) UiKit::add(tags, UiKit::tag(QStringLiteral("已准备"), UiKit::MINT, UiKit::MINT_DARK));
    // A member without the "online" field counts as online, so the "离线" tag appears only when the
    // snapshot says so.
    if (read_bool(member, "online", true))
        UiKit::add(tags, UiKit::tag(QStringLiteral("在线"), QColor(0xe4, 0xf6, 0xec), UiKit::MINT_DARK));
    else
        UiKit::add(tags, UiKit::tag(QStringLiteral("离线"), QColor(0xf1, 0xe3, 0xe3), UiKit::CORAL));
    UiKit::add(tags, UiKit::spacer());

    if (host_device && !is_host) {
        // The id and name are captured by value because the button outlives the snapshot copy in
        // redraw() that the member reference points into.
        Pressable* kick = UiKit::pressable([this, id, name] { ask_kick(id, name); },
                                           UiKit::box(QColor(0xff, 0xf1, 0xf0), 14, UiKit::CORAL, 1), std::nullopt,
                                           {64, 40});
        kick->setObjectName(QStringLiteral("Kick"));
        kick->setFixedSize(64, 40);
        UiKit::add(UiKit::centered_row(kick, 0), UiKit::label(QStringLiteral("移出"), 14, UiKit::CORAL, true));
        UiKit::add(row, kick, 0, Qt::AlignVCenter);
    }
    return card;
}

QWidget* MembersPanel::ai_card(int ai_count, const std::string& game) {
    Panel* card = UiKit::panel(UiKit::box(QColor(0xee, 0xf2, 0xff), 16));
    card->setObjectName(QStringLiteral("AiCard"));
    card->layout()->setContentsMargins(12, 10, 12, 10);
    QWidget* row = UiKit::add(card, UiKit::hbox(12));
    UiKit::add(row, UiKit::texture_rect(UiKit::tex(QStringLiteral("assets/status/F04.png")), {44, 44}), 0,
               Qt::AlignVCenter);
    Caption* text = UiKit::raw_label(
        q(I18n::format("AI × %d（%s补位，不占真人名额）", {ai_count, GameManifest::get_game(game).name})), 14, UiKit::INK,
        true);
    text->setObjectName(QStringLiteral("AiText"));
    text->setWordWrap(true);
    UiKit::add(row, text, 1, Qt::AlignVCenter);
    return card;
}

void MembersPanel::ask_kick(const std::string& id, const QString& name) {
    if (!lobby) return;
    ModalArgs confirm;
    confirm.title = QStringLiteral("移出成员");
    confirm.message = q(I18n::format("确定把 %s 移出房间吗？", {name.toStdString()}));
    confirm.confirm = QStringLiteral("移出");
    confirm.danger = true;
    // The confirmation may come after this panel is gone, and room updates may rebuild the cards
    // meanwhile. The callback therefore holds a guarded pointer to the panel, which turns null on
    // deletion, and its own copy of the id, but nothing of the card.
    QPointer<MembersPanel> self(this);
    confirm.on_confirm = [self, id] {
        if (self && self->app) self->refused(self->app->kick(id));
    };
    lobby->open_modal(ModalScripts::by_name(QStringLiteral("confirm")), confirm);
}

}  // namespace jz
