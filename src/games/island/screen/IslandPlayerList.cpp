#include "IslandPlayerList.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "AvatarView.h"
#include "Caption.h"
#include "IslandPropertyMarker.h"
#include "IslandTexts.h"
#include "IslandViewRead.h"
#include "Panel.h"
#include "I18n.h"
#include "Pressable.h"
#include "UiKit.h"

namespace jz {

namespace {

constexpr int AVATAR = 32;
constexpr int MIN_NAME_WIDTH = 105;
constexpr int BORDER_ALPHA = 89;  // 35 %
constexpr qreal RADIUS = 10;

// Captions and panels paint themselves: no style sheets, which would cost more than the rest of
// a rebuild.
Caption* line(QWidget* parent, const QString& text, int size, const QColor& color, bool bold = false) {
    Caption* label = UiKit::raw_label(text, size, color, bold, Qt::AlignLeft | Qt::AlignVCenter);
    label->setParent(parent);
    return label;
}

// The avatar with its seat tag at the lower right.
QWidget* identity(QWidget* parent, const IslandPlayerRowText& text, const nlohmann::json& player, const QColor& color) {
    auto* area = new QWidget(parent);
    area->setObjectName(QStringLiteral("PlayerIdentity_%1").arg(text.seat));
    area->setFixedSize(AVATAR + 8, AVATAR + 6);
    area->setAttribute(Qt::WA_TransparentForMouseEvents);
    AvatarView* avatar = AvatarView::make(IslandPropertyMarker::avatar_id_for(player), AVATAR, color, {}, 2.0);
    avatar->setParent(area);
    avatar->move(0, 0);
    auto* tag = new Panel(UiKit::box(color, 6), area);
    tag->setGeometry(AVATAR - 14, AVATAR - 8, 22, 13);
    Caption* label = line(tag, QString::fromStdString(text.tag), 9, UiKit::WHITE, true);
    label->setObjectName(QStringLiteral("SeatTag"));
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(tag->rect());
    return area;
}

}  // namespace

IslandPlayerList::IslandPlayerList(QWidget* parent) : QScrollArea(parent), _column(new QWidget) {
    setObjectName(QStringLiteral("RankedPlayersScroll"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAutoFillBackground(false);
    _column->setAutoFillBackground(false);
    _layout = new QVBoxLayout(_column);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(6);
    _layout->addStretch(1);
    setWidget(_column);
    viewport()->setAutoFillBackground(false);
    UiKit::drag_scroll(this);
}

void IslandPlayerList::rebuild(const nlohmann::json& view, bool compact, const IslandCashEmphases& emphases) {
    for (QWidget* row : _rows) {
        row->hide();
        row->deleteLater();
    }
    _rows.clear();
    _seats.clear();
    _assets = nullptr;
    const std::string phase = island::phase_of(view);
    const bool assets_usable = phase != "setup" && phase != "characters";
    int at = 0;
    for (const IslandPlayerRowText& text : IslandStatusLines::player_rows(view, emphases)) {
        QWidget* row = make_row(text, island::player_at(view, text.seat), compact, assets_usable);
        _layout->insertWidget(at++, row);
        _rows.push_back(row);
        _seats.push_back(text.seat);
    }
}

QWidget* IslandPlayerList::make_row(const IslandPlayerRowText& text, const nlohmann::json& player, bool compact,
                                    bool assets_usable) {
    const QColor color = island::seat_color(text.seat);
    QColor faint = color;
    faint.setAlpha(BORDER_ALPHA);
    auto* row = new jz::Panel(text.current ? UiKit::box(QColor(12, 28, 72, 235), RADIUS, color, 2)
                                       : UiKit::box(QColor(255, 255, 255, 24), RADIUS, faint, 1),
                          _column);
    row->setObjectName(QStringLiteral("PlayerRow"));
    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget(row);
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* cells = new QGridLayout(content);
    cells->setContentsMargins(8, compact ? 4 : 6, 8, compact ? 4 : 6);
    cells->setHorizontalSpacing(8);
    cells->setVerticalSpacing(compact ? 0 : 1);
    cells->addWidget(identity(content, text, player, color), 0, 0, compact ? 3 : 4, 1, Qt::AlignTop);

    Caption* name = line(content, {}, compact ? 12 : 14, UiKit::WHITE, true);
    name->setObjectName(QStringLiteral("NameLine"));
    name->setMinimumWidth(MIN_NAME_WIDTH);
    const QString full = QString::fromStdString(text.name);
    name->setToolTip(full);
    const int room = std::max(MIN_NAME_WIDTH, viewport()->width() - AVATAR - 40);
    name->setText(name->fontMetrics().elidedText(full, Qt::ElideRight, room));
    Caption* cash = line(content, QString::fromStdString(text.cash), compact ? 12 : 13,
                         text.emphasised ? QColor(EMPHASIS_COLOR) : color, true);
    cash->setObjectName(QStringLiteral("CashLine"));
    Caption* status = line(content, QString::fromStdString(text.status), 11, QColor(0xc8, 0xd4, 0xf0));
    status->setObjectName(QStringLiteral("StatusLine"));
    int r = 0;
    cells->addWidget(name, r++, 1);
    cells->addWidget(cash, r++, 1);
    cells->addWidget(status, r++, 1);
    if (!compact) {
        Caption* role = line(content, QString::fromStdString(text.role), 11, QColor(0x9f, 0xb0, 0xd8));
        role->setObjectName(QStringLiteral("RoleLine"));
        cells->addWidget(role, r++, 1);
    }
    if (text.mine && assets_usable) {
        Caption* more = line(content, island::tr("查看资产 ›"), 11, UiKit::YELLOW);
        more->setObjectName(QStringLiteral("AssetsLine"));
        cells->addWidget(more, r++, 1);
    }
    grid->addWidget(content, 0, 0);
    if (text.mine) {
        _assets = new Pressable([this] { emit assets_requested(); }, std::nullopt, std::nullopt, {44, 44}, row);
        _assets->setObjectName(QStringLiteral("MyAssetsButton"));
        _assets->setToolTip(island::tr("查看我的本局资产"));
        _assets->setEnabled(assets_usable);
        grid->addWidget(_assets, 0, 0);
    }
    return row;
}

QWidget* IslandPlayerList::row(int seat) const {
    for (size_t i = 0; i < _seats.size(); ++i)
        if (_seats[i] == seat) return _rows[i];
    return nullptr;
}

std::optional<QPointF> IslandPlayerList::row_centre(int seat, const QWidget* to) const {
    const QWidget* shown = row(seat);
    if (!shown || !to) return std::nullopt;
    return QPointF(shown->mapTo(to->window(), shown->rect().center())) -
           QPointF(to->mapTo(to->window(), QPoint(0, 0)));
}

}  // namespace jz
