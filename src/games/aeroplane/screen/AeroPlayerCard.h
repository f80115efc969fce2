#pragma once
// One team's card on the aeroplane screens: the name, an info line and a badge. The playing team's
// card is tinted in its colour with a 2 px border of it; the others are neutral.
#include <QWidget>

namespace jz {

class Caption;

class AeroPlayerCard : public QWidget {
    Q_OBJECT
public:
    AeroPlayerCard(int team, QWidget* parent = nullptr);

    int team() const { return _team; }
    Caption* name() const { return _name; }
    Caption* info() const { return _info; }
    Caption* badge() const { return _badge; }
    bool playing() const { return _playing; }
    void set_playing(bool playing);
    // Badges are hidden in the compact and tall layouts; `stacked` puts the info under the name.
    void arrange(bool with_badge, int name_px, int info_px);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int _team;
    bool _playing = false;
    bool _with_badge = true;
    Caption* _name;
    Caption* _info;
    Caption* _badge;
};

}  // namespace jz
