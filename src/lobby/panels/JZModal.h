#pragma once
// The base of every panel that opens over a screen. The host makes the panel, adds it over its
// whole area and calls `setup`; the panel builds itself once in `build` (as a rule through
// `make_sheet`) and leaves through `close`, which asks the host to free it. Open a panel by its
// class through the host:
//
//   host->open_modal(ModalScripts::by_name("confirm"), args);
//
// The panel catches every pointer press on the host's area; what shows around its frame is its
// dimmer's business (or none). When the host changes size it calls `relayout`, which builds the
// panel again for the new size.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

#include "ModalArgs.h"

namespace jz {

class Caption;
class JorviZetApp;
class ModalHost;
class Pressable;
class SegmentedControl;
struct GameEntry;

class JZModal : public QWidget {
    Q_OBJECT
public:
    static constexpr int HEADER_HEIGHT = 58;

    struct SheetOptions {
        QWidget* title_node = nullptr;  // shown in the header instead of the title text
        bool back = false;
        bool close = true;
        qreal height_ratio = 1.0;
        int dialog_width = 560;
        std::optional<int> dialog_height;  // none: the host's height − 48
    };

    JZModal();

    ModalHost* lobby = nullptr;  // the host that opened the panel
    JorviZetApp* app = nullptr;
    ModalArgs args;
    // The header strip made by make_sheet; its first child is the title.
    QWidget* header = nullptr;

    // Called by the host right after adding the panel.
    void setup(ModalHost* host, const ModalArgs& panel_args);
    // Asks the host to remove this panel (QWidget::close would only hide it).
    void close();
    // Builds the panel again over the host's area as it is now, keeping what was typed (and the
    // caret), the chosen tabs and how far each list is scrolled.
    virtual void relayout();
    // A shade over the whole panel; with `closes` a left press on it closes the panel.
    QWidget* dim(qreal alpha = 0.45, bool closes = true);
    // The standard frame: a sheet on a portrait host, a centred dialog on a landscape one.
    // Returns the body's column (gap 12) for the panel's content.
    QWidget* make_sheet(const QString& title, const SheetOptions& options);
    QWidget* make_sheet(const QString& title) { return make_sheet(title, SheetOptions{}); }

    // Widgets shared by panels and pages.
    static SegmentedControl* segmented(const QStringList& items, int selected, std::function<void(int)> on_select,
                                       bool dark = false);
    static Caption* field_label(const QString& text);
    static Pressable* row_card(std::function<void()> callback, int height = 72);
    static QWidget* game_icon(const GameEntry& game, int size = 64, int radius = 14);

protected:
    virtual void build() {}
    // A command's result: a refusal toasts the user text of its error code and gives true.
    bool refused(const nlohmann::json& result);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QWidget* make_header(QWidget* face, int width, int top_inset, const QString& title, const SheetOptions& options);
};

}  // namespace jz
