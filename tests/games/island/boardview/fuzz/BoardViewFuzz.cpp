// Feeds the board arbitrary views: the bytes are a JSON patch over a good mid-match view, so the
// shape check and, past it, the board's whole intake and a few frames run on hostile records.
#include <QApplication>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "ViewBuilder.h"
#include "FrameClock.h"
#include "JsonRead.h"
#include "ManualClock.h"
#include "IslandBoard.h"

namespace {

struct Rig {
    jz::ManualClock time;
    jz::FrameClock clock{time};
    jz::IslandBoard board{clock};
    nlohmann::json base = island_test::ViewBuilder(4).move(1, 2, {5, 6, 7, 8}, 2250, 1800, 1200).build();
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Rig rig;
    const auto patch = jz::parse_json(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!patch) return 0;
    nlohmann::json view = rig.base;
    view.merge_patch(*patch);
    rig.board.set_view(view);
    for (int i = 0; i < 3; ++i) {
        rig.time.advance(400);
        rig.clock.frame();
    }
    (void)rig.board.focus_property(jz::read_record(*patch, "focus").value("i", nlohmann::json()));
    return 0;
}
