#pragma once
// The base of the lobby's pages. A page draws nothing itself: the lobby screen makes it, names it
// "Page" and calls `build`; the page then puts every widget it shows on the screen's layers and
// on its background picture. The screen frees the page at the next page change (and on every
// resize, which builds a new one from the old one's draft).
//
// Services for pages: `add` a widget to a layer, `place` it in screen pixels, a cover-fitted
// background with `uv` from picture coordinates to screen points (so seats stay on painted
// spots whatever the screen's shape), the bottom-navigation button, and the tap area over a
// member's picture. SEATS are the room seat controls.
#include <QGridLayout>
#include <QObject>
#include <QScrollArea>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>

#include <nlohmann/json.hpp>

#include "RoomSeatControls.h"
#include "ModalArgs.h"

class QWidget;

namespace jz {

class InputField;
class JorviZetApp;
class LobbyApp;
class LobbyScreen;
class Pressable;

class LobbyPage : public QObject {
    Q_OBJECT
public:
    using SEATS = RoomSeatControls;
    static constexpr int NAV_ICON = 30;

    LobbyScreen* lobby = nullptr;
    JorviZetApp* app = nullptr;
    // Where the background picture lies, in screen pixels; the whole screen without a picture,
    // empty until set_background runs.
    QRectF bg_rect;

    // Keeps the screen and its app controller, then builds the page.
    void build(LobbyScreen* screen);
    // Puts `widget` on the screen's layer of that name; returns it.
    QWidget* add(const QString& layer, QWidget* widget);
    qreal W() const;
    qreal H() const;
    // The app controller as the lobby sees it; only valid once built.
    LobbyApp& room_app() const;

    // Shows a packaged picture on the screen's background, covering the screen, and sets bg_rect;
    // `fallback` is tried when `path` is not packaged.
    void set_background(const QString& path, QPointF focus = {0.5, 0.5}, const QString& fallback = {});
    // The screen point of picture coordinates (u, v).
    QPointF uv(qreal u, qreal v) const;
    // Sets the size when `size` has a width of 0 or more, then the position; returns the widget.
    static QWidget* place(QWidget* widget, QPointF position, QSizeF size = {-1, -1});
    // The seat grid of a room page: a see-through vertical scroll area named "SeatGrid" around a
    // top-left aligned grid with `row_spacing`; call `finish` once the cells are in.
    struct SeatGrid {
        QScrollArea* area;
        QWidget* content;
        QGridLayout* grid;
        void finish() const;
    };
    static SeatGrid seat_grid(int row_spacing);
    // One button of a bottom navigation bar: icon over caption, white when active, with a badge.
    static Pressable* nav_item(const QString& icon, const QString& text, std::function<void()> callback,
                               bool active = false, int badge = 0);
    // A transparent tap area named "Tap" over `target`: a press opens "profile" for the local
    // member and "members" for anyone else; the name of that panel is its property "panel".
    Pressable* add_member_tap(QWidget* target, const nlohmann::json& member);
    // Opens the modal panel of that name (nothing when none is registered under it).
    void open_panel(const QString& name, const ModalArgs& args = {});

    // What the screen calls after a change of language, in place of a rebuild: the create page
    // redraws its game row, the room pages redraw from the room's snapshot.
    virtual void _fill_game() {}
    virtual void _on_room_updated(const nlohmann::json& snapshot) { (void)snapshot; }
    // The landscape room page's chat input, whose text and caret survive a change of language
    // and a rebuild.
    virtual InputField* chat_input() const { return nullptr; }
    // What was entered on the page and not sent yet: the screen reads it before a rebuild replaces
    // the page and hands it to the new page of the same name before that page builds.
    virtual nlohmann::json draft() const { return nullptr; }
    virtual void take_draft(const nlohmann::json& draft) { (void)draft; }

protected:
    virtual void _build() {}
};

}  // namespace jz
