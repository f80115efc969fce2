#pragma once
// The app window's content: one screen at a time, made from the screens registered by id (the
// lobby, and each game's screen under its catalogue `scene` id). Changing the screen frees the old
// one at the end of the frame, so a screen may ask for the change from inside its own handlers.
//
//   ScreenSwitcher screens;  screens.add_screen("lobby", [&] { return new LobbyScreen(...); });
//   screens.change_to("lobby");
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace jz {

class ScreenSwitcher : public QWidget {
    Q_OBJECT
public:
    using Factory = std::function<QWidget*()>;
    static constexpr const char* LOBBY = "lobby";

    explicit ScreenSwitcher(QWidget* parent = nullptr);
    ~ScreenSwitcher() override;

    // The switcher showing `screen` (its nearest ancestor), so each window of a process changes
    // its own screens; null outside one.
    static ScreenSwitcher* of(const QWidget* screen);

    void add_screen(const QString& id, Factory factory);
    bool has_screen(const QString& id) const { return factories_.contains(id); }
    // Shows a new screen of that id in place of the current one; false (nothing changes) for an
    // id without a screen.
    bool change_to(const QString& id);
    QWidget* current() const { return current_; }
    const QString& current_id() const { return current_id_; }

signals:
    void screen_changed(const QString& id);

private:
    QHash<QString, Factory> factories_;
    QPointer<QWidget> current_;
    QString current_id_;
};

}  // namespace jz
