/*
 * Opens panels in one shared layer over the table and tracks them, and the covers that must span
 * the window, through guarded pointers. open_modal() shows the layer and registers the panel's
 * dimmers, close_modal() hides the layer after the last panel, and fit() realigns everything when
 * the content rectangle changes.
 */
#include "TableModalHost.h"

#include <algorithm>

#include "JZModal.h"
#include "ModalDimmer.h"

namespace jz {

TableModalHost::TableModalHost(QWidget& screen, AppGetter app, Toast toast, Answers answers)
    : _screen(screen), _app(std::move(app)), _toast(std::move(toast)), _answers(answers), _modal_layer(new QWidget(&screen)),
      _content(screen.rect()) {
    _modal_layer->setObjectName(QStringLiteral("ModalLayer"));
    _modal_layer->setGeometry(_content);
    _modal_layer->hide();  // a shown layer would catch the presses meant for the table
}

JorviZetApp* TableModalHost::app() const { return _app ? _app() : nullptr; }

std::vector<JZModal*> TableModalHost::open_panels() const {
    std::vector<JZModal*> open;
    for (const QPointer<JZModal>& panel : _panels)
        if (panel) open.push_back(panel);
    return open;
}

JZModal* TableModalHost::open_modal(ModalClass panel_class, const ModalArgs& args) {
    if (!panel_class) return nullptr;
    _modal_layer->setGeometry(_content);
    _modal_layer->show();
    JZModal* panel = add_modal(_modal_layer, panel_class, args);
    _panels.emplace_back(panel);
    // children() lists direct children only, so a dimmer nested deeper in the panel is not picked
    // up here.
    for (QObject* child : panel->children())
        if (auto* dimmer = qobject_cast<ModalDimmer*>(child)) keep_covering(dimmer);
    return panel;
}

void TableModalHost::close_modal(JZModal* panel) {
    const auto open = open_panels();
    // A null panel, or one already closed, is ignored, so closing twice does nothing.
    if (!panel || std::find(open.begin(), open.end(), panel) == open.end()) return;
    _panels.erase(std::remove(_panels.begin(), _panels.end(), panel), _panels.end());
    panel->hide();
    // Deletion waits for the event loop because the close may come from one of the panel's own
    // buttons.
    panel->deleteLater();
    if (open_panels().empty()) _modal_layer->hide();
}

void TableModalHost::fit(const QRect& content) {
    _content = content;
    _modal_layer->setGeometry(content);
    fit_covers();
}

void TableModalHost::keep_covering(QWidget* cover) {
    if (!cover) return;
    _screen_covers.emplace_back(cover);
    fit_covers();
}

void TableModalHost::fit_covers() {
    // Covers deleted with their panels have become null here and must go before the loop
    // dereferences the rest.
    _screen_covers.erase(std::remove(_screen_covers.begin(), _screen_covers.end(), nullptr), _screen_covers.end());
    for (const QPointer<QWidget>& cover : _screen_covers) {
        QWidget* parent = cover->parentWidget();
        // Finds the window's corner in the parent's coordinates: for a parent placed at (0, 44) in
        // the screen the origin is (0, -44).
        const QPoint origin = parent && parent != &_screen ? parent->mapFrom(&_screen, QPoint(0, 0)) : QPoint(0, 0);
        cover->setGeometry(QRect(origin, _screen.size()));
    }
}

}  // namespace jz
