#pragma once
// Shown while a client reconnects to its host: a shade over the whole screen that takes every
// press (nothing beneath can be used), with a card that explains and offers to leave the room.
#include <functional>

#include <QWidget>

namespace jz {

class Panel;
class Pressable;

class OfflineCover : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* TITLE = "连接中断";
    static constexpr const char* TEXT = "正在重新连接房主…\n请确认仍在同一 Wi-Fi / 热点下";
    static constexpr const char* LEAVE = "离开房间";

    OfflineCover(std::function<void()> on_leave, QWidget* screen);
    Pressable* leave_button() const { return leave_; }
    // Covers the screen again and centres the card (after a resize).
    void place();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    Panel* card_;
    Pressable* leave_;
};

}  // namespace jz
