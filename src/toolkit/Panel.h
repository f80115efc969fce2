#pragma once
// A container drawn with a BoxStyle (face, border, shadow), sized by its content; the room its
// shadow needs is part of its contents margins. UiKit::panel
// gives it an overlay layout (every child added with UiKit::add fills it, later ones on top); set
// that layout's margins, or build a Panel with a layout of your own, to arrange children otherwise.
//
//   Panel* card = UiKit::panel(UiKit::box(UiKit::CREAM, 20, UiKit::CREAM_BORDER, 1, 6));
//   card->layout()->setContentsMargins(16, 12, 16, 12);
//   UiKit::add(card, UiKit::label("房间设置"));
#include <QWidget>

#include "BoxStyle.h"

namespace jz {

class Panel : public QWidget {
    Q_OBJECT
public:
    explicit Panel(const BoxStyle& style, QWidget* parent = nullptr);
    const BoxStyle& style() const { return style_; }
    void set_style(const BoxStyle& style);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BoxStyle style_;
};

}  // namespace jz
