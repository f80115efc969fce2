#pragma once
// Paints every visible owner badge over the board, each scaled by its `claim_scale` about its
// pivot; it lets the pointer through (the board picks taps from the badges' rectangles).
#include <QImage>
#include <QWidget>
#include <unordered_map>
#include <vector>

namespace jz {

class OwnerBadge;

class OwnerBadgeOverlay : public QWidget {
    Q_OBJECT
public:
    explicit OwnerBadgeOverlay(QWidget* parent = nullptr);

    // The badges to paint, in drawing order; they must outlive the next paint or `set_badges`.
    void set_badges(std::vector<const OwnerBadge*> badges);
    // Schedules a repaint when a badge moved or changed since the last paint.
    void refresh();
    // One badge at its place and scale; its face is drawn again only when it changed.
    void paint_badge(QPainter& painter, const OwnerBadge& badge, qreal pixel_ratio = 1);
    // The badge's face in its own coordinates, `MARGIN` pixels inside the picture for its shadow.
    static QImage draw_face(const OwnerBadge& badge, qreal pixel_ratio);
    static constexpr int MARGIN = 6;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::uint64_t signature() const;

    struct Face {
        std::uint64_t revision = 0;
        QImage picture;
    };
    std::vector<const OwnerBadge*> _badges;
    std::unordered_map<const OwnerBadge*, Face> _faces;
    std::uint64_t _painted = 0;
};

}  // namespace jz
