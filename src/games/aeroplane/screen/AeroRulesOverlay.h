#pragma once
// The guide over an aeroplane screen ("FlightRules"): a dimming shade over everything and a centred
// card ("Card") titled "登机指南" with the guide text in a vertical scroll area
// ("InstructionsScroll") and a close button. It swallows every press meant for the screen below.
#include <QWidget>
#include <functional>

class QScrollArea;

namespace jz {

class Caption;
class Panel;
class Pressable;

class AeroRulesOverlay : public QWidget {
    Q_OBJECT
public:
    static constexpr int MAX_CARD_WIDTH = 460;

    // `guide` is the guide's catalogue key; `close` runs when the close button is pressed.
    AeroRulesOverlay(const QString& guide, std::function<void()> close, QWidget* parent);

    // The card's width and the scroll area's height for a screen of `size`.
    static int card_width(QSize size);
    static int scroll_height(QSize size);
    // Covers the parent and centres the card again.
    void fit();

    Panel* card() const { return _card; }
    QScrollArea* scroll() const { return _scroll; }
    Caption* text() const { return _text; }
    Pressable* close_button() const { return _close; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Panel* _card;
    Caption* _title;
    QScrollArea* _scroll;
    Caption* _text;
    Pressable* _close;
};

}  // namespace jz
