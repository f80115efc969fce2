// The Qt half of ProfileStore: encoding an uploaded avatar picture.
#include <QBuffer>
#include <QImage>

#include "ProfileStore.h"

namespace jz {

// Cuts the largest centred square before scaling, so the picture is not stretched: a 300 by 200
// source gives side 200, taken from x 50, y 0. A null picture or a failed JPEG encoding gives an
// empty string.
std::string ProfileStore::encode_custom_avatar_image(const QImage& src) {
    if (src.isNull() || src.width() <= 0 || src.height() <= 0) return "";
    const int side = std::min(src.width(), src.height());
    QImage square = src.copy((src.width() - side) / 2, (src.height() - side) / 2, side, side)
                        .scaled(AVATAR_PX, AVATAR_PX, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_RGB888);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!square.save(&buffer, "JPEG", AVATAR_JPEG_QUALITY)) return "";
    return bytes.toBase64().toStdString();
}

}  // namespace jz
