/*
 * Builds the setup cover once, then keeps it current through one refresh that redraws every choice
 * from the last options received. A press does not alter those options: it marks the panel busy,
 * emits a changed copy and waits. The next setup view brings the options that are then
 * highlighted, while a release without a view only unlocks the controls. Host, online and busy
 * together decide whether anything can be pressed.
 */
#include "IslandSetupPanel.h"

#include <QVBoxLayout>
#include <algorithm>

#include "JsonRead.h"
#include "I18nService.h"
#include "IslandOptions.h"
#include "IslandTexts.h"
#include "IslandViewRead.h"
#include "UiKit.h"
#include "ScrollColumn.h"

namespace jz {

namespace {

const QColor CHOICE_DARK{0x2c, 0x31, 0x5e};
const QColor LIGHT_TEXT{0xf2, 0xf0, 0xff};

Caption* heading(const char* text) { return UiKit::label(text, 17, UiKit::WHITE, true); }

Caption* note(const char* text) {
    Caption* label = UiKit::label(text, 14, QColor(0xc9, 0xcd, 0xec));
    label->setWordWrap(true);
    return label;
}

}  // namespace

IslandSetupPanel::IslandSetupPanel(QWidget* parent)
    : IslandOverlay(SETUP, QColor::fromRgbF(0.02f, 0.04f, 0.1f, 0.6f), true, parent), options_(IslandOptions::defaults()) {
    box_ = new Panel(UiKit::box(UiKit::NAVY_GLASS, 24, UiKit::GLASS_BORDER, 1), this);
    box_->setObjectName(QStringLiteral("SetupBox"));
    auto* column = new QVBoxLayout(box_);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(10);
    column->addWidget(UiKit::label("开局设置", 24, UiKit::WHITE, true));
    status_ = UiKit::raw_label({}, 14, UiKit::YELLOW);
    status_->setObjectName(QStringLiteral("SetupStatus"));
    status_->setWordWrap(true);
    column->addWidget(status_);

    auto* body = new ScrollColumn(10);
    UiKit::drag_scroll(body);
    body->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QWidget* rows = body->column();
    UiKit::add(rows, heading("完整海岛玩法"));
    UiKit::add(rows, note("购地升级 · 道具经营 · 公共活动\n银行赎回 · 环岛渡船 · 自由交易 · 全员拍卖"));
    UiKit::add(rows, note("不限时、不限轮数。最后一名未破产玩家获胜；房主提前结束时按排行榜结算。"));
    UiKit::add(rows, heading("演出节奏"));
    QWidget* pacing = UiKit::hbox(10);
    UiKit::add(pacing, make_choice("Pacing_quick", "pacing", "quick", 52), 1);
    UiKit::add(pacing, make_choice("Pacing_full", "pacing", "full", 52), 1);
    UiKit::add(rows, pacing);
    UiKit::add(rows, heading("选择地图"));
    // One button per map in the options table, named from its id, so a map with the id "a" gets
    // "Map_a".
    for (const auto& [id, _] : IslandOptions::MAPS.items())
        UiKit::add(rows, make_choice(QStringLiteral("Map_") + QString::fromStdString(id), "mapId", id, 74));
    column->addWidget(body, 1);

    confirm_ = UiKit::primary_button("确认配置，选择角色", [this] { confirm(); }, 56);
    confirm_->setObjectName(QStringLiteral("ConfirmIslandSetup"));
    column->addWidget(confirm_);

    I18nService::connect_changed(this, &IslandSetupPanel::refresh);
    // Runs last because refresh writes to the status line, each choice and the confirm button, so
    // all of them must exist by now. It also gives the choices their first texts.
    refresh();
}

// Registers the button under its name with the option key and value it stands for; the caption
// stays empty until refresh fills it. The press handler keeps its own copies of key and value,
// since the arguments may be temporaries that are gone before the first press.
Pressable* IslandSetupPanel::make_choice(const QString& name, const json& key, const json& value, int min_height) {
    Pressable* button = UiKit::pressable([this, k = key.get<std::string>(), value] { change(k, value); }, std::nullopt,
                                         std::nullopt, {0, min_height});
    button->setObjectName(name);
    button->setMinimumHeight(min_height);
    Caption* caption = UiKit::raw_label({}, 15, LIGHT_TEXT, true, Qt::AlignCenter);
    caption->setWordWrap(true);
    auto* layout = new QVBoxLayout(button);
    layout->setContentsMargins(12, 8, 12, 10);
    layout->addWidget(caption);
    choices_[name] = {button, caption, key.get<std::string>(), value};
    return button;
}

Pressable* IslandSetupPanel::choice(const QString& name) const {
    const auto it = choices_.find(name);
    return it == choices_.end() ? nullptr : it->second.button;
}

// Any phase other than "setup" hides the panel and leaves its state untouched. Otherwise the view
// replaces the local state and ends a pending wait.
void IslandSetupPanel::consume_view(const json& view, bool host, bool online) {
    if (island::phase_of(view) != "setup") {
        hide();
        return;
    }
    const json options = read_record(view, "options");
    // A view without options keeps the previous ones, so the highlights do not vanish.
    if (!options.empty()) options_ = options;
    host_ = host;
    online_ = online;
    busy_ = false;
    show();
    raise();
    refresh();
    lay_out();
}

void IslandSetupPanel::release_wait() {
    busy_ = false;
    if (isVisible()) refresh();
}

// Pressing the choice that is already selected emits nothing and does not lock the panel.
void IslandSetupPanel::change(const std::string& key, const json& value) {
    if (!editable()) return;
    json next = options_;
    next[key] = value;
    if (next == options_) return;
    // Busy is set before the signal goes out: a receiver that answers at once, with a view or a
    // release, then clears it. Set afterwards, it would stay on after that answer.
    busy_ = true;
    refresh();
    emit options_changed(next);
}

void IslandSetupPanel::confirm() {
    if (!editable()) return;
    busy_ = true;
    refresh();
    emit confirmed();
}

void IslandSetupPanel::refresh() {
    // Being offline takes precedence over the role, so a disconnected host sees the reconnect
    // text.
    const char* status = !online_ ? "连接已断开，重连后恢复设置。"
                         : host_  ? "全部功能已开启 · 确认后一起选择角色。"
                                  : "等待房主确认 · 设置实时同步，之后一起选择角色。";
    status_->setText(island::tr(status));
    const std::string pacing = read_string(options_, "pacing", "full");
    const std::string map = read_string(options_, "mapId");
    for (auto& [name, entry] : choices_) {
        if (entry.key == "mapId") {
            for (const auto& [id, row] : IslandOptions::MAPS.items())
                if (entry.value == id)
                    entry.caption->setText(island::tr(read_string(row, "name")) + QLatin1Char('\n') +
                                           island::tr(read_string(row, "description")));
        } else {
            entry.caption->setText(island::tr(entry.value == "quick" ? "快捷 · 推荐" : "完整演出"));
        }
        // An entry is compared with the option of its own key, so one pacing and one map can be
        // lit at the same time. With no pacing in the options, "full" is lit.
        const bool selected = entry.value == (entry.key == "mapId" ? map : pacing);
        entry.button->setProperty("selected", selected);
        entry.button->set_faces(selected ? UiKit::yellow_box(16) : UiKit::box(CHOICE_DARK, 16, UiKit::GLASS_BORDER, 1),
                                selected ? UiKit::yellow_box(16, true) : UiKit::box(CHOICE_DARK.darker(115), 16));
        entry.caption->set_color(selected ? UiKit::INK_ON_YELLOW : LIGHT_TEXT);
        entry.button->setEnabled(editable());
    }
    confirm_->findChild<Caption*>()->setText(island::tr(host_ ? "确认配置，选择角色" : "等待房主确认"));
    confirm_->setEnabled(editable());
    confirm_->set_opacity(editable() ? 1 : 0.5);
}

// Leaves 24 units in total per direction, within fixed limits: an area of 1000 by 600 gives a box
// of 720 by 576. Below a width of 304 the box stays 280 wide.
void IslandSetupPanel::lay_out() {
    const QSizeF area = design_size();
    place_centred(box_, QSizeF(std::min(720.0, std::max(280.0, area.width() - 24)),
                               std::min(650.0, std::max(200.0, area.height() - 24))));
}

}  // namespace jz
