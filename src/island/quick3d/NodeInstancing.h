#pragma once
// The instance table of a mesh node: one entry per scene instance (placement and colour).
#include <QQuick3DInstancing>
#include <vector>

#include "island/scene/SceneNode.h"

namespace jz {

class NodeInstancing : public QQuick3DInstancing {
    Q_OBJECT
public:
    void set_instances(const std::vector<SceneInstance>& instances);

protected:
    QByteArray getInstanceBuffer(int* count) override;

private:
    QByteArray _table;
    int _count = 0;
};

}  // namespace jz
