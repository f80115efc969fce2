#pragma once
// The shade behind a panel's frame; when it closes, a left press on it runs `on_press`.
#include <QColor>
#include <QWidget>
#include <functional>

namespace jz {

class ModalDimmer : public QWidget {
    Q_OBJECT
public:
    ModalDimmer(qreal alpha, std::function<void()> on_press, QWidget* parent);
    const QColor& color() const { return color_; }
    bool closes() const { return static_cast<bool>(on_press_); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QColor color_;
    std::function<void()> on_press_;
};

}  // namespace jz
