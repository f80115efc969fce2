#pragma once
// The app's home screen: the one it opens with and the one every game screen returns to. It
// shows one page at a time on nine drawing layers over a background picture, hosts the stack of
// modal panels (ModalHost in full), shows toasts and the offline cover, works out the safe
// insets, follows the app controller's room events, and hands the window to a game's screen when
// the local member is seated in a match that starts. Developer arguments ("--page=room",
// "--shot=PATH", ...) run demonstrations (LobbyDemo).
//
// Children from back to front: "Background", the nine layers (LAYERS), "ModalLayer", the offline
// cover, the toast.
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>

#include "FrameNode.h"
#include "DevArgs.h"
#include "LobbyToast.h"
#include "OfflineCover.h"
#include "SafeInsets.h"
#include "LobbyPage.h"
#include "ModalHost.h"

namespace jz {

class LobbyApp;
class LobbyLayer;
class PictureRect;

class LobbyScreen : public QWidget, public ModalHost, public FrameNode {
    Q_OBJECT
public:
    static inline const QStringList LAYERS{
        QStringLiteral("EnvironmentBack"), QStringLiteral("SeatMarkers"), QStringLiteral("PlayerAvatars"),
        QStringLiteral("CentralTable"),    QStringLiteral("EnvironmentFront"), QStringLiteral("SpeechBubbles"),
        QStringLiteral("TopHUD"),          QStringLiteral("BottomNavigation"), QStringLiteral("ActionBar")};
    static constexpr qreal LANDSCAPE_RATIO = 1.05;
    static constexpr const char* PANEL_OPEN_SOUND = "sfx_ui_panel_open";

    // `args` are the developer arguments (DevArgs::from_application for the app's own).
    LobbyScreen(LobbyApp& lobby_app, FrameClock& clock, DevArgs args, QWidget* parent = nullptr);
    ~LobbyScreen() override;

    LobbyApp& lobby_app() const { return app_; }
    const DevArgs& dev_args() const { return args_; }
    const QString& page_name() const { return page_name_; }
    LobbyPage* page() const { return page_; }

    // Frees the current page at once: a page calls it as its last step. A `draft` goes to the new
    // page before it builds (LobbyPage::draft).
    void show_page(const QString& name, const nlohmann::json& draft = nullptr);
    // The current page again, keeping what was entered on it; nothing before the first page.
    void rebuild();
    // The layer of that name (one of LAYERS); null for any other.
    LobbyLayer* layer(const QString& name) const;
    PictureRect* background() const { return background_; }
    QWidget* modal_layer() const { return modal_layer_; }
    // The open panels, bottom to top (without those already closing).
    QList<JZModal*> open_panels() const;
    LobbyToast* current_toast() const { return toast_; }
    OfflineCover* offline_cover() const { return cover_; }

    // The host's start button: a refusal shows its error text.
    void request_start_game();
    // Hands the window to the running match's screen, when the local member holds a seat.
    void _enter_game();

    // ModalHost.
    JorviZetApp* app() const override;
    QSize size() const override { return QWidget::size(); }
    SafeInsets safe() const override { return safe_; }
    bool is_landscape() const override;
    void close_modal(JZModal* panel = nullptr) override;
    void toast(const QString& text) override;
    bool offers(Offer) const override { return true; }
    JZModal* open_modal(ModalClass panel_class, const ModalArgs& args = {}) override;
    void close_all_modals() override;
    void copy_text(const QString& text, const QString& message) override;

    void tick(int64_t now_ms) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void recompute_safe();
    void language_changed();
    void on_connection_changed(const QString& state);
    void remove_cover();
    void clear_page();

    LobbyApp& app_;
    DevArgs args_;
    QString page_name_;
    QPointer<LobbyPage> page_;
    SafeInsets safe_;
    PictureRect* background_;
    std::array<LobbyLayer*, 9> layers_{};
    QWidget* modal_layer_;
    QList<QPointer<JZModal>> panels_;
    QPointer<LobbyToast> toast_;
    QPointer<OfflineCover> cover_;
};

}  // namespace jz
