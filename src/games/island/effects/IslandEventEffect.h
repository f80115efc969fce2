#pragma once
// The island event cards over the board, one at a time, with the payment animation: the payer's
// wallet flies onto the card and opens, the balance counts, five coins fly to the place on the
// board and a ring flashes there. The queue decides what shows when; this widget draws it, plays
// its sounds and tells the screen whose cash to emphasise. It lets the pointer through: the card
// below it (a sibling) takes presses on itself only.
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "FrameNode.h"
#include "IslandCardMotion.h"
#include "IslandEventCard.h"
#include "IslandEventQueue.h"
#include "IslandEventSounds.h"
#include "IslandWalletPicture.h"
#include "IslandEventJournal.h"

namespace jz {

class FrameClock;
class IslandEventBoard;

class IslandEventEffect : public QWidget, public FrameNode, public IslandEventJournal {
    Q_OBJECT
public:
    static constexpr int LEVEL = 12;

    // Where the cards' sounds go; by default the app's sound service.
    class Sounds {
    public:
        virtual ~Sounds() = default;
        virtual void play(const QString& id) = 0;
        virtual void stinger(const QString& id) = 0;
        virtual void bgm(const QString& id) = 0;
    };

    // `parent` holds the card too. Without a wallet picture the payment cards show no wallet image.
    IslandEventEffect(FrameClock& clock, QWidget* parent, std::unique_ptr<IslandWalletPicture> wallet = nullptr);
    ~IslandEventEffect() override;

    void bind_board(IslandEventBoard* board) { _board = board; }
    void set_sounds(Sounds* sounds) { _sounds = sounds; }
    void consume_view(const json& view);
    void _finish();
    void suspend_receipts();
    void refresh_language();
    void set_reduced_motion(bool on) { _reduced_motion = on; }
    // The centre of a seat's row in the player list, in global screen coordinates.
    std::function<std::optional<QPointF>(int seat)> player_origin;

    // The journal's view of the effect.
    json history_entries() const override { return _queue.history_entries(); }
    bool reduced_motion() const override { return _reduced_motion; }
    bool is_payment(const std::string& type) const override { return IslandEventQueue::is_payment(type); }
    std::optional<std::string> title(const std::string& type) const override;
    QString who(int seat) const override;
    QString describe(const json& event) const override;

    const IslandEventQueue& queue() const { return _queue; }
    IslandEventCard* card() const { return _card; }
    const IslandCardLayout& layout() const { return _layout; }
    const IslandCardFrame& card_frame() const { return _frame; }
    QString balance_text() const;
    QString tag_text() const { return _tag; }
    bool tag_shown() const;
    bool wallet_shown() const { return _queue.showing() && _queue.payment(); }
    bool wallet_running() const { return _wallet_running; }

    void tick(int64_t now_ms) override;

signals:
    void cash_emphasis(int seat, int amount);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void on_show(const json& event);
    void on_step(double t);
    void on_close();
    void fill_texts();
    void react();
    void play(const QString& id);
    IslandCardMotion::Input motion_input() const;
    int64_t amount() const;

    IslandEventQueue _queue;
    IslandEventBoard* _board = nullptr;
    Sounds* _sounds = nullptr;
    std::unique_ptr<IslandWalletPicture> _wallet;
    QPointer<IslandEventCard> _card;
    bool _reduced_motion = false;
    bool _wallet_running = false;
    bool _reaction_sent = false;
    std::vector<IslandSoundCue> _cues;
    IslandCardLayout _layout;
    IslandCardFrame _frame;
    double _t = 0;
    QString _tag;
    QColor _target_color;
};

}  // namespace jz
