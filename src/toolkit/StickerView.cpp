/*
 * Turns a sticker id into a widget: the id is checked against the fixed panel list, its picture is
 * fetched through UiKit's cache, and an emoji label is built when that comes back null. Both
 * results get the same fixed square size.
 */
#include "StickerView.h"

#include <QHash>

#include "UiKit.h"

namespace jz {

const QStringList& StickerView::panel_order() {
    static const QStringList order{"E01", "E02", "E09", "E10", "E07", "E03", "E06", "E08",
                                   "E05", "E04", "E11", "E12", "E13", "E14", "E15", "E16"};
    return order;
}

QPixmap StickerView::picture(const QString& id) {
    // Only listed ids reach the path, so an unknown one costs no file lookup and ends up as the
    // default emoji.
    if (!panel_order().contains(id)) return {};
    return UiKit::tex(QStringLiteral("assets/chat/%1.png").arg(id));
}

QString StickerView::fallback(const QString& id) {
    static const QHash<QString, QString> emoji{
        {"E09", "😍"}, {"E10", "😎"}, {"E11", "👏"}, {"E12", "👌"},
        {"E13", "🎉"}, {"E14", "🥳"}, {"E15", "😴"}, {"E16", "🤔"},
    };
    return emoji.value(id, QStringLiteral("🙂"));
}

QWidget* StickerView::make(const QString& id, int px) {
    const QPixmap shown = picture(id);
    if (!shown.isNull()) {
        PictureRect* rect = UiKit::texture_rect(shown, {px, px});
        rect->setFixedSize(px, px);
        return rect;
    }
    auto* box = new QWidget;
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->setFixedSize(px, px);
    UiKit::add(UiKit::centered_row(box, 0), UiKit::raw_label(fallback(id), fallback_font_size(px), UiKit::INK, false,
                                                             Qt::AlignCenter));
    return box;
}

}  // namespace jz
