#pragma once
// A text label that translates itself. It remembers its Chinese source text and the translation
// it last showed; after every change of language it shows the new translation, but only while
// it still shows the last one: once its owner has set a text of its own ("3 / 8", a name), the
// label leaves it alone. Text is always plain (never rich text), and the label ignores the pointer.
// Make captions with UiKit::label (translated) or UiKit::raw_label (shown as given). Faded text
// (a translucent colour, or a fading button around it) is drawn once in its full colour and that
// picture blended at the fade, which keeps fades cheap.
//
//   Caption* title = UiKit::label("创建房间", 20, UiKit::WHITE, true, Qt::AlignHCenter);
//   UiKit::outlined(UiKit::shadowed(title), UiKit::NAVY, 4);
//   title->setText("3 / 8");   // from now on this text stays across language changes
#include <QImage>
#include <QLabel>
#include <optional>

class QTextLayout;

namespace jz {

class Caption : public QLabel {
    Q_OBJECT
public:
    explicit Caption(const QString& source, QWidget* parent = nullptr);

    const QString& source() const { return source_; }
    const QString& last_translation() const { return last_translation_; }
    void refresh_language();

    void set_color(const QColor& color);
    QColor color() const;
    // A copy of the text in `color`, moved `offset` pixels down, under the text.
    void set_shadow(const QColor& color, qreal offset);
    // An outline of that colour around every glyph, `width` pixels wide.
    void set_outline(const QColor& color, qreal width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize effect_room() const;
    // Lays the text out in the contents rectangle as the label aligns it; returns its origin.
    QPointF lay_out(QTextLayout& layout) const;
    void paint_faded(QPainter& painter, qreal fade);

    QString source_;
    QString last_translation_;
    struct Stroke {
        QColor color;
        qreal size;
    };
    std::optional<Stroke> shadow_;
    std::optional<Stroke> outline_;
    // The text in its full colour while it is drawn faded, and what it was drawn from.
    struct FadedText {
        QImage picture;
        QString text;
        QFont font;
        QRgb ink = 0;
        QRect area;
        Qt::Alignment align;
        bool wrap = false;
        bool same_text(const FadedText& other) const;
    };
    FadedText faded_;
};

}  // namespace jz
