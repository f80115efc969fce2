// The main of the benchmarks that build widgets: they need a QApplication, the localisation
// service, and the toolkit's fonts and theme built once per run rather than inside a measurement.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "I18nService.h"
#include "UiKit.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    jz::I18nService i18n;
    jz::UiKit::font();
    jz::UiKit::theme();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
