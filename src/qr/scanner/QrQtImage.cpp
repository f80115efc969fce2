/*
 * Wraps a QImage as the decoder's image view, pointing straight at its pixels when the byte order
 * is one the decoder has a format for and at an RGBA copy otherwise. The view owns nothing, so the
 * image behind it must stay alive and unchanged while it is used.
 */
#include "QrQtImage.h"

#include <QtEndian>

#include "QrDecoder.h"

namespace jz {

namespace {

// Leaves `out` untouched when it returns false.
bool direct_format(QImage::Format format, QrImage::Format& out) {
    switch (format) {
        case QImage::Format_Grayscale8: out = QrImage::Format::Grey; return true;
        case QImage::Format_RGBA8888:
        case QImage::Format_RGBX8888:
        case QImage::Format_RGBA8888_Premultiplied: out = QrImage::Format::Rgba; return true;
        case QImage::Format_RGB888: out = QrImage::Format::Rgb; return true;
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied:
            // 0xAARRGGBB words: bytes B, G, R, A on a little-endian machine.
            if (QSysInfo::ByteOrder != QSysInfo::LittleEndian) return false;
            out = QrImage::Format::Bgra;
            return true;
        default: return false;
    }
}

}  // namespace

QrImage QrQtImage::view(const QImage& image, QImage& storage) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return {};
    QrImage::Format format{};
    const QImage* source = &image;
    if (!direct_format(image.format(), format)) {
        // An indexed picture, for example, lands here. `storage` stays untouched for direct
        // formats, and the view then depends on `image` alone.
        storage = image.convertToFormat(QImage::Format_RGBA8888);
        source = &storage;
        format = QrImage::Format::Rgba;
    }
    return {source->constBits(), source->width(), source->height(), size_t(source->bytesPerLine()), format};
}

std::string QrQtImage::decode(const QImage& image) {
    // Lives until decode_image has returned, as the view may point into it.
    QImage storage;
    return QrDecoder::decode_image(view(image, storage));
}

}  // namespace jz
