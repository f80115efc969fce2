#include "IslandResultsPanel.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "GameRandom.h"
#include "JsonRead.h"
#include "DeviceContext.h"
#include "I18nService.h"
#include "ShareService.h"
#include "IslandButtons.h"
#include "IslandResultCard.h"
#include "IslandTexts.h"
#include "UiKit.h"

namespace jz {

namespace {

constexpr const char* RESTING = "保存海岛荣誉，分享这一刻的好运。";
constexpr const char* CELEBRATING = "恭喜海岛首富！一起分享这份好运。";

struct ButtonRow {
    const char* name;
    const char* text;
};
constexpr std::array<ButtonRow, 4> BUTTONS{{{"SaveIslandResult", "保存图片"},
                                            {"ShareIslandResult", "分享给好友"},
                                            {"IslandResultDetails", "详细排名"},
                                            {"CloseIslandResults", "查看海岛"}}};

// Draws the panel's particles over everything, ignoring the pointer.
class ConfettiLayer : public QWidget {
public:
    explicit ConfettiLayer(IslandResultsPanel* panel) : QWidget(panel), panel_(panel) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const auto& particles = panel_->particles();
        if (particles.empty()) return;
        const double t = panel_->elapsed();
        const double opacity = std::min(std::clamp(5 * t, 0.0, 1.0), std::clamp(4.5 - t, 0.0, 1.0));
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(opacity);
        p.setPen(Qt::NoPen);
        for (const auto& particle : particles) {
            p.save();
            p.translate(particle.x * width(), particle.y * height());
            p.rotate((particle.angle + 2 * t) * 180 / M_PI);
            p.fillRect(QRectF(-3, -6, 6, 12), particle.color);
            p.restore();
        }
    }

private:
    IslandResultsPanel* panel_;
};

}  // namespace

IslandResultsPanel::IslandResultsPanel(FrameClock& clock, QWidget* parent)
    : IslandOverlay(RESULTS, QColor(0x0b, 0x1a, 0x33, 230), true, parent), FrameNode(clock),
      renderer_(&IslandResultCard::render) {
    setFocusPolicy(Qt::StrongFocus);
    surface_ = new QWidget(this);
    surface_->setObjectName(QStringLiteral("ResultsSurface"));
    card_ = new IslandResultCard(surface_);
    card_->setObjectName(QStringLiteral("IslandResultCard"));
    for (size_t i = 0; i < BUTTONS.size(); ++i) {
        const bool share = i == 1;
        std::function<void()> press;
        if (i == 0) press = [this] { export_card(QStringLiteral("save")); };
        else if (i == 1) press = [this] { export_card(QStringLiteral("share")); };
        else if (i == 2) press = [this] {
            if (exporting_) return;
            close_panel();
            emit details_requested();
        };
        else press = [this] { close_panel(); };
        Pressable* button = UiKit::pressable(std::move(press), share ? UiKit::yellow_box() : UiKit::box(UiKit::CREAM, 18),
                                             share ? UiKit::yellow_box(18, true) : UiKit::box(UiKit::CREAM_2, 18), {120, 56});
        button->setParent(surface_);
        button->setObjectName(QString::fromLatin1(BUTTONS[i].name));
        UiKit::add(UiKit::centered_row(button, 0),
                   UiKit::raw_label({}, 17, share ? UiKit::INK_ON_YELLOW : UiKit::INK, true, Qt::AlignCenter));
        buttons_[i] = button;
    }
    status_ = UiKit::raw_label(island::tr(RESTING), 15, UiKit::CREAM, false, Qt::AlignCenter);
    status_->setParent(surface_);
    status_->setObjectName(QStringLiteral("ResultsStatus"));
    status_->setWordWrap(true);
    confetti_ = new ConfettiLayer(this);
    retranslate_buttons();
    I18nService::connect_changed(this, &IslandResultsPanel::refresh_language);
}

IslandResultsPanel::~IslandResultsPanel() = default;

double IslandResultsPanel::swell(double elapsed) { return 1 + 0.025 * std::sin(M_PI * std::min(1.0, elapsed / 0.7)); }

void IslandResultsPanel::open_for(const json& view, bool celebrate, bool reduced_motion) {
    const json summary = IslandResultCard::summarize(view);
    if (summary.empty()) return;
    if (!view_.is_object() || read_string(view_, "matchId") != read_string(view, "matchId")) {
        view_ = view;
        summary_ = summary;
        image_cache_ = QImage();
        file_name_ = QStringLiteral("jorvizet_island_%1_%2.png").arg(QDateTime::currentSecsSinceEpoch()).arg(now_ms());
    }
    card_->set_summary(summary_);
    show();
    raise();
    setFocus();
    if (!exporting_) status_->setText(island::tr(celebrate ? CELEBRATING : RESTING));
    elapsed_ = 0;
    last_tick_ = -1;
    particles_.clear();
    card_->set_scale(1);
    celebrating_ = celebrate && !reduced_motion;
    if (celebrating_) {
        GameRandom random(CONFETTI_SEED);
        for (int i = 0; i < PARTICLES; ++i) {
            Particle particle;
            particle.x = random.unit();
            particle.y = -0.3 + 0.8 * random.unit();
            particle.speed = 0.12 + 0.17 * random.unit();
            particle.angle = random.unit() * 2 * M_PI;
            particle.color = island::seat_color(i);
            particles_.push_back(particle);
        }
    }
    lay_out();
    confetti_->raise();
    update();
}

void IslandResultsPanel::tick(int64_t now_ms) {
    if (!celebrating_ || !isVisible()) return;
    const double dt = last_tick_ < 0 ? 0 : std::clamp((now_ms - last_tick_) / 1000.0, 0.0, 0.25);
    last_tick_ = now_ms;
    elapsed_ += dt;
    if (elapsed_ >= CELEBRATION_S) {
        stop_celebration();
        return;
    }
    for (Particle& particle : particles_) {
        particle.y += particle.speed * dt;
        particle.x += std::sin(1.8 * elapsed_ + particle.angle) * 0.015 * dt;
    }
    card_->set_scale(swell(elapsed_));
    confetti_->update();
}

void IslandResultsPanel::stop_celebration() {
    celebrating_ = false;
    particles_.clear();
    card_->set_scale(1);
    confetti_->update();
}

void IslandResultsPanel::close_panel() {
    if (exporting_) return;
    hide();
    stop_celebration();
}

void IslandResultsPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && isVisible()) {
        close_panel();
        event->accept();
        return;
    }
    IslandOverlay::keyPressEvent(event);
}

void IslandResultsPanel::set_buttons_enabled(bool enabled) {
    for (Pressable* button : buttons_) island::set_usable(button, enabled);
}

void IslandResultsPanel::export_card(const QString& action) {
    if (exporting_ || (action != QLatin1String("save") && action != QLatin1String("share"))) return;
    exporting_ = true;
    export_action_ = action;
    set_buttons_enabled(false);
    status_->setText(island::tr("正在生成图片…"));
    if (!image_cache_.isNull()) {
        deliver(image_cache_);
        return;
    }
    ++renders_;
    const QPointer<IslandResultsPanel> self(this);
    renderer_(summary_, this, [self](QImage image) {
        if (!self) return;
        self->image_cache_ = image;
        self->deliver(image);
    });
}

void IslandResultsPanel::deliver(const QImage& image) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        finish_export(false, island::tr("图片生成失败"));
        return;
    }
    const QPointer<IslandResultsPanel> self(this);
    auto done = [self](bool ok, QString message) {
        if (self) self->finish_export(ok, message);
    };
    if (export_action_ == QLatin1String("share"))
        ShareService::share_image(image, file_name_, IslandResultCard::caption(summary_), done);
    else
        ShareService::save_image(image, file_name_, done);
}

void IslandResultsPanel::finish_export(bool ok, const QString& message) {
    exporting_ = false;
    set_buttons_enabled(true);
    QString text = message.isEmpty() ? island::tr(RESTING) : message;
    if (ok && export_action_ == QLatin1String("share") && !ShareService::is_native_share() &&
        !DeviceContext::current().platform.mobile)
        text = island::tr("图片已保存，可从文件夹拖到微信等应用分享。");
    status_->setText(text);
    lay_out();
}

void IslandResultsPanel::retranslate_buttons() {
    for (size_t i = 0; i < BUTTONS.size(); ++i) island::caption_of(buttons_[i])->setText(island::tr(BUTTONS[i].text));
}

void IslandResultsPanel::refresh_language() {
    retranslate_buttons();
    if (summary_.empty()) return;
    const json again = IslandResultCard::summarize(view_, QString::fromStdString(read_string(summary_, "time")));
    if (!again.empty()) summary_ = again;
    card_->set_summary(summary_);
    image_cache_ = QImage();
    if (!exporting_) status_->setText(island::tr(RESTING));
}

void IslandResultsPanel::lay_out() {
    const qreal d = density();
    const QSizeF surface = design_size();
    surface_->setGeometry(rect());
    confetti_->setGeometry(rect());
    const bool portrait = surface.width() < surface.height();
    const qreal content = std::min(1100.0, surface.width() - 32);
    const qreal left = (surface.width() - content) / 2;
    const qreal card_height = std::min(portrait ? 900.0 : 650.0, surface.height() - (portrait ? 192 : 124));
    auto place = [d](QWidget* w, QRectF r) { w->setGeometry(QRectF(r.topLeft() * d, r.size() * d).toRect()); };
    place(card_, QRectF(left, 12, content, std::max(0.0, card_height)));
    const int columns = portrait ? 2 : 4;
    const qreal width = (content - 12 * (columns - 1)) / columns;
    const qreal first_row = 12 + std::max(0.0, card_height) + 12;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const int row = static_cast<int>(i) / columns, column = static_cast<int>(i) % columns;
        place(buttons_[i], QRectF(left + column * (width + 12), first_row + row * 68, width, 56));
    }
    place(status_, QRectF(left, first_row + (portrait ? 136 : 68), content, 28));
    confetti_->raise();
}

}  // namespace jz
