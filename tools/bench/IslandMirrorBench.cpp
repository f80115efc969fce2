// The scene mirror's frame: a 2,000-node tree in which 5 % of the nodes move each frame.
#include <QQmlEngine>
#include <QQuick3DObject>
#include <benchmark/benchmark.h>

#include "island/quick3d/Quick3DFactory.h"
#include "island/quick3d/SceneMirror.h"
#include "island/scene/ProceduralMesh.h"

namespace {

void BM_MirrorSync2000Nodes5PercentChanged(benchmark::State& state) {
    QQmlEngine engine;
    jz::Quick3DFactory factory(&engine);
    // The mirror gets a plain pointer to this node, so the node is declared first and outlives it.
    std::unique_ptr<QQuick3DObject> scene(factory.make("Node"));
    jz::SceneMirror mirror(factory, scene.get());
    jz::SceneNode root("root");
    const auto mesh = jz::ProceduralMesh::box({1, 1, 1}, jz::make_material("m", jz::Rgba::hex("#76d7aa")));
    std::vector<jz::SceneNode*> nodes;
    // Each group adds itself and 19 pieces to the list, 20 entries in a row, which makes 2,000 in
    // all.
    for (int g = 0; g < 100; ++g) {
        jz::SceneNode* group = root.add_child("group");
        nodes.push_back(group);
        for (int i = 0; i < 19; ++i) {
            jz::SceneNode* n = group->add_child("piece");
            n->set_mesh(mesh);
            nodes.push_back(n);
        }
    }
    // The first sync meets the whole tree as new; done here, it stays out of the timing.
    mirror.sync(root);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // Every 20th entry is 100 of 2,000 nodes. Frame 1 moves the first piece of each group;
        // frame 20 starts at index 0 and moves the 100 groups themselves.
        for (std::size_t i = frame % 20; i < nodes.size(); i += 20) nodes[i]->set_position({float(frame), 0, 0});
        mirror.sync(root);
    }
    state.counters["nodes"] = double(root.count());
}
BENCHMARK(BM_MirrorSync2000Nodes5PercentChanged)->Unit(benchmark::kMillisecond);

}  // namespace
