/*
 * Turns scene instances into the byte table Quick 3D draws from. `set_instances` rebuilds the
 * table and marks it dirty, and `getInstanceBuffer` later hands out the finished bytes, so
 * `_count` must always equal the number of entries in `_table`.
 */
#include "island/quick3d/NodeInstancing.h"

#include <QColor>
#include <QQuaternion>
#include <QVector3D>

namespace jz {

void NodeInstancing::set_instances(const std::vector<SceneInstance>& instances) {
    _table.clear();
    _count = static_cast<int>(instances.size());
    for (const SceneInstance& i : instances) {
        // QQuaternion takes the scalar part first, hence w before x; the table function wants
        // Euler angles in degrees.
        const auto entry = calculateTableEntry({i.position.x, i.position.y, i.position.z}, {i.scale.x, i.scale.y, i.scale.z},
                                               QQuaternion(i.rotation.w, i.rotation.x, i.rotation.y, i.rotation.z).toEulerAngles(),
                                               QColor::fromRgbF(i.color.r, i.color.g, i.color.b, i.color.a));
        _table.append(reinterpret_cast<const char*>(&entry), sizeof entry);
    }
    markDirty();
}

QByteArray NodeInstancing::getInstanceBuffer(int* count) {
    if (count) *count = _count;
    return _table;
}

}  // namespace jz
