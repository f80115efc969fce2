#pragma once
// The shareable picture of a won room game: a 900 x 1260 card with the champion, the figures of
// the game and one band per player. The widget draws it scaled into whatever box it gets (centred,
// ignoring the pointer); `render` draws it off-screen at full size for saving or sharing, and
// `caption` is the text that goes with a shared picture. Its texts are shown as written.
#include <QImage>
#include <QSize>
#include <QWidget>
#include <functional>

#include <nlohmann/json.hpp>

#include "AeroVictorySummary.h"

namespace jz {

class AeroVictoryCard : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize CARD_SIZE{900, 1260};
    using Done = std::function<void(QImage)>;

    explicit AeroVictoryCard(QWidget* parent = nullptr);

    // The summary of a finished, valid view whose winning team has all four planes home; else empty.
    static AeroVictorySummary summarize(const nlohmann::json& view);
    // The card at CARD_SIZE on an opaque background, after a few turns of the event loop; a null
    // image for empty data; no call at all when `host` goes first.
    static void render(const AeroVictorySummary& summary, QWidget* host, Done done);
    static QString caption(const AeroVictorySummary& summary);
    // Row texts: the name, then "  ·  冠军" for the champion or "  ·  AI" for an AI seat.
    static QString row_text(const AeroVictoryRow& row, bool champion);

    void set_summary(const AeroVictorySummary& summary);
    const AeroVictorySummary& summary() const { return _summary; }
    // The whole card fades with it (a presentation's reveal).
    void set_opacity(qreal opacity);
    qreal opacity() const { return _opacity; }
    // min(width / 900, height / 1260).
    qreal card_scale() const;
    // Paints the card in design units (0..900, 0..1260) on `painter` as it stands.
    static void paint_card(QPainter& painter, const AeroVictorySummary& summary);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AeroVictorySummary _summary;
    qreal _opacity = 1;
    QImage _picture;  // the card at the widget's size, drawn again only after a change
};

}  // namespace jz
