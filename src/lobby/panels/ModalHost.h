#pragma once
// What a modal panel requires of the screen that opens it. The lobby offers all of it; the
// game screens offer the required part and say which optional operations they have.
#include <QSize>
#include <QString>

#include "SafeInsets.h"
#include "ModalArgs.h"

class QWidget;

namespace jz {

class JZModal;
class JorviZetApp;

// The panel class of a modal name: makes a new, not yet set up panel.
using ModalClass = JZModal* (*)();

class ModalHost {
public:
    enum class Offer { OpenModal, CloseAllModals, CopyText };

    virtual ~ModalHost() = default;

    virtual JorviZetApp* app() const = 0;
    // The host's area in its own pixels; panels lay themselves out in it.
    virtual QSize size() const = 0;
    virtual SafeInsets safe() const = 0;
    // Centred dialogs (true) or sheets (false).
    virtual bool is_landscape() const = 0;
    // Removes and frees the panel (the topmost with none given); freeing waits for the end of the frame.
    virtual void close_modal(JZModal* panel) = 0;
    virtual void toast(const QString& text) = 0;

    // The optional operations; a host that lacks one does not show the panels that need it.
    virtual bool offers(Offer) const { return false; }
    virtual JZModal* open_modal(ModalClass, const ModalArgs& = {}) { return nullptr; }
    virtual void close_all_modals() {}
    virtual void copy_text(const QString&, const QString&) {}

    // Opening, the same in every host: a new panel of `panel_class` becomes the topmost child of
    // `modal_parent`, covers it, and is set up with this host and `args`. Null for no class.
    JZModal* add_modal(QWidget* modal_parent, ModalClass panel_class, const ModalArgs& args);
};

}  // namespace jz
