#pragma once
// The app's icons: one of thirty named vector drawings, in a tint, at any size, ignoring the
// pointer. The icon fills the largest square centred in the widget; strokes are
// max(1.6, side × 0.1) wide. Inner details (holes, eyes, glyphs) use `cutout`, or each icon's own
// detail colour when `cutout` is fully transparent. A packaged "assets/icons/<name>.png" replaces
// the drawing, in its own colours; an unknown name draws a centred disc.
//
//   layout->addWidget(JZIcon::make("gear", 30, UiKit::WHITE, UiKit::NAVY));
#include <QColor>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

namespace jz {

class JZIcon : public QWidget {
    Q_OBJECT
public:
    static JZIcon* make(const QString& name, int px, const QColor& tint, const QColor& cutout = Qt::transparent);
    // Every name that has a drawing, in a stable order.
    static const QStringList& names();
    static qreal stroke_width(qreal side);

    explicit JZIcon(QWidget* parent = nullptr);
    const QString& icon() const { return icon_; }
    const QColor& color() const { return color_; }
    const QColor& cutout() const { return cutout_; }
    bool has_picture() const { return !picture_.isNull(); }
    // Draws the icon into the side × side square at `origin`; the widget's paint uses this.
    void draw(QPainter& painter, QPointF origin, qreal side) const;
    QSize sizeHint() const override { return minimumSize(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_ = "plus";
    QColor color_ = Qt::white;
    QColor cutout_ = Qt::transparent;
    QPixmap picture_;
};

}  // namespace jz
