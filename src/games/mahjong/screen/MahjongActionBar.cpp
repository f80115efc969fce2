#include "MahjongActionBar.h"

#include <QHBoxLayout>
#include <algorithm>

#include "HandTile.h"
#include "I18n.h"
#include "JZSound.h"
#include "JsonRead.h"
#include "MahjongTableView.h"
#include "SeatLocalView.h"
#include "TableWidgets.h"
#include "UiKit.h"

namespace jz {

const std::array<MahjongActionBar::Action, 9> MahjongActionBar::ACTIONS{{
    {"zimo", "自摸", QColor(0xff, 0x5d, 0x5d)},
    {"hu", "胡", QColor(0xff, 0x5d, 0x5d)},
    {"an_gang", "暗杠", QColor(0x3d, 0x8e, 0xf5)},
    {"jia_gang", "补杠", QColor(0x3d, 0x8e, 0xf5)},
    {"gang", "杠", QColor(0x3d, 0x8e, 0xf5)},
    {"peng", "碰", QColor(0x3f, 0xae, 0x63)},
    {"chi", "吃", QColor(0xff, 0x9f, 0x43)},
    {"nine_terminals", "九种九牌", QColor(0x8b, 0x5c, 0xf6)},
    {"pass", "过", QColor(0x8f, 0x8a, 0x99)},
}};

namespace {

const QColor DARK_PANEL = QColor::fromRgbF(0.04f, 0.1f, 0.12f, 0.82f);
const QColor PASS_TEXT{0xe6, 0xe6, 0xee};

}  // namespace

bool MahjongActionBar::offers(const json& offer, std::string_view action) {
    for (const json& a : read_list(offer, "actions"))
        if (a.is_string() && a.get_ref<const std::string&>() == action) return true;
    return false;
}

MahjongActionBar::MahjongActionBar(MahjongTableView& screen, Presses presses)
    : _screen(screen), _presses(std::move(presses)) {}

void MahjongActionBar::build(bool allowed) {
    drop_widgets(_widgets);
    _choice_panel = nullptr;
    if (!allowed) {
        _choice.reset();
        return;
    }
    if (_choice) build_choice(_screen.hand_top());
    else build_buttons(_screen.hand_top());
}

void MahjongActionBar::build_choice(qreal top) {
    const QRect content = _screen.content_rect();
    const QSizeF size = _screen.hand_tile_size() * 0.75;
    Panel* panel = new Panel(UiKit::box(DARK_PANEL, 16), &_screen);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    const bool is_chi = _choice->action == "chi";
    for (const json& option : _choice->options) {
        Pressable* button = UiKit::pressable([this, action = _choice->action, option] { _presses.option(action, option); },
                                             UiKit::box(QColor::fromRgbF(1, 1, 1, 0.12f), 12, MahjongTableView::ACTION_GOLD, 2),
                                             UiKit::box(QColor::fromRgbF(1, 1, 1, 0.25f), 12, MahjongTableView::ACTION_GOLD, 2));
        button->setProperty("option", QString::fromStdString(dump(option)));
        auto* tiles = new QHBoxLayout(button);
        tiles->setContentsMargins(8, 8, 8, 8);
        tiles->setSpacing(2);
        std::vector<int> ids;
        if (is_chi)
            for (const json& t : option) ids.push_back(int(whole_number(t, -1, 999).value_or(-1)));
        else
            ids.assign(4, int(whole_number(option, -1, 999).value_or(-1)));
        for (int id : ids) {
            HandTile* face = HandTile::make(id, size.toSize());
            face->setAttribute(Qt::WA_TransparentForMouseEvents);
            face->setFixedSize(face->size());
            tiles->addWidget(face);
        }
        row->addWidget(button);
    }
    Pressable* back = UiKit::pressable([this] { _presses.back(); }, UiKit::box(UiKit::MUTED, 28),
                                       UiKit::box(UiKit::MUTED.lighter(115), 28), QSize(56, 56));
    back->setFixedSize(56, 56);
    JZSound::tag(back, "sfx_ui_back");
    UiKit::add(UiKit::centered_row(back, 0), UiKit::label("返回", 14, UiKit::WHITE, true, Qt::AlignHCenter));
    back->setProperty("action", "back");
    row->addWidget(back, 0, Qt::AlignVCenter);
    panel->adjustSize();
    const int w = panel->width();
    int x = content.left() + (content.width() - w) / 2;
    x = std::clamp(x, content.left() + 16, std::max(content.left() + 16, content.right() + 1 - 16 - w));
    const int y = std::max(content.top() + 16, int(top) - 52 - panel->height());
    panel->move(x, y);
    panel->show();
    _choice_panel = panel;
    _widgets.push_back(panel);
}

void MahjongActionBar::build_buttons(qreal top) {
    const QRect content = _screen.content_rect();
    const json& offer = SeatLocalView::own_offer(_screen.view());
    std::vector<const Action*> shown;
    for (const Action& action : ACTIONS)
        if (offers(offer, action.key)) shown.push_back(&action);
    const int d = std::clamp(int(0.12 * content.height()), 84, 112);
    const int n = int(shown.size());
    qreal x = content.left() + content.width() / 2.0 + 40 - n * (d + 14) / 2.0;
    for (const Action* action : shown) {
        const bool pass = std::string_view(action->key) == "pass";
        Pressable* button = UiKit::pressable([this, key = std::string(action->key)] { _presses.action(key); },
                                             UiKit::box(QColor::fromRgbF(0.05f, 0.08f, 0.12f, 0.78f), d / 2.0, action->ring, 5),
                                             UiKit::box(QColor::fromRgbF(0.3f, 0.34f, 0.4f, 0.9f), d / 2.0, MahjongTableView::ACTION_GOLD, 5),
                                             QSize(d, d));
        button->setParent(&_screen);
        button->setFixedSize(d, d);
        button->setProperty("action", QString::fromUtf8(action->key));
        if (pass) JZSound::tag(button, "sfx_ui_back");
        const int chars = int(QString::fromStdString(I18n::text(action->label)).size());
        const int font = chars <= 1 ? int(0.52 * d) : chars == 2 ? int(0.32 * d) : int(0.2 * d);
        Caption* label = UiKit::label(action->label, font, pass ? PASS_TEXT : MahjongTableView::ACTION_GOLD, true, Qt::AlignCenter);
        label->setWordWrap(true);
        UiKit::shadowed(UiKit::outlined(label, QColor::fromRgbF(0.1f, 0.05f, 0, 0.9f), 3));
        UiKit::add(UiKit::centered_row(button, 0), label);
        button->move(int(x), int(top - d - 22));
        button->show();
        _widgets.push_back(button);
        x += d + 14;
    }
}

void MahjongActionBar::raise() const {
    for (auto& w : _widgets)
        if (w) w->raise();
}

std::vector<Pressable*> MahjongActionBar::action_buttons() const {
    std::vector<Pressable*> buttons;
    if (_choice_panel) return buttons;
    for (const auto& w : _widgets)
        if (auto* button = qobject_cast<Pressable*>(w.data())) buttons.push_back(button);
    return buttons;
}

std::vector<Pressable*> MahjongActionBar::choice_buttons() const {
    std::vector<Pressable*> buttons;
    if (!_choice_panel) return buttons;
    for (QObject* child : _choice_panel->children())
        if (auto* button = qobject_cast<Pressable*>(child)) buttons.push_back(button);
    return buttons;
}

}  // namespace jz
