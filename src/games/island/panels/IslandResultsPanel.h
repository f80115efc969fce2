#pragma once
// The end of an island match: the result card, confetti and a gentle swell on a celebrated first
// showing, and saving or sharing the card (rendered once per result and language), the detailed
// ranking and back to the island.
#include <QPointer>
#include <QString>
#include <QImage>
#include <array>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "FrameNode.h"
#include "IslandOverlay.h"

namespace jz {

class Caption;
class IslandResultCard;
class Pressable;

using json = nlohmann::json;

class IslandResultsPanel : public IslandOverlay, public FrameNode {
    Q_OBJECT
public:
    static constexpr int PARTICLES = 76;
    static constexpr uint64_t CONFETTI_SEED = 714035;
    static constexpr double CELEBRATION_S = 4.5;

    struct Particle {
        double x = 0, y = 0, speed = 0, angle = 0;
        QColor color;
        bool operator==(const Particle&) const = default;
    };

    // How the card becomes a picture; IslandResultCard::render unless replaced (tests fail it).
    using Renderer = std::function<void(const json& summary, QWidget* host, std::function<void(QImage)> done)>;

    explicit IslandResultsPanel(FrameClock& clock, QWidget* parent = nullptr);
    void set_renderer(Renderer renderer) { renderer_ = std::move(renderer); }
    ~IslandResultsPanel() override;

    void open_for(const json& view, bool celebrate = false, bool reduced_motion = false);
    void close_panel();
    void tick(int64_t now_ms) override;

    const json& summary() const { return summary_; }
    const json& view() const { return view_; }
    const QString& file_name() const { return file_name_; }
    bool exporting() const { return exporting_; }
    bool has_cached_image() const { return !image_cache_.isNull(); }
    int renders() const { return renders_; }
    double elapsed() const { return elapsed_; }
    const std::vector<Particle>& particles() const { return particles_; }
    IslandResultCard* card() const { return card_; }
    Caption* status_line() const { return status_; }
    Pressable* button(int i) const { return buttons_[static_cast<size_t>(i)]; }
    // The card's swell at `elapsed` seconds of a celebration.
    static double swell(double elapsed);

signals:
    void details_requested();

protected:
    void lay_out() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void export_card(const QString& action);
    void finish_export(bool ok, const QString& message);
    void deliver(const QImage& image);
    void set_buttons_enabled(bool enabled);
    void stop_celebration();
    void refresh_language();
    void retranslate_buttons();

    Renderer renderer_;
    json view_;
    json summary_ = json::object();
    QString file_name_;
    QImage image_cache_;
    bool exporting_ = false;
    QString export_action_;
    int renders_ = 0;
    double elapsed_ = 0;
    int64_t last_tick_ = -1;
    bool celebrating_ = false;
    std::vector<Particle> particles_;
    QWidget* surface_ = nullptr;
    IslandResultCard* card_ = nullptr;
    Caption* status_ = nullptr;
    std::array<Pressable*, 4> buttons_{};
    QWidget* confetti_ = nullptr;
};

}  // namespace jz
