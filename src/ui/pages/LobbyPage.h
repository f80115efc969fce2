#pragma once
// The base of the lobby's pages. A page draws nothing itself: the lobby screen makes it, names it
// "Page" and calls `build`; the page then puts every widget it shows on the screen's layers. The
// screen frees the page at the next page change (and on every resize, which builds a new one).
#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

class QWidget;

namespace jz {

class InputField;
class JorviZetApp;
class LobbyScreen;

class LobbyPage : public QObject {
    Q_OBJECT
public:
    LobbyScreen* lobby = nullptr;
    JorviZetApp* app = nullptr;

    // Keeps the screen and its app controller, then builds the page.
    void build(LobbyScreen* screen);
    // Puts `widget` on the screen's layer of that name; returns it.
    QWidget* add(const QString& layer, QWidget* widget);
    qreal W() const;
    qreal H() const;

    // What the screen calls after a change of language, in place of a rebuild: the create page
    // redraws its game row, the room pages redraw from the room's snapshot.
    virtual void _fill_game() {}
    virtual void _on_room_updated(const nlohmann::json& snapshot) { (void)snapshot; }
    // The landscape room page's chat input, whose text and caret survive a change of language.
    virtual InputField* chat_input() const { return nullptr; }

protected:
    virtual void _build() {}
};

}  // namespace jz
