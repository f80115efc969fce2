#pragma once
// The reduced modal surface a game table offers the lobby's panels: panels open in `modal_layer`
// over the screen's content, with no inset; each panel's dimmers span the whole window and are
// kept so at every layout. No sound of its own, no closing of all panels, no clipboard.
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <vector>

#include "ModalHost.h"

namespace jz {

class TableModalHost final : public ModalHost {
public:
    using Toast = std::function<void(const QString&)>;
    // The app controller as the screen reaches it; null once it is gone.
    using AppGetter = std::function<JorviZetApp*()>;

    // What the panels are told: a menu's panels may open further ones and always lay out as
    // dialogs (the mahjong table); otherwise they open nothing and follow the screen's shape.
    struct Answers {
        bool always_landscape;
        bool offers_opening;
    };

    // `screen` owns the modal layer; `toast` is the screen's own.
    TableModalHost(QWidget& screen, AppGetter app, Toast toast,
                   Answers answers = {.always_landscape = true, .offers_opening = true});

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
    bool is_landscape() const override {
        return _answers.always_landscape || _content.width() > _content.height();
    }
    void close_modal(JZModal* panel) override;
    void toast(const QString& text) override { _toast(text); }
    bool offers(Offer offer) const override { return _answers.offers_opening && offer == Offer::OpenModal; }
    JZModal* open_modal(ModalClass panel_class, const ModalArgs& args = {}) override;

private:
    void fit_covers();

    QWidget& _screen;
    AppGetter _app;
    Toast _toast;
    Answers _answers;
    QWidget* _modal_layer;
    QRect _content;
    std::vector<QPointer<JZModal>> _panels;
    std::vector<QPointer<QWidget>> _screen_covers;
};

}  // namespace jz
