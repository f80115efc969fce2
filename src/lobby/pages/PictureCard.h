#pragma once
// A rounded card in one colour that shows part of a picture clipped to its corners: the home
// page's art panel and the create page's picture card. Without a picture it stays plain.
#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QWidget>

namespace jz {

class PictureCard : public QWidget {
    Q_OBJECT
public:
    // `source` is the part of the picture shown; `target` where it lands, in the card's pixels.
    PictureCard(const QPixmap& picture, const QColor& fill, qreal radius, QWidget* parent = nullptr);

    void show_part(const QRectF& source, const QRectF& target);
    bool has_picture() const { return !picture_.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    QColor fill_;
    qreal radius_;
    QRectF source_;
    QRectF target_;
};

}  // namespace jz
