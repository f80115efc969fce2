// kuloo_island_preview: the island map model and its facilities under an orbit camera, for
// reviewing the map art without a match. "--capture-map" saves the start view and quits.
#include <QApplication>

#include "I18nService.h"
#include "KulooIslandPreview.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("JorviZet island preview");
    jz::I18nService i18n;
    jz::I18nService::initialize();
    jz::KulooIslandPreview preview(QApplication::arguments().contains(jz::KulooIslandPreview::CAPTURE_ARG));
    preview.setWindowTitle("kuloo_island_preview");
    preview.resize(1280, 720);
    preview.show();
    return QApplication::exec();
}
