#include "IslandPlayerList.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "AvatarView.h"
#include "IslandPropertyMarker.h"
#include "IslandTexts.h"
#include "IslandViewRead.h"
#include "I18n.h"
#include "Pressable.h"
#include "UiKit.h"

namespace jz {

namespace {

constexpr int AVATAR = 32;
constexpr int MIN_NAME_WIDTH = 105;
constexpr int BORDER_ALPHA = 89;  // 35 %

QLabel* line(QWidget* parent, const QString& text, int size, const QString& color, bool bold = false) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; %3 background: transparent; border: none;")
                             .arg(color)
                             .arg(size)
                             .arg(bold ? QStringLiteral("font-weight: bold;") : QString()));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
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
    QLabel* tag = line(area, QString::fromStdString(text.tag), 9, QStringLiteral("white"), true);
    tag->setObjectName(QStringLiteral("SeatTag"));
    tag->setAlignment(Qt::AlignCenter);
    tag->setStyleSheet(tag->styleSheet() + QStringLiteral("background: %1; border-radius: 6px;").arg(color.name()));
    tag->setGeometry(AVATAR - 14, AVATAR - 8, 22, 13);
    return area;
}

}  // namespace

IslandPlayerList::IslandPlayerList(QWidget* parent) : QScrollArea(parent), _column(new QWidget) {
    setObjectName(QStringLiteral("RankedPlayersScroll"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    _column->setAttribute(Qt::WA_TranslucentBackground);
    _column->setStyleSheet(QStringLiteral("background: transparent;"));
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
    auto* row = new QFrame(_column);
    row->setObjectName(QStringLiteral("PlayerRow"));
    QColor faint = color;
    faint.setAlpha(BORDER_ALPHA);
    row->setStyleSheet(text.current
                           ? QStringLiteral("#PlayerRow { background: rgba(12, 28, 72, 235); border: 2px solid %1; "
                                            "border-radius: 10px; }").arg(color.name())
                           : QStringLiteral("#PlayerRow { background: rgba(255, 255, 255, 24); border: 1px solid %1; "
                                            "border-radius: 10px; }").arg(faint.name(QColor::HexArgb)));
    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget(row);
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* cells = new QGridLayout(content);
    cells->setContentsMargins(8, compact ? 4 : 6, 8, compact ? 4 : 6);
    cells->setHorizontalSpacing(8);
    cells->setVerticalSpacing(compact ? 0 : 1);
    cells->addWidget(identity(content, text, player, color), 0, 0, compact ? 3 : 4, 1, Qt::AlignTop);

    QLabel* name = line(content, {}, compact ? 12 : 14, QStringLiteral("white"), true);
    name->setObjectName(QStringLiteral("NameLine"));
    name->setMinimumWidth(MIN_NAME_WIDTH);
    const QString full = QString::fromStdString(text.name);
    name->setToolTip(full);
    const int room = std::max(MIN_NAME_WIDTH, viewport()->width() - AVATAR - 40);
    name->setText(name->fontMetrics().elidedText(full, Qt::ElideRight, room));
    QLabel* cash = line(content, QString::fromStdString(text.cash), compact ? 12 : 13,
                        text.emphasised ? QString::fromLatin1(EMPHASIS_COLOR) : color.name(), true);
    cash->setObjectName(QStringLiteral("CashLine"));
    QLabel* status = line(content, QString::fromStdString(text.status), 11, QStringLiteral("#c8d4f0"));
    status->setObjectName(QStringLiteral("StatusLine"));
    int r = 0;
    cells->addWidget(name, r++, 1);
    cells->addWidget(cash, r++, 1);
    cells->addWidget(status, r++, 1);
    if (!compact) {
        QLabel* role = line(content, QString::fromStdString(text.role), 11, QStringLiteral("#9fb0d8"));
        role->setObjectName(QStringLiteral("RoleLine"));
        cells->addWidget(role, r++, 1);
    }
    if (text.mine && assets_usable) {
        QLabel* more = line(content, island::tr("查看资产 ›"), 11, QStringLiteral("#ffd23f"));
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
