#pragma once
// The base of every island panel: a full-screen overlay of the island table screen with its
// stacking level, an optional shade, and a box placed in it. It either takes every pointer press
// on the screen or only those on its box (then presses elsewhere reach the screen below).
// Sizes are worked out in window pixels and scaled by the density, so a panel keeps its physical
// size on dense screens. A shade stays visible while presses pass through (it is then drawn by a
// pointer-transparent sibling under the overlay).
#include <QColor>
#include <QPointer>
#include <QWidget>

namespace jz {

class IslandOverlay : public QWidget {
    Q_OBJECT
public:
    // Drawing order of the island panels, low to high.
    enum Level {
        CHARACTER_PICKER = 30,
        SETUP = 35,
        DEBT = 45,
        SERVICE = 55,
        ASSETS = 60,
        INVENTORY = 65,
        GROWTH = 65,
        JOURNAL = 70,
        MARKET = 70,
        RESULTS = 80,
        END_CONFIRMATION = 90,
    };
    static constexpr qreal OFFLINE_OPACITY = 0.45;

    IslandOverlay(int level, QColor shade, bool takes_all_input, QWidget* parent);
    ~IslandOverlay() override;

    int level() const { return level_; }
    QColor shade() const { return shade_; }
    bool takes_all_input() const { return takes_all_input_; }
    // max(1, own height ÷ the window's height in device pixels).
    qreal density() const;
    // The overlay's size divided by the density.
    QSizeF design_size() const;
    // The box, in overlay coordinates.
    QRect box_rect() const;

protected:
    void set_shade(QColor shade);
    void set_takes_all_input(bool takes);
    // Places `box` with its design size `size` (window pixels) centred, scaled by the density.
    void place_centred(QWidget* box, QSizeF size);
    void place_at(QWidget* box, QRectF design_rect);
    // Called after every resize; panels place their box here.
    virtual void lay_out() {}

    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void update_mask();
    void update_pass_shade();

    int level_;
    QColor shade_;
    bool takes_all_input_;
    QWidget* box_ = nullptr;
    // While presses pass through, the shade is a sibling below the overlay that ignores the pointer.
    QPointer<QWidget> pass_shade_;
};

}  // namespace jz
