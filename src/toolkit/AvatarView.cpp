/*
 * Turns an avatar id and optional Base64 picture data into a pixmap, and paints it in layers
 * inside a round widget. Uploaded data passes a length check, Base64 decoding, a signature check
 * and a size check before its pixels are decoded, and the result goes into a cache shared by all
 * callers. Whatever fails on that path ends at the default preset picture. The cache has no lock
 * and holds pixmaps, so this code belongs on the GUI thread.
 */
#include "AvatarView.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QHash>
#include <QImageReader>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <optional>

#include "JorviZetProtocol.h"
#include "PaintModulation.h"
#include "UiKit.h"

namespace jz {

namespace {

constexpr qreal PRESET_ZOOM = 1.12;
constexpr QPointF PRESET_FOCUS{0.5, 0.46};

const QString& default_id() {
    static const QString id = QString::fromLatin1(ProfileStore::DEFAULT_AVATAR.data(),
                                                  qsizetype(ProfileStore::DEFAULT_AVATAR.size()));
    return id;
}

// Decoded uploaded pictures, the least recently used first in `order`.
struct PictureCache {
    // Both members hold the same set of keys: each change to one is matched in the other, or
    // eviction would miss pictures.
    QHash<QByteArray, QPixmap> pictures;
    QList<QByteArray> order;

    // A hit moves the key to the end of `order`, which makes it the last to be evicted. The
    // returned pointer is good until the hash next changes, so copy the pixmap before inserting.
    const QPixmap* find(const QByteArray& key) {
        auto found = pictures.constFind(key);
        if (found == pictures.constEnd()) return nullptr;
        order.removeOne(key);
        order.append(key);
        return &*found;
    }
    // Evicts from the front until there is room, so at most CACHE_LIMIT pictures remain. The key
    // must not be present yet, or `order` would list it twice; uploaded_picture inserts just after
    // a failed find.
    void insert(const QByteArray& key, const QPixmap& picture) {
        while (order.size() >= AvatarView::CACHE_LIMIT) pictures.remove(order.takeFirst());
        pictures.insert(key, picture);
        order.append(key);
    }
};

PictureCache& cache() {
    static PictureCache shared;
    return shared;
}

QPixmap preset_picture(const QString& id) {
    const bool preset = ProfileStore::is_preset_avatar(id.toStdString());
    QPixmap picture = UiKit::tex(QStringLiteral("assets/avatars/%1.png").arg(preset ? id : default_id()));
    // A preset whose file gives no picture falls back once to the default; the test against
    // default_id() ends the recursion when the default itself is missing.
    if (picture.isNull() && preset && id != default_id()) return preset_picture(default_id());
    return picture;
}

// The picture in `bytes` as `format`, checked by its declared size before it is decoded.
QImage decode_checked(const QByteArray& bytes, const char* format) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // Asks for the size declared in the picture's header, so a small file that claims huge
    // dimensions is refused before memory is spent on its pixels. Both limits count: 4096 x 1024
    // is exactly the permitted area, while 4096 x 2048 passes the side limit and fails the area
    // limit.
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.isEmpty() || declared.width() > AvatarView::MAX_SOURCE_SIDE ||
        declared.height() > AvatarView::MAX_SOURCE_SIDE ||
        qint64(declared.width()) * declared.height() > AvatarView::MAX_SOURCE_PIXELS)
        return {};
    // The scaled size must be set before read(). The longer side becomes DECODED_SIDE and the
    // proportions stay; smaller pictures are not enlarged.
    if (declared.width() > AvatarView::DECODED_SIDE || declared.height() > AvatarView::DECODED_SIDE)
        reader.setScaledSize(declared.scaled(AvatarView::DECODED_SIDE, AvatarView::DECODED_SIDE, Qt::KeepAspectRatio));
    return reader.read();
}

QImage decode_uploaded(const QString& avatar_data) {
    // The length is tested on the text, before the conversions below make copies of it.
    if (avatar_data.size() > qsizetype(JorviZetProtocol::MAX_AVATAR_DATA)) return {};
    const auto decoded =
        QByteArray::fromBase64Encoding(avatar_data.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return {};
    // JPEG, else PNG, told apart by their signatures; nothing else is read.
    const QByteArray& bytes = decoded.decoded;
    if (bytes.startsWith("\xFF\xD8\xFF")) return decode_checked(bytes, "jpeg");
    if (bytes.startsWith("\x89PNG\r\n\x1A\n")) return decode_checked(bytes, "png");
    return {};
}

// The decoded uploaded picture, shared through the cache; none when the data is not a picture
// (then nothing is remembered).
std::optional<QPixmap> uploaded_picture(const QString& avatar_data) {
    // The key is taken from the text and not from the decoded bytes, so a hit skips the Base64
    // step as well.
    const QByteArray key = QCryptographicHash::hash(avatar_data.toUtf8(), QCryptographicHash::Md5);
    if (const QPixmap* known = cache().find(key)) return *known;
    const QImage image = decode_uploaded(avatar_data);
    if (image.isNull()) return std::nullopt;
    const QPixmap picture = QPixmap::fromImage(image);
    cache().insert(key, picture);
    return picture;
}

}  // namespace

const QStringList& AvatarView::preset_ids() {
    static const QStringList ids = [] {
        QStringList out;
        // Pads the number to two digits, so 7 becomes "C07".
        for (int i = 1; i <= PRESET_COUNT; ++i) out << QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
        return out;
    }();
    return ids;
}

QPixmap AvatarView::texture_for(const QString& avatar, const QString& avatar_data) {
    if (avatar_data.isEmpty()) return preset_picture(avatar);
    // Data that is not a picture shows the default and is tried again next time.
    return uploaded_picture(avatar_data).value_or(preset_picture(default_id()));
}

QColor AvatarView::tint_for(const QString& avatar) {
    // FNV-1a over the UTF-8 bytes: the same number on every device.
    quint32 hash = 2166136261u;
    // The order matters for FNV-1a: first the exclusive or, then the multiplication, which is
    // meant to wrap at 32 bits. The modulo then picks one of the tints, so reordering or resizing
    // TINTS changes the colours members already have.
    for (const char byte : avatar.toUtf8()) {
        hash ^= quint8(byte);
        hash *= 16777619u;
    }
    return TINTS[hash % TINTS.size()];
}

AvatarView* AvatarView::make(const QString& avatar, int diameter, const QColor& ring, const QString& avatar_data,
                             qreal ring_px) {
    auto* view = new AvatarView;
    view->ring_color = ring;
    view->ring_width = ring_px;
    view->tint = tint_for(avatar);
    const std::optional<QPixmap> uploaded =
        avatar_data.isEmpty() ? std::nullopt : uploaded_picture(avatar_data);
    // The flag tells paint_layers how to frame the picture. Data that cannot be decoded leaves it
    // false, so the default picture shown instead gets the preset zoom and focus.
    view->set_picture(uploaded ? *uploaded : texture_for(avatar, avatar_data), uploaded.has_value());
    view->setFixedSize(diameter, diameter);
    return view;
}

int AvatarView::cached_pictures() { return int(cache().pictures.size()); }

void AvatarView::paint_in_circle(QPainter& painter, const QRectF& area, const QPixmap& picture, qreal zoom,
                                 QPointF focus) {
    if (picture.isNull() || area.isEmpty()) return;
    const QRectF cover = UiKit::cover_rect(picture.deviceIndependentSize(), area.size()).translated(area.topLeft());
    // The focus is a fraction of the covering rectangle. If that spans 0 to 100 both ways, the
    // preset focus gives the pivot (50, 46), and a zoom of 1.12 moves the top edge to -5.52 and
    // the bottom edge to 106.48.
    const QPointF pivot(cover.left() + focus.x() * cover.width(), cover.top() + focus.y() * cover.height());
    painter.save();
    QPainterPath circle;
    circle.addEllipse(area);
    // The clip is set before the zoom, so the circle keeps its size while the picture grows.
    // Intersecting respects a clip the caller has already set.
    painter.setClipPath(circle, Qt::IntersectClip);
    painter.translate(pivot);
    painter.scale(zoom, zoom);
    painter.translate(-pivot);
    painter.drawPixmap(cover, picture, picture.rect());
    painter.restore();
}

AvatarView::AvatarView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void AvatarView::set_picture(const QPixmap& picture, bool uploaded) {
    picture_ = picture;
    uploaded_ = uploaded;
    update();
}

void AvatarView::set_modulate(const QColor& color) {
    modulate_ = color;
    update();
}

QRectF AvatarView::picture_area() const {
    // The square is centred in the widget: at 60 x 42 with a ring of 2 it starts at x = 9, and the
    // picture gets 38 x 38 at (11, 2).
    const qreal side = std::min(width(), height());
    const QRectF square((width() - side) / 2, (height() - side) / 2, side, side);
    return square.adjusted(ring_width, ring_width, -ring_width, -ring_width);
}

void AvatarView::paint_layers(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF c = QRectF(rect()).center();
    const qreal r = std::min(width(), height()) / 2.0;
    // Moves each channel a quarter of the way to white: 0.6 becomes 0.7.
    const QColor light = QColor::fromRgbF(tint.redF() + (1 - tint.redF()) * 0.25f,
                                          tint.greenF() + (1 - tint.greenF()) * 0.25f,
                                          tint.blueF() + (1 - tint.blueF()) * 0.25f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(0, 0, 0, 0.18f));
    // The layers go from back to front. The shadow is as large as the ring disc and lies 2 pixels
    // lower, so just a crescent of it stays visible.
    painter.drawEllipse(c + QPointF(0, 2), r, r);
    painter.setBrush(ring_color);
    painter.drawEllipse(c, r, r);
    painter.setBrush(tint);
    painter.drawEllipse(c, r - ring_width, r - ring_width);
    painter.setBrush(light);
    painter.drawEllipse(c - QPointF(0, 0.25 * r), 0.55 * r, 0.55 * r);
    paint_in_circle(painter, picture_area(), picture_, uploaded_ ? 1.0 : PRESET_ZOOM,
                    uploaded_ ? QPointF(0.5, 0.5) : PRESET_FOCUS);
}

void AvatarView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    apply_modulation(painter, this);
    if (modulate_ == QColor(Qt::white)) {
        paint_layers(painter);
        return;
    }
    // The whole avatar is dimmed as one picture, so its overlapping discs do not show through.
    const qreal ratio = devicePixelRatioF();
    // Allocated in device pixels and marked with the ratio, so paint_layers can go on working in
    // widget coordinates and the result stays sharp on dense screens.
    QPixmap whole(size() * ratio);
    whole.setDevicePixelRatio(ratio);
    whole.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the pixmap is read below.
        QPainter inner(&whole);
        paint_layers(inner);
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(0, 0, modulated(whole, modulate_));
}

}  // namespace jz
