#pragma once
// The overlay over the board once a room game is won: an optional trophy ceremony with confetti,
// then a preview of the victory card, a title, five buttons and a message line. Save and share
// export the card through the share service; restart, return and close are reported by signals
// and left to the room screen. It keeps every press from the board beneath it.
#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <vector>

#include "AeroSprite.h"
#include "AeroTextFit.h"
#include "AeroVictoryCard.h"
#include "AeroVictorySummary.h"
#include "FrameNode.h"
#include "GameRandom.h"

namespace jz {

class Caption;
class Pressable;

class AeroResults : public QWidget, public FrameNode {
    Q_OBJECT
public:
    static constexpr double RUN_S = 6.0;         // per-frame updates after each presentation
    static constexpr double CEREMONY_S = 1.65;
    static constexpr double REVEAL_FROM_S = 1.15;
    static constexpr double UNBLOCK_S = 1.5;
    static constexpr int CONFETTI = 100;

    struct Confetti {
        QPointF pos;
        qreal speed;  // px per second, downward
        QColor color;
        qreal spin;   // radians
    };
    // How the card becomes a picture; replaceable so a failure can be staged.
    using Render = std::function<void(const AeroVictorySummary&, QWidget* host, AeroVictoryCard::Done)>;

    AeroResults(FrameClock& clock, const AeroVictorySummary& summary, QWidget* parent = nullptr);

    const AeroVictorySummary& summary() const { return _summary; }
    void set_host(bool host);
    bool host() const { return _host; }
    void set_online(bool online);
    bool online() const { return _online; }
    // The room screen's own wait: while one of its commands awaits the host, restart stays off.
    void set_awaiting_host(bool awaiting);
    void set_render(Render render) { _render = std::move(render); }

    // Shows the overlay and starts a presentation, with the ceremony and confetti when celebrating.
    void present(bool celebrate);

    bool ceremony() const { return _ceremony; }
    double elapsed() const { return _elapsed_ms / 1000.0; }
    bool running() const { return _running; }
    bool exporting() const { return _exporting; }
    // An export runs, or a ceremony is in its first 1.5 s: the buttons are held.
    bool blocked() const;
    // 0 hidden .. 1 shown: the card, title, buttons and message.
    qreal reveal() const;
    const QImage& cached_image() const { return _image; }
    const QString& file_name() const { return _file_name; }
    const std::vector<Confetti>& confetti() const { return _confetti; }
    // The ceremony's line: the winner's first 16 characters and " 获胜！", fitted to the width.
    AeroTextFit ceremony_line() const;

    Caption* title() const { return _title; }
    Caption* message() const { return _message; }
    AeroVictoryCard* card() const { return _card; }
    Pressable* save_button() const { return _save; }
    Pressable* share_button() const { return _share; }
    Pressable* restart_button() const { return _restart; }
    Pressable* return_button() const { return _return; }
    Pressable* close_button() const { return _close; }
    QRectF card_rect() const { return _card_rect; }
    bool is_landscape() const { return width() > 1.25 * height(); }

    void tick(int64_t now_ms) override;

signals:
    void closed();
    void restart_requested();
    void return_requested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    enum class Action { Save, Share };

    void apply_layout();
    void apply_enabled();
    void apply_reveal();
    void start_export(Action action);
    void deliver();
    void finish_export(bool ok, const QString& text);
    void paint_ceremony(QPainter& p);

    AeroVictorySummary _summary;
    bool _host = false;
    bool _online = true;
    bool _awaiting_host = false;
    bool _ceremony = false;
    bool _running = false;
    int64_t _elapsed_ms = 0;
    int64_t _last_ms = 0;
    bool _exporting = false;
    Action _action = Action::Save;
    QImage _image;
    QString _file_name;
    std::vector<Confetti> _confetti;
    GameRandom _random;
    Render _render;
    QRectF _card_rect;
    AeroTextFit _line;  // ceremony_line() of the current size
    QRectF _line_bounds;  // about its baseline's centre
    // The ceremony's still pictures, painted once and then only drawn.
    AeroSprite _trophy;
    AeroSprite _plane;
    AeroSprite _line_sprite;

    Caption* _title;
    Caption* _message;
    AeroVictoryCard* _card;
    Pressable* _save;
    Pressable* _share;
    Pressable* _restart;
    Pressable* _return;
    Pressable* _close;
};

}  // namespace jz
