#pragma once
// The modal surface the aeroplane room screen offers the lobby's panels: panels cover the whole
// screen, always as centred dialogs, with no insets, no app, no further panels and no toasts.
#include <QPointer>
#include <QWidget>

#include "ModalHost.h"

namespace jz {

class AeroModalHost final : public ModalHost {
public:
    explicit AeroModalHost(QWidget& screen) : _screen(screen) {}

    // Opens a panel of that class over the screen; the panel frees itself when closed.
    JZModal* open(ModalClass panel_class, const ModalArgs& args);

    JorviZetApp* app() const override { return nullptr; }
    QSize size() const override { return _screen.size(); }
    SafeInsets safe() const override { return {}; }
    bool is_landscape() const override { return true; }
    void close_modal(JZModal* panel) override;
    void toast(const QString&) override {}

private:
    QWidget& _screen;
};

}  // namespace jz
