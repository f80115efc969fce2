#pragma once
// A picture shown in a widget of a fixed size, scaled by a stretch mode; it ignores the pointer.
// Make one with UiKit::texture_rect(UiKit::tex("assets/..."), size); a missing picture draws nothing.
#include <QPixmap>
#include <QWidget>

namespace jz {

class PictureRect : public QWidget {
    Q_OBJECT
public:
    enum class Stretch { KeepAspectCentered, KeepAspectCovered, Scale };

    PictureRect(const QPixmap& picture, QSize size, Stretch stretch = Stretch::KeepAspectCentered,
                QWidget* parent = nullptr);
    void set_picture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }
    // Where the picture is drawn, in widget coordinates (it may reach outside when covering).
    QRectF picture_rect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    Stretch stretch_;
};

}  // namespace jz
