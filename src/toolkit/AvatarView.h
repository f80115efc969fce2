#pragma once
// A member's round avatar: a soft shadow, a ring, a tinted disc with a highlight, and over them
// the picture clipped to a circle: one of the preset pictures ("C01" to "C24") or the member's
// uploaded photo. The static operations also serve every other place that shows an avatar.
//
//   layout->addWidget(AvatarView::make(member_avatar, 42, Qt::white, member_avatar_data, 2));
//
// Uploaded photos come from other devices: their declared size is checked before decoding, big
// ones are shrunk while decoding, and the decoded pictures are shared through a bounded cache
// keyed by the MD5 of their Base64 text, so each is decoded once however often it is shown.
#include <QColor>
#include <QPixmap>
#include <QPointF>
#include <QStringList>
#include <QWidget>
#include <array>

#include "ProfileStore.h"

namespace jz {

class AvatarView : public QWidget {
    Q_OBJECT
public:
    static constexpr int PRESET_COUNT = ProfileStore::AVATAR_PRESETS;
    static inline const std::array<QColor, 6> TINTS{QColor(0x8f, 0xd3, 0xff), QColor(0xff, 0xb3, 0xc8),
                                                    QColor(0xff, 0xcf, 0x8a), QColor(0xc8, 0xb6, 0xff),
                                                    QColor(0x9f, 0xe3, 0xc1), QColor(0xff, 0xd2, 0x7a)};
    // Uploaded pictures: longer Base64 texts, or pictures declaring a side or an area beyond these,
    // are refused undecoded; anything wider or taller than DECODED_SIDE is shrunk to fit it.
    static constexpr int MAX_SOURCE_SIDE = 4096;
    static constexpr qint64 MAX_SOURCE_PIXELS = 2048 * 2048;
    static constexpr int DECODED_SIDE = 2 * ProfileStore::AVATAR_PX;
    static constexpr int CACHE_LIMIT = 64;

    static const QStringList& preset_ids();
    // The decoded uploaded picture when `avatar_data` is not empty, else the preset picture of
    // `avatar`; the "C01" picture for an id that is not a preset or data that is not a picture.
    static QPixmap texture_for(const QString& avatar, const QString& avatar_data = {});
    static QColor tint_for(const QString& avatar);
    // A diameter-square avatar that ignores the pointer and keeps its size in layouts.
    static AvatarView* make(const QString& avatar, int diameter, const QColor& ring = Qt::white,
                            const QString& avatar_data = {}, qreal ring_px = 3.0);
    // How many uploaded pictures the cache holds now.
    static int cached_pictures();

    // Draws `picture` scaled to cover `area`, enlarged by `zoom` about the picture point `focus`
    // (0..1 in both directions), and shown only inside the circle inscribed in `area`.
    static void paint_in_circle(QPainter& painter, const QRectF& area, const QPixmap& picture, qreal zoom,
                                QPointF focus);

    explicit AvatarView(QWidget* parent = nullptr);

    QColor ring_color = Qt::white;
    qreal ring_width = 3.0;
    QColor tint = TINTS[0];

    void set_picture(const QPixmap& picture, bool uploaded);
    const QPixmap& picture() const { return picture_; }
    // Multiplies every colour drawn by `color` (its alpha fades the whole avatar): offline members.
    void set_modulate(const QColor& color);
    const QColor& modulate() const { return modulate_; }
    // Where the picture is clipped to its circle: inside the ring.
    QRectF picture_area() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paint_layers(QPainter& painter) const;

    QPixmap picture_;
    bool uploaded_ = false;
    QColor modulate_ = Qt::white;
};

}  // namespace jz
