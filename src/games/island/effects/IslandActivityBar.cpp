/*
 * Turns the activity records of a view into a label of at most two painted lines and a longer
 * hover text. consume_view decides whether the strip shows and stores both records; _refresh_text
 * builds the strings from them through describe, and paintEvent wraps the stored label to the
 * current width. Because the records are kept, a change of size mode can rebuild the text without
 * a new view.
 */
#include "IslandActivityBar.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QToolTip>

#include "JsonRead.h"
#include "IslandMapLayout.h"
#include "IslandTexts.h"
#include "IslandViewRead.h"
#include "UiKit.h"

namespace jz {

namespace {

constexpr int MAX_LINES = 2;
constexpr int PAD_X = 10;
constexpr int PAD_Y = 4;

bool empty_record(const json& record) { return !record.is_object() || record.empty(); }

// A round that can't be read as a whole number within the range counts as 0.
int64_t round_of(const json& record, const char* key) {
    return read_whole(record, key, -1'000'000'000, 1'000'000'000).value_or(0);
}

}  // namespace

IslandActivityBar::IslandActivityBar(QWidget* parent) : QWidget(parent) {
    setObjectName("IslandActivityBar");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

QString IslandActivityBar::describe(const json& activity, bool compact) {
    if (empty_record(activity)) return {};
    const std::string type = read_string(activity, "type");
    QString effect;
    if (type == "tourism") {
        const std::string group = read_string(activity, "group");
        // A group that matches no family keeps this general name.
        QString name = island::tr("指定区域");
        for (const IslandFamily& family : IslandMapLayout::FAMILIES)
            if (family.id == group) name = island::tr(family.name);
        effect = island::fmt("旅游旺季 · %s租金 +25%%", {name.toStdString()});
    } else if (type == "construction") {
        effect = island::tr("建材特惠 · 普通升级费 −20%");
    } else if (type == "supply") {
        effect = island::tr("配送补贴 · 每件道具减 20 金币");
    }
    const int64_t start = round_of(activity, "startRound"), end = round_of(activity, "endRound");
    // For a construction activity over rounds 5 to 8, the compact form ends in "· 5–8轮" and the
    // full form in "（第 5–8 轮）".
    return compact ? island::fmt("%s · %d–%d轮", {effect.toStdString(), start, end})
                   : island::fmt("%s（第 %d–%d 轮）", {effect.toStdString(), start, end});
}

void IslandActivityBar::consume_view(const json& view) {
    const json options = island::value_at(view, "options");
    // Missing options or a missing ruleset count as p1, which keeps the strip hidden.
    const std::string ruleset = options.is_object() ? read_string(options, "ruleset", "p1") : "p1";
    const bool visible = (ruleset == "p2" || ruleset == "all") && island::in_play(island::phase_of(view));
    if (visible != isVisible()) {
        setVisible(visible);
        emit visibility_changed(visible);
    }
    // While hidden, the strip keeps its old records and text; the next view that shows it replaces
    // them.
    if (!visible) return;
    const json active = island::value_at(view, "activeEvent"), next = island::value_at(view, "nextEvent");
    // Anything but an object becomes an empty record, so the text code has a single case for no
    // activity.
    _active = active.is_object() ? active : json::object();
    _next = next.is_object() ? next : json::object();
    _refresh_text();
}

void IslandActivityBar::set_compact(bool compact) {
    // The mode changes both the wording and the font size, hence the new size hint requested by
    // the refresh.
    _compact = compact;
    _refresh_text();
}

void IslandActivityBar::_refresh_text() {
    const bool in_force = !empty_record(_active), announced = !empty_record(_next);
    // The compact label drops the "当前：" prefix to save width; the hover text below keeps it and
    // uses the full form in both modes.
    QString text = in_force ? (_compact ? QString() : island::tr("当前：")) + describe(_active, _compact)
                            : island::tr("暂无公共活动");
    if (announced) {
        // With nothing in force, the compact label gives its place to the announcement. Otherwise
        // the announcement follows a line break, which paintEvent splits on.
        if (_compact && !in_force)
            text = island::tr("预告：") + describe(_next, true);
        else
            text += island::tr("\n预告：") + describe(_next, _compact);
    } else if (!in_force) {
        text += island::tr(" · 每4轮轮换，提前1轮预告");
    }
    QString hover = in_force ? island::tr("当前：") + describe(_active) : island::tr("当前无公共活动 · 每4轮轮换，提前一轮预告");
    if (announced) hover += island::tr("\n预告：") + describe(_next);
    _text = text;
    _hover = hover;
    updateGeometry();
    update();
}

bool IslandActivityBar::show_hover_text(QPoint global) {
    // The strip's rectangle is in its own coordinates, so the global point is mapped before the
    // test.
    if (!isVisible() || !rect().contains(mapFromGlobal(global))) return false;
    QToolTip::showText(global, _hover, this);
    return true;
}

QSize IslandActivityBar::sizeHint() const {
    QFont font = UiKit::font();
    font.setPixelSize(font_px());
    const QFontMetrics metrics(font);
    // Room for two lines is reserved whatever the text, so the height changes with the font but
    // not with the activity.
    return {320, metrics.lineSpacing() * MAX_LINES + 2 * PAD_Y};
}

void IslandActivityBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 56), 1));
    p.setBrush(QColor::fromRgbF(0.11f, 0.12f, 0.25f, 0.55f));
    // The half-pixel inset keeps the one-pixel border inside the widget and on pixel centres.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    QFont font = UiKit::font();
    font.setPixelSize(font_px());
    const QFontMetricsF metrics(font);
    const qreal line_width = width() - 2 * PAD_X;
    // Lay out every line the text wraps into, then keep two and cut the second with an ellipsis.
    QStringList lines;
    // Each paragraph gets its own layout, so an announcement starts on a new line even when the
    // first one is short.
    for (const QString& paragraph : _text.split('\n')) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width must be set before the text range is read, because it decides where the
            // line breaks.
            line.setLineWidth(line_width);
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    const bool cut = lines.size() > MAX_LINES;
    if (cut) {
        // With three wrapped lines, the first stays and the second and third are joined and
        // shortened to one. Eliding the second alone could show no ellipsis, since it already
        // fits.
        const QString rest = QStringList(lines.mid(MAX_LINES - 1)).join(QString());
        lines = lines.mid(0, MAX_LINES - 1);
        lines << metrics.elidedText(rest, Qt::ElideRight, line_width);
    }
    p.setFont(font);
    p.setPen(UiKit::CREAM);
    // Centres the block, so a single line sits in the middle; drawText takes the baseline, hence
    // the added ascent.
    const qreal top = (height() - metrics.lineSpacing() * lines.size()) / 2;
    for (int i = 0; i < lines.size(); ++i)
        p.drawText(QPointF(PAD_X, top + metrics.ascent() + i * metrics.lineSpacing()), lines[i].trimmed());
}

}  // namespace jz
