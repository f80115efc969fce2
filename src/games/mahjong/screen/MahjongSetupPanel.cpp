/*
 * Builds the card that stands on the table before the first deal, and passes presses on to the
 * table link. The setup call stores the link, the normalized options and the host flag, which the
 * builders then read, so it has to come before the fit call that measures the finished card. An
 * edit copies the options, changes one key and sends the copy; the stored options stay as they
 * were, so a refused edit leaves the card showing the right state. A refusal ends as a toast on an
 * enclosing widget.
 */
#include "MahjongSetupPanel.h"

#include <QHBoxLayout>
#include <QMetaMethod>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "JsonRead.h"
#include "I18n.h"
#include "MahjongVariants.h"
#include "MahjongTableLink.h"
#include "SeatAvatar.h"
#include "CardFit.h"
#include "UiKit.h"
#include "ScrollColumn.h"

namespace jz {

namespace {

constexpr int MARGIN_X = 26, MARGIN_Y = 20, GAP = 14, COLUMN_GAP = 24, CHIP_NAME = 58;
const QColor SELECTED_CARD{0xff, 0xf4, 0xcc};
const QColor CHOICE_OFF{0xf4, 0xef, 0xe6};
const QColor RULES_TINT = QColor::fromRgbF(0.11f, 0.31f, 0.3f, 0.08f);
const QColor FAINT_BOX = QColor::fromRgbF(0, 0, 0, 0.05f);

QString tr_text(const std::string& source) { return QString::fromStdString(I18n::text(source)); }

Caption* wrapped(Caption* label) {
    label->setWordWrap(true);
    return label;
}

// Shares the row's width by stretch alone, whatever its content would like, and is as tall as its
// content needs at that width (a button's own policy would keep its unwrapped height).
QWidget* share_width(QWidget* widget) {
    widget->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return widget;
}

// Wrapped text needs more height the narrower it gets, which the plain size hint does not reflect
// for a given width.
int height_for(const QWidget* widget, int width) {
    return widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
}

// A guest's control: shown, but neither pressable nor pointing.
void lock(QWidget* control, bool editable) {
    if (editable) return;
    control->setEnabled(false);
    control->setCursor(Qt::ArrowCursor);
}

// The nearest enclosing widget that offers `toast`; none shows nothing.
void toast_above(QWidget* from, const QString& text) {
    // The search starts at the parent and goes by method name, so the panel needs no knowledge of
    // the screen's class. The method must be known to Qt's meta-object system, as a slot or
    // invokable, with exactly this signature; a widget without it is passed over.
    for (QWidget* w = from->parentWidget(); w; w = w->parentWidget()) {
        const int index = w->metaObject()->indexOfMethod("toast(QString)");
        if (index < 0) continue;
        w->metaObject()->method(index).invoke(w, Qt::DirectConnection, Q_ARG(QString, text));
        return;
    }
}

}  // namespace

MahjongSetupPanel::MahjongSetupPanel(QWidget* parent)
    : Panel(UiKit::box(UiKit::CREAM, 24, QColor::fromRgbF(1, 1, 1, 0.6f), 2, 18, QColor::fromRgbF(0, 0, 0, 0.3f)),
            parent) {}

// Takes the margins that the style reserves around the card off the widget's geometry.
QRect MahjongSetupPanel::face() const { return geometry().marginsRemoved(style().room()); }

// Meant to run once per panel, since a Qt widget takes only one layout. The link is kept by
// pointer and must outlive the panel's presses.
void MahjongSetupPanel::setup(MahjongTableLink& app, const json& options, const json& seats, bool is_host,
                              QSize available) {
    _app = &app;
    _options = MahjongVariants::normalize(options);
    _editable = is_host;
    // Leaves 24 pixels on each side: 800 available gives 752, 1000 gives the maximum of 860, and
    // anything below 48 gives 0. The width is fixed here, and fit() only reads it.
    _width = std::max(0, std::min(MAX_WIDTH, available.width() - 48));

    auto* card = new QVBoxLayout(this);
    card->setContentsMargins(MARGIN_X, MARGIN_Y, MARGIN_X, MARGIN_Y);
    card->setSpacing(GAP);
    card->addWidget(build_head(seats));

    // Only the two columns go into the scrolling body. Head and foot are added to the card itself,
    // so the start button stays in sight when the body has to be cut short.
    auto* body = new ScrollColumn(0);
    body->setObjectName(QStringLiteral("SetupBody"));
    QWidget* columns = UiKit::hbox(COLUMN_GAP);
    QWidget* left = UiKit::vbox(10);
    UiKit::add(left, UiKit::label("玩法", 15, UiKit::INK, true));
    UiKit::add(left, build_variants());
    UiKit::add(left, build_rules());
    QWidget* right = UiKit::vbox(10);
    UiKit::add(right, UiKit::label("对局设置", 15, UiKit::INK, true));
    UiKit::add(right, build_options());
    // 56 % of the width between the gap goes to the variants, the rest to the options.
    UiKit::add(columns, share_width(left), 56, Qt::AlignTop);
    UiKit::add(columns, share_width(right), 44, Qt::AlignTop);
    UiKit::add(body->column(), columns);
    _body = body;
    card->addWidget(body);
    card->addWidget(build_foot());
}

QWidget* MahjongSetupPanel::build_head(const json& seats) {
    QWidget* head = UiKit::hbox(12);
    QWidget* texts = UiKit::vbox(4);
    UiKit::add(texts, UiKit::label("开局设置", 22, UiKit::INK, true));
    UiKit::add(texts, wrapped(UiKit::label(_editable ? "房主选择玩法和规则，确认后开始发牌" : "房主正在设置玩法，开始后自动发牌", 13,
                                           UiKit::MUTED)));
    UiKit::add(head, texts, 1, Qt::AlignVCenter);
    QWidget* chips = UiKit::hbox(6);
    // The first seat is the local one and is labelled "你" instead of by name.
    for (size_t i = 0; i < seats.size(); ++i) UiKit::add(chips, build_seat_chip(seats[i], i == 0));
    UiKit::add(head, chips, 0, Qt::AlignVCenter);
    return head;
}

QWidget* MahjongSetupPanel::build_seat_chip(const json& seat, bool local) {
    QWidget* chip = UiKit::vbox(4);
    chip->setObjectName(QStringLiteral("SetupChip"));
    // A seat that is not an object, such as null, becomes an empty one, so the avatar and name
    // lookups below still have an object to read.
    const json summary = seat.is_object() ? seat : json::object();
    UiKit::add(chip, SeatAvatar::make(summary, SeatAvatar::member_of(*_app, summary), {40, UiKit::WHITE, 2, 34, 10, false}),
               0, Qt::AlignHCenter);
    Caption* name = local ? UiKit::label("你", 12, UiKit::INK, true, Qt::AlignHCenter)
                          : UiKit::raw_label(QString::fromStdString(read_string(summary, "name")), 12, UiKit::INK, true,
                                             Qt::AlignHCenter);
    name->setFixedWidth(CHIP_NAME);
    // The name is cut with an ellipsis to the same 58 pixels the label is fixed at, so a long name
    // cannot widen the head. It is measured with the label's own font, hence after the label is
    // made.
    name->setText(name->fontMetrics().elidedText(name->text(), Qt::ElideRight, CHIP_NAME));
    UiKit::add(chip, name);
    return chip;
}

QWidget* MahjongSetupPanel::build_variants() {
    QWidget* row = UiKit::hbox(10);
    const std::string chosen = read_string(_options, "variant");
    for (const MahjongVariant& variant : MahjongVariants::VARIANTS) {
        const bool selected = variant.id == chosen;
        const BoxStyle face = selected ? UiKit::box(SELECTED_CARD, 16, UiKit::YELLOW_DARK, 3)
                                       : UiKit::box(UiKit::WHITE, 16, UiKit::CREAM_BORDER, 1);
        BoxStyle down = face;
        // A factor of 104 divides the brightness by 1.04, a slight darkening while the card is
        // held down.
        down.color = face.color.darker(104);
        // The id is captured by value, so the press does not depend on the loop's variable.
        Pressable* card = UiKit::pressable([this, id = variant.id] { set_option("variant", id); }, face, down, {0, 0});
        card->setObjectName(QStringLiteral("SetupVariant"));
        card->setProperty("variant", QString::fromStdString(variant.id));
        card->setProperty("selected", selected);
        auto* column = new QVBoxLayout(card);
        column->setContentsMargins(12, 12, 12, 12);
        column->setSpacing(6);
        QWidget* title = UiKit::hbox(6);
        UiKit::add(title, UiKit::label(QString::fromStdString(variant.name), 16, UiKit::INK, true));
        if (selected) UiKit::add(title, UiKit::tag("已选", UiKit::YELLOW, UiKit::INK_ON_YELLOW, 12), 0, Qt::AlignVCenter);
        UiKit::add(title, UiKit::spacer());
        column->addWidget(title);
        column->addWidget(wrapped(UiKit::label(QString::fromStdString(variant.summary), 12, UiKit::MUTED)));
        // Cards in the row can have summaries of different length; the stretch takes up spare
        // height below the text and keeps it at the top.
        column->addStretch(1);
        lock(card, _editable);
        // Equal stretch with the content's width ignored gives the cards equal widths, however
        // long their texts are.
        UiKit::add(row, share_width(card), 1);
    }
    return row;
}

QWidget* MahjongSetupPanel::build_rules() {
    const MahjongVariant& variant = MahjongVariants::variant(read_string(_options, "variant"));
    Panel* box = new Panel(UiKit::box(RULES_TINT, 14));
    box->setObjectName(QStringLiteral("SetupRules"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(6);
    // The variant's name is translated first and then put into the translated heading, so the
    // result goes into a raw label as finished text.
    const std::string heading = I18n::format("%s 规则", {I18n::text(variant.name)});
    column->addWidget(UiKit::raw_label(QString::fromStdString(heading), 14, UiKit::INK, true));
    for (const std::string& line : variant.rules)
        column->addWidget(wrapped(UiKit::raw_label(QStringLiteral("·  ") + tr_text(line), 13, UiKit::INK)));
    return box;
}

QWidget* MahjongSetupPanel::build_options() {
    QWidget* rows = UiKit::vbox(10);
    for (const MahjongOption& option : MahjongVariants::OPTIONS)
        if (MahjongVariants::option_visible(option, _options)) UiKit::add(rows, build_option_row(option));
    return rows;
}

// The texts and a toggle share one line, whereas a list of choices gets a line of its own below
// the texts.
QWidget* MahjongSetupPanel::build_option_row(const MahjongOption& option) {
    Panel* row = new Panel(UiKit::box(UiKit::WHITE, 14, UiKit::CREAM_BORDER, 1));
    row->setObjectName(QStringLiteral("SetupOption"));
    row->setProperty("key", QString::fromStdString(option.key));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(8);
    QWidget* line = UiKit::hbox(10);
    QWidget* texts = UiKit::vbox(2);
    UiKit::add(texts, UiKit::label(QString::fromStdString(option.label), 15, UiKit::INK, true));
    if (!option.hint.empty()) UiKit::add(texts, wrapped(UiKit::label(QString::fromStdString(option.hint), 12, UiKit::MUTED)));
    UiKit::add(line, share_width(texts), 1, Qt::AlignVCenter);
    column->addWidget(line);
    // The key is tested first because operator[] on a non-const JSON object would insert a null
    // for a missing key.
    const json& value = _options.contains(option.key) ? _options[option.key] : option.default_value;

    if (option.type == "toggle") {
        // A value that is not a boolean falls back to the default, which counts as on only if it
        // is the boolean true.
        const bool on = value.is_boolean() ? value.get<bool>() : option.default_value == true;
        Toggle* toggle = UiKit::toggle(on, [this, key = option.key](bool state) { set_option(key, state); }, _editable);
        toggle->setObjectName(QStringLiteral("SetupToggle"));
        lock(toggle, _editable);
        UiKit::add(line, toggle, 0, Qt::AlignVCenter);
        return row;
    }
    QWidget* choices = UiKit::hbox(8);
    // A value that is no whole number in range becomes -1, which marks no choice unless one has
    // that very value.
    const int64_t current = whole_number(value, INT32_MIN, INT32_MAX).value_or(-1);
    for (const MahjongChoice& choice : option.choices) {
        const bool on = choice.value == current;
        const BoxStyle face = on ? UiKit::box(UiKit::YELLOW, 12, UiKit::YELLOW_DARK, 2) : UiKit::box(CHOICE_OFF, 12);
        BoxStyle down = face;
        down.color = face.color.darker(106);
        // Key and value are copied into the callback, which outlives this loop.
        Pressable* button = UiKit::pressable([this, key = option.key, v = choice.value] { set_option(key, v); }, face,
                                             down, {0, 40});
        button->setObjectName(QStringLiteral("SetupChoice"));
        button->setProperty("value", choice.value);
        button->setProperty("selected", on);
        button->setFixedHeight(40);
        UiKit::add(UiKit::centered_row(button, 0),
                   UiKit::label(QString::fromStdString(choice.label), 14, on ? UiKit::INK_ON_YELLOW : UiKit::INK, on));
        lock(button, _editable);
        UiKit::add(choices, share_width(button), 1);
    }
    column->addWidget(choices);
    return row;
}

// The host gets the start button, a guest a waiting line in its place.
QWidget* MahjongSetupPanel::build_foot() {
    if (_editable) {
        Pressable* start = UiKit::primary_button("开始发牌", [this] { begin(); }, 58, "gamepad", 20);
        start->setObjectName(QStringLiteral("SetupBegin"));
        return start;
    }
    Panel* waiting = UiKit::panel(UiKit::box(FAINT_BOX, 14));
    waiting->setObjectName(QStringLiteral("SetupWaiting"));
    waiting->setFixedHeight(52);
    UiKit::add(waiting, UiKit::label("等待房主开始发牌…", 15, UiKit::MUTED, true, Qt::AlignCenter));
    return waiting;
}

// Does nothing for a guest or before setup(), even if a press gets through. The link receives the
// complete set: changing one key sends the others along with their present values.
void MahjongSetupPanel::set_option(const std::string& key, const json& value) {
    if (!_editable || !_app) return;
    json next = _options;
    next[key] = value;
    refused(_app->mj_config(next));
}

void MahjongSetupPanel::begin() {
    if (!_editable || !_app) return;
    refused(_app->mj_begin());
}

// Stays silent when "ok" reads true; otherwise the link turns the error code into the text to
// show. Both callers have checked _app before it is used here.
void MahjongSetupPanel::refused(const json& result) {
    if (read_bool(result, "ok")) return;
    toast_above(this, QString::fromStdString(_app->error_text(read_string(result, "error"))));
}

// Does nothing before setup() has made the body. It can run again whenever the available height
// changes, as each run measures afresh.
void MahjongSetupPanel::fit(QSize available) {
    if (!_body) return;
    const int inner = _width - 2 * MARGIN_X;
    const int natural = height_for(_body->widget(), inner);
    // With the body collapsed to 0, the fitted card's height is just that of head, foot, margins
    // and gaps. Measured with the body open, it would count the body's height twice.
    _body->setFixedHeight(0);
    const int rest = fitted_face(this, _width).height();
    // Keeps 40 pixels free around the card. With 700 available and a rest of 250, the body may
    // take 410: content of 600 is cut to 410 and scrolls, content of 300 keeps 300. With only 300
    // available the body still gets 120, or less if its content is shorter.
    _body->setFixedHeight(std::min(natural, std::max(MIN_BODY, available.height() - 40 - rest)));
    // Measured a second time because the body's final height has changed the card's size, which
    // the centring needs.
    const QSize size = fitted_face(this, _width);
    place_face(this, QRect(QPoint((available.width() - size.width()) / 2, (available.height() - size.height()) / 2), size));
}

}  // namespace jz
