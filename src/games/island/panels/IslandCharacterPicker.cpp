/*
 * Shows the character cards during the choosing phase and reports a press as a signal. Each view
 * drives the whole state: consume_view works out who holds which character, locks the buttons to
 * match, and hides the panel in other phases. tick redraws the figures on every frame while the
 * panel is visible, and lay_out fits the panel and its column count to the area. The character
 * index is shared by the names, cards, pictures and the emitted signal.
 */
#include "IslandCharacterPicker.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "JZSound.h"
#include "CharacterPreviews.h"
#include "IslandTexts.h"
#include "IslandViewRead.h"
#include "UiKit.h"
#include "ScrollColumn.h"

namespace jz {

namespace {

// The position is the character number used in views and in character_selected, so reordering
// these names would put them on the wrong characters.
constexpr const char* NAMES[IslandCharacterPicker::CHARACTERS] = {"珊瑚船长", "深蓝潜航员", "薄荷花匠",
                                                                  "酷噜发明家", "阳光大厨", "灯塔守望者"};
constexpr int PREVIEW_MIN_HEIGHT = 112;

}  // namespace

// A null previews argument is replaced by the drawn portraits, so tick always has a renderer to
// call.
IslandCharacterPicker::IslandCharacterPicker(FrameClock& clock, std::unique_ptr<CharacterPreviews> previews,
                                             QWidget* parent)
    : IslandOverlay(CHARACTER_PICKER, Qt::transparent, false, parent),
      FrameNode(clock),
      previews_(previews ? std::move(previews) : std::make_unique<DrawnCharacterPreviews>()) {
    panel_ = new Panel(UiKit::box(UiKit::NAVY_GLASS, 24, UiKit::GLASS_BORDER, 1), this);
    panel_->setObjectName(QStringLiteral("CharacterPanel"));
    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(8);
    column->addWidget(UiKit::label("选择你的海岛伙伴", 22, UiKit::WHITE, true));
    status_ = UiKit::raw_label({}, 14, QColor(0xc9, 0xcd, 0xec));
    status_->setObjectName(QStringLiteral("CharacterStatus"));
    status_->setWordWrap(true);
    column->addWidget(status_);
    scroll_ = new ScrollColumn(0);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    UiKit::drag_scroll(scroll_);
    auto* grid_host = new QWidget;
    grid_ = new QGridLayout(grid_host);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(12);
    // The cards must exist before arrange runs, since it places every entry of cards_.
    for (int i = 0; i < CHARACTERS; ++i) cards_[static_cast<size_t>(i)] = make_card(i);
    UiKit::add(scroll_->column(), grid_host);
    column->addWidget(scroll_, 1);
    arrange(3);
}

IslandCharacterPicker::~IslandCharacterPicker() = default;

// Builds one card and stores its picture, owner line and button under the same index, where
// consume_view and tick find them.
QWidget* IslandCharacterPicker::make_card(int index) {
    const auto i = static_cast<size_t>(index);
    Panel* card = new Panel(UiKit::box(QColor::fromRgbF(1, 1, 1, 0.08f), 18, UiKit::GLASS_BORDER, 1));
    card->setObjectName(QStringLiteral("CharacterCard%1").arg(index));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(10, 10, 10, 12);
    layout->setSpacing(6);
    pictures_[i] = UiKit::texture_rect(QPixmap(), {0, PREVIEW_MIN_HEIGHT});
    pictures_[i]->setMinimumSize(60, PREVIEW_MIN_HEIGHT);
    layout->addWidget(pictures_[i]);
    layout->addWidget(UiKit::label(NAMES[index], 17, UiKit::WHITE, true, Qt::AlignHCenter));
    owners_[i] = UiKit::raw_label({}, 13, QColor(0xc9, 0xcd, 0xec), false, Qt::AlignHCenter);
    // An explicit minimum replaces the one a label derives from its text, so a long player name
    // cannot widen the card.
    owners_[i]->setMinimumWidth(40);
    layout->addWidget(owners_[i]);
    buttons_[i] = JZSound::tag(UiKit::primary_button("选这个", [this, index] { choose(index); }, 48, {}, 17),
                               "sfx_room_ready");
    buttons_[i]->setObjectName(QStringLiteral("ChooseCharacter%1").arg(index));
    buttons_[i]->setMinimumWidth(0);
    layout->addWidget(buttons_[i]);
    return card;
}

// Places the cards row by row: card 5 sits in row 1, column 2 with three columns, and in row 2,
// column 1 with two.
void IslandCharacterPicker::arrange(int columns) {
    columns_ = columns;
    for (QWidget* card : cards_) grid_->removeWidget(card);
    for (int i = 0; i < CHARACTERS; ++i) grid_->addWidget(cards_[static_cast<size_t>(i)], i / columns, i % columns);
    // Runs over three columns even when two are used, so that the third loses the stretch it had
    // before and takes no space.
    for (int c = 0; c < 3; ++c) grid_->setColumnStretch(c, c < columns ? 1 : 0);
}

// Applies one view. The buttons depend on three things together: the player may still choose,
// nobody holds the character, and the connection is up.
void IslandCharacterPicker::consume_view(const json& view, bool online) {
    if (island::phase_of(view) != "characters") {
        hide();
        return;
    }
    show();
    raise();
    const int self = island::self_seat(view);
    const json players = island::players_of(view);
    // Locked for a viewer without a seat and for a player whose character is set. The seat is
    // tested first, so player_at is not asked for a negative seat.
    locked_ = self < 0 || island::whole(island::player_at(view, self), "character", -1, CHARACTERS - 1, -1) >= 0;
    status_->setText(island::tr(locked_ ? "已确认角色，等待伙伴选择。AI 自动分配剩余角色。"
                                        : "选择一个角色；进入游戏后仍显示你的用户名。"));
    std::array<int, CHARACTERS> owner;
    owner.fill(-1);
    for (size_t seat = 0; seat < players.size(); ++seat) {
        const int character = static_cast<int>(island::whole(players[seat], "character", -1, CHARACTERS - 1, -1));
        // The first seat keeps a character claimed twice: if seats 1 and 3 both name character 2,
        // owner[2] stays 1.
        if (character >= 0 && owner[static_cast<size_t>(character)] < 0)
            owner[static_cast<size_t>(character)] = static_cast<int>(seat);
    }
    for (size_t i = 0; i < CHARACTERS; ++i) {
        const int seat = owner[i];
        const QString line = seat < 0 ? island::tr("可选择")
                                      : island::fmt("%s 已选择", {island::player_name(players[static_cast<size_t>(seat)],
                                                                                    NAME_LENGTH)
                                                                      .toStdString()});
        // Cut to the label's present width, with at least 40 assumed because the label may not
        // have been laid out yet. The full line goes into the tooltip and owner_names_, from which
        // lay_out cuts it again.
        owners_[i]->setText(owners_[i]->fontMetrics().elidedText(line, Qt::ElideRight, std::max(40, owners_[i]->width())));
        owners_[i]->setToolTip(line);
        owner_names_[i] = line;
        const bool enabled = !locked_ && seat < 0 && online;
        buttons_[i]->setEnabled(enabled);
        buttons_[i]->set_opacity(enabled ? 1 : OFFLINE_OPACITY);
        buttons_[i]->findChild<Caption*>()->setText(
            island::tr(seat < 0 ? "选这个" : seat == self ? "你已选择" : "已被选择"));
    }
}

// Changes nothing on the card; the next view brings the result.
void IslandCharacterPicker::choose(int index) {
    if (!buttons_[static_cast<size_t>(index)]->isEnabled()) return;
    emit character_selected(index);
}

// Null is ignored and the current renderer stays, which keeps previews_ non-null for tick.
void IslandCharacterPicker::set_previews(std::unique_ptr<CharacterPreviews> previews) {
    if (previews) previews_ = std::move(previews);
}

void IslandCharacterPicker::tick(int64_t now_ms) {
    // Skips rendering the pictures while nobody can see them.
    if (!isVisible()) return;
    for (int i = 0; i < CHARACTERS; ++i)
        pictures_[static_cast<size_t>(i)]->set_picture(QPixmap::fromImage(previews_->render(i, now_ms)));
}

void IslandCharacterPicker::lay_out() {
    const QSizeF area = design_size();
    const qreal w = area.width(), h = area.height();
    // Above 700 the panel is centred in the space right of the player list: a width of 1000 gives
    // a panel of 740 at left (1000 + 188 - 740) / 2 = 224. A width of 400 gives 376 at left 12.
    const qreal width = w > 700 ? std::min(740.0, std::max(280.0, w - 220)) : w - 24;
    // The 108 covers the 88 above the panel and 20 below it.
    const qreal height = std::min(610.0, std::max(240.0, h - 108));
    const qreal left = w > 700 ? (w + PLAYER_LIST_WIDTH - width) / 2 : (w - width) / 2;
    place_at(panel_, QRectF(left, 88, width, height));
    const int columns = width >= 600 ? 3 : 2;
    if (columns != columns_) arrange(columns);
    // Card widths may have changed, so the owner lines are cut anew from the full text. Entries
    // are empty until the first view has arrived.
    for (size_t i = 0; i < CHARACTERS; ++i)
        if (!owner_names_[i].isEmpty())
            owners_[i]->setText(owners_[i]->fontMetrics().elidedText(owner_names_[i], Qt::ElideRight, owners_[i]->width()));
}

}  // namespace jz
