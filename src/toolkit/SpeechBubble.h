#pragma once
// A short-lived bubble over a member's seat with their chat message: a white rounded box with a
// tail pointing down at the seat, the text (cut to MAX_CHARS characters) or the sticker. It pops
// in from 0.6 of its size about the tail's base, stays SECONDS, fades out and frees itself. It
// paints itself whole (box, tail, content) so the pop and the fade reach everything in it, and
// it ignores the pointer.
//
//   if (auto* bubble = SpeechBubble::attach(screen, safe.top, seat_widget, message, page_bubbles))
//       bubble_layer->add(bubble);
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <nlohmann/json.hpp>

class QAbstractAnimation;

namespace jz {

class SpeechBubble;
// Member id -> that member's current bubble; kept by each room page.
using BubbleRegistry = QHash<QString, QPointer<SpeechBubble>>;

class SpeechBubble : public QWidget {
    Q_OBJECT
public:
    static constexpr int MAX_CHARS = 24;
    static constexpr double SECONDS = 4.0;
    static constexpr int POP_MS = 180;
    static constexpr int FADE_MS = 350;
    static constexpr qreal POP_FROM = 0.6;
    static constexpr int EDGE = 8;        // kept from the screen's sides and the safe top
    static constexpr int LIFT = 6;        // between the box's bottom and the seat's top
    static constexpr int TAIL_MARGIN = 16;
    static constexpr int STICKER_PX = 40;

    // A bubble for a chat message, sized to its content and not yet shown anywhere.
    static SpeechBubble* make(const nlohmann::json& message);
    // Shows a new bubble for `message` over `anchor`, as a child of `screen`, replacing the
    // sender's bubble in `registry`; the caller stacks it (on its bubble layer). Nothing when the
    // anchor is missing or gone.
    static SpeechBubble* attach(QWidget* screen, qreal safe_top, QWidget* anchor, const nlohmann::json& message,
                                BubbleRegistry& registry);
    // The text as a bubble shows it: at most MAX_CHARS characters, else cut and "…".
    static QString cut_text(const QString& text);

    const QString& text() const { return text_; }
    bool is_sticker() const { return sticker_; }
    qreal tail_x() const { return tail_x_; }
    void set_tail_x(qreal x);
    // The box (without shadow and tail) in the bubble's own coordinates, and in its parent's.
    QRectF box_rect() const;
    QRectF box_geometry() const { return box_rect().translated(pos()); }
    // Places the bubble so that its box lies at `top_left` in the parent's coordinates.
    void move_box_to(QPointF top_left);
    // Pop-in, stay and fade; the bubble frees itself when it ends.
    QAbstractAnimation* life() const { return life_; }
    qreal scale() const { return scale_; }
    qreal fade() const { return fade_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SpeechBubble(const QString& text, bool sticker, const QPixmap& sticker_picture);
    void start_life();
    QSizeF content_size() const;

    QString text_;
    bool sticker_ = false;
    QPixmap sticker_picture_;
    qreal tail_x_ = 20;
    qreal scale_ = 1;
    qreal fade_ = 1;
    QAbstractAnimation* life_ = nullptr;
};

}  // namespace jz
