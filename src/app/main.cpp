// Starts the three long-lived services in their order (localisation, app controller, sound)
// and the app's window, then runs the frame step until the app quits.
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QWidget>

#include "common/FrameClock.h"
#include "core/I18nService.h"
#include "core/JZSound.h"
#include "core/JorviZetApp.h"

namespace {

// The window until the lobby screen takes its place; closing it goes through the controller,
// so that a hosted room is closed first.
class AppWindow final : public QWidget {
public:
    explicit AppWindow(jz::JorviZetApp& app) : _app(app) {
        setWindowTitle("JorviZet");
        resize(480, 800);
        auto* layout = new QVBoxLayout(this);
        auto* title = new QLabel("JorviZet", this);
        title->setAlignment(Qt::AlignCenter);
        layout->addWidget(title);
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        _app.request_close();
    }

private:
    jz::JorviZetApp& _app;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    QApplication::setApplicationName("JorviZet");
    QApplication::setQuitOnLastWindowClosed(false);
    jz::FrameClock frames;

    jz::I18nService i18n;
    i18n.setObjectName("I18n");

    jz::AppSetup setup;
    setup.data_dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
    for (int i = 1; i < argc; ++i) setup.args.emplace_back(argv[i]);
    jz::JorviZetApp app(frames, std::move(setup));

    jz::SoundSetup sound_setup;
    sound_setup.app = &app;
    jz::JZSound sound(frames, sound_setup);

    AppWindow window(app);
    window.show();
    frames.start();
    return QApplication::exec();
}
