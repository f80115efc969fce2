#pragma once
// A scene mesh as Quick 3D geometry: one interleaved vertex array and one subset per surface.
#include <QQuick3DGeometry>

#include "island/scene/SceneMesh.h"

namespace jz {

class MeshGeometry : public QQuick3DGeometry {
    Q_OBJECT
public:
    explicit MeshGeometry(const SceneMesh& mesh);
};

}  // namespace jz
