#pragma once
// Paints the route-to-plot link over the 3D view: its dots and ring are unshaded and must never
// hide behind scenery, and with an orthographic camera a sphere is a disc and a flat ring an
// elliptical band on the screen. It lets the pointer through.
#include <QWidget>

#include "OrthoRig.h"
#include "SceneNode.h"

namespace jz {

class LinkOverlay : public QWidget {
    Q_OBJECT
public:
    // `layer` holds the link's dots and ring; both must outlive this widget.
    LinkOverlay(const SceneNode& layer, const OrthoRig& rig, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    const SceneNode& _layer;
    const OrthoRig& _rig;
};

}  // namespace jz
