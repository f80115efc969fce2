// Feeds the island table screen arbitrary views: the bytes are a JSON patch over a busy six-seat
// view, so the screen's intake check and, past it, every panel, the dice and event effects and the
// activity bar take hostile records, then a few frames run. "offline" in the patch drops the
// connection for that input.
#include <QApplication>
#include <cstddef>
#include <cstdint>

#include "FakeIslandLink.h"
#include "FrameClock.h"
#include "IslandTableView.h"
#include "IslandTableViews.h"
#include "JsonRead.h"
#include "ManualClock.h"

namespace {

struct Rig {
    jz::ManualClock time;
    jz::FrameClock clock{time};
    jz::test::FakeIslandLink link;
    jz::IslandTableView screen{link, clock};
    nlohmann::json base = island_test::table_mid_match_view();
    int64_t version = 1;
    Rig() { screen.resize(1280, 720); }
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
    view["version"] = ++rig.version;
    view.merge_patch(*patch);
    const bool offline = jz::read_bool(*patch, "offline");
    if (offline) emit rig.link.connection_changed(QStringLiteral("reconnecting"));
    rig.link.send(view);
    for (int i = 0; i < 3; ++i) {
        rig.time.advance(400);
        rig.clock.frame();
    }
    if (offline) emit rig.link.connection_changed(QStringLiteral("online"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
