#pragma once
// The result card of a finished island match: the checked summary of the final view, the card
// drawn from it (portrait, and a wide variant for wide areas on screen), the off-screen render
// for saving and sharing, and the share caption.
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

class QPainter;

namespace jz {

using json = nlohmann::json;

class IslandResultCard : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize IMAGE_SIZE{900, 1260};
    static inline const QColor INK{0x17, 0x3e, 0x56};
    static inline const QColor MUTED{0x65, 0x82, 0x8a};
    static constexpr int NAME_LENGTH = 24;
    static constexpr int MIN_TEXT_SIZE = 18;

    // Where the portrait layout puts its parts for a summary.
    struct Portrait {
        int name_lines = 1;
        int name_size = 43;
        qreal champion_top = 479;  // T
        qreal ranking_top = 613;   // R
        qreal row_pitch = 83;      // S
        bool wealth = true;        // the wealth section and the closing line
    };
    // How a widget of `size` draws the card.
    struct Design {
        bool wide = false;
        QSizeF size;  // design units
        qreal scale = 1;
        QPointF origin;  // of the design in the widget
    };
    // A text made to fit a width: its size and its (possibly cut) text.
    struct Fitted {
        QString text;
        int size = 0;
    };

    explicit IslandResultCard(QWidget* parent = nullptr);

    // {"rows", "winners", "round", "time"} of a finished match, or {} at the first failed check.
    static json summarize(const json& view, const QString& time = {});
    static QStringList winner_names(const json& summary);
    static QString caption(const json& summary);
    // Draws the portrait card at IMAGE_SIZE, off-screen; `done` gets the image (null for none) on a
    // later turn of the event loop, never after `host` is gone.
    static void render(const json& summary, QWidget* host, std::function<void(QImage)> done);
    static void draw_crown(QPainter& painter, QPointF centre, qreal radius);
    // Draws the card for `summary` filling `size`.
    static void paint_card(QPainter& painter, const json& summary, QSizeF size);

    static Portrait portrait_layout(const json& summary);
    static Design design_for(QSizeF size);
    static Fitted fit_text(const QString& text, int size, bool bold, qreal width);

    void set_summary(const json& summary);
    const json& summary() const { return summary_; }
    // Scale about the centre (the results panel's swell).
    void set_scale(qreal scale);
    qreal scale() const { return scale_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    json summary_ = json::object();
    qreal scale_ = 1;
};

}  // namespace jz
