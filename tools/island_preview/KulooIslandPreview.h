#pragma once
// A developer's look at the island map model with its facilities, outside any match: lit like
// the board, no rule set applied (the bank and the piers read as in preparation), and an orbit
// camera of its own. With `capture` it saves one picture of the start view and quits.
#include <QTimer>
#include <QWidget>

#include "IslandMapScenery.h"
#include "IslandPreviewOrbit.h"

class QLabel;

namespace jz {

class BoardViewport;

class KulooIslandPreview : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* CAPTURE_ARG = "--capture-map";
    static constexpr int CAPTURE_AFTER_FRAMES = 12;
    static constexpr const char* CAPTURE_FILE = "kuloo_island_preview.png";

    explicit KulooIslandPreview(bool capture, QWidget* parent = nullptr);
    ~KulooIslandPreview() override;

    const IslandPreviewOrbit& orbit() const { return _orbit; }
    // "artifacts/kuloo-island" beside the packaged-data root.
    static QString artifacts_folder();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void input(QEvent* event);
    void place_camera();
    void frame();
    void capture();

    BoardViewport* _viewport;
    QLabel* _hint = nullptr;
    IslandMapScenery _map;
    IslandPreviewOrbit _orbit;
    QTimer _frames;
    bool _capture;
    int _drawn = 0;
    bool _dragging = false;
    QPointF _last;
};

}  // namespace jz
