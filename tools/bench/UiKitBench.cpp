// Building and laying out 200 toolkit widgets on a themed screen (a lobby page has about that
// many), and the same screen painted once, offscreen.
#include <QCoreApplication>
#include <QImage>
#include <QScrollArea>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <memory>

#include "UiKit.h"

namespace {

using namespace jz;

// 20 rows of ten widgets each: 200 in all.
std::unique_ptr<QWidget> build_screen() {
    auto root = std::make_unique<QWidget>();
    UiKit::apply_theme(root.get());
    auto* page = new QVBoxLayout(root.get());
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    page->addWidget(UiKit::drag_scroll(area));
    QWidget* column = UiKit::vbox(10);
    for (int row = 0; row < 20; ++row) {
        QWidget* line = UiKit::add(column, UiKit::hbox(8));
        UiKit::add(line, UiKit::label("创建房间", 17, UiKit::INK, true));
        UiKit::add(line, UiKit::raw_label(QString("Player %1").arg(row)));
        UiKit::add(line, UiKit::primary_button("开始游戏", [] {}, 48, "gamepad"));
        UiKit::add(line, UiKit::round_icon_button("close", [] {}));
        UiKit::add(line, UiKit::toggle(row % 2 == 0, [](bool) {}));
        UiKit::add(line, UiKit::stepper(row, 0, 19, [](int) {}));
        UiKit::add(line, UiKit::line_edit("", "输入昵称", 24));
        UiKit::add(line, UiKit::tag("房主", UiKit::BLUE, UiKit::WHITE));
        UiKit::add(line, UiKit::badge(row * 9));
        UiKit::add(line, JZIcon::make("people", 28, UiKit::INK));
    }
    area->setWidget(column);
    root->resize(1280, 720);
    root->layout()->activate();
    // What the event loop does before the next frame: layout requests, polish, deferred work.
    QCoreApplication::sendPostedEvents();
    return root;
}

void BM_Build200Widgets(benchmark::State& state) {
    for (auto _ : state) {
        auto screen = build_screen();
        benchmark::DoNotOptimize(screen.get());
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_Build200Widgets)->Unit(benchmark::kMillisecond);

void BM_Build200WidgetsAndPaint(benchmark::State& state) {
    QImage frame(1280, 720, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto screen = build_screen();
        screen->render(&frame);
        benchmark::DoNotOptimize(frame.bits());
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_Build200WidgetsAndPaint)->Unit(benchmark::kMillisecond);

}  // namespace
