#pragma once
// One row of the ranked player list: the avatar with its seat tag, and the name, cash, status
// and role lines painted in place (a row is rebuilt on every render, so it makes no label
// widgets). The local seat's row also holds the button that opens its assets.
#include <QWidget>

#include <nlohmann/json.hpp>

#include "IslandStatusLines.h"

namespace jz {

class Pressable;

class IslandPlayerRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int AVATAR = 32;
    static constexpr int MIN_NAME_WIDTH = 105;
    static constexpr const char* EMPHASIS_COLOR = "#ffdb84";

    // `assets_usable`: the local row's button can be pressed (not while preparing the match).
    IslandPlayerRow(IslandPlayerRowText text, const nlohmann::json& player, bool compact, bool assets_usable,
                    QWidget* parent = nullptr);

    const IslandPlayerRowText& text() const { return _text; }
    // Shown below the status line: the role (not in compact rows), then the own row's assets hint.
    QStringList lower_lines() const;
    QColor cash_color() const;
    // The local row's button, else null.
    Pressable* assets_button() const { return _assets; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void assets_requested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Line {
        QString text;
        int size;
        QColor color;
        bool bold;
    };
    std::vector<Line> lines() const;

    IslandPlayerRowText _text;
    bool _compact;
    bool _assets_line;
    QColor _color;
    Pressable* _assets = nullptr;
};

}  // namespace jz
