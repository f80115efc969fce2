#pragma once
// The reduced modal surface the mahjong screen offers its panels: panels open in `modal_layer`
// over the screen's content, with no inset and always as landscape dialogs; each panel's dimmers
// span the whole window and are kept so at every layout. No sound of its own, no closing of all
// panels, no clipboard.
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <vector>

#include "ModalHost.h"

namespace jz {

class MahjongTableLink;

class TableModalHost final : public ModalHost {
public:
    using Toast = std::function<void(const QString&)>;

    // `screen` owns the modal layer; `link` gives the app controller; `toast` is the screen's own.
    TableModalHost(QWidget& screen, const MahjongTableLink& link, Toast toast);

    QWidget* modal_layer() const { return _modal_layer; }
    std::vector<JZModal*> open_panels() const;

    // The screen's content rectangle changed (or a layout ran): the layer follows it and every
    // kept cover is stretched over the whole window again.
    void fit(const QRect& content);
    // Keeps `cover` stretched over the whole window at every later layout, starting now.
    void keep_covering(QWidget* cover);

    JorviZetApp* app() const override;
    QSize size() const override { return _content.size(); }
    SafeInsets safe() const override { return {}; }
    bool is_landscape() const override { return true; }
    void close_modal(JZModal* panel) override;
    void toast(const QString& text) override { _toast(text); }
    bool offers(Offer offer) const override { return offer == Offer::OpenModal; }
    JZModal* open_modal(ModalClass panel_class, const ModalArgs& args = {}) override;

private:
    void fit_covers();

    QWidget& _screen;
    const MahjongTableLink& _link;
    Toast _toast;
    QWidget* _modal_layer;
    QRect _content;
    std::vector<QPointer<JZModal>> _panels;
    std::vector<QPointer<QWidget>> _screen_covers;
};

}  // namespace jz
