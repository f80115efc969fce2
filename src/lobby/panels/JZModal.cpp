/*
 * Gives panels their life cycle and their standard frame. Setup stores the host, app and arguments
 * and then runs the derived build, which normally calls make_sheet for a shade, a frame, a header
 * and a body column to fill. Relayout deletes all that and runs the same build for the new size,
 * then puts the user's input back by position. Leaving goes through the host, and pointer events
 * end at the panel.
 */
#include "JZModal.h"

#include <QScrollArea>
#include <QGridLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>

#include "JsonRead.h"
#include "GameManifest.h"
#include "JorviZetApp.h"
#include "JZSound.h"
#include "UiKit.h"
#include "GameTile.h"
#include "ModalDimmer.h"
#include "ModalFrame.h"
#include "ModalHost.h"
#include "SegmentedControl.h"

namespace jz {

namespace {

constexpr int CORNER = 22;
constexpr int HEADER_BUTTON = 44;

// The object name matters beyond lookup: make_header places the button by it, "Back" on the left
// and anything else on the right.
Pressable* header_button(const QString& icon, std::function<void()> on_press) {
    Pressable* button = UiKit::pressable(std::move(on_press), std::nullopt, std::nullopt, {HEADER_BUTTON, HEADER_BUTTON});
    button->setFixedSize(HEADER_BUTTON, HEADER_BUTTON);
    button->setObjectName(icon == QLatin1String("back") ? QStringLiteral("Back") : QStringLiteral("Close"));
    UiKit::add(UiKit::centered_row(button, 0), JZIcon::make(icon, 22, UiKit::WHITE));
    return JZSound::tag(button, QStringLiteral("sfx_ui_back"));
}

}  // namespace

JZModal::JZModal() { setAttribute(Qt::WA_NoMousePropagation); }

// The members are set before build because build reads them. A null host leaves app null too, so
// builds have to check both.
void JZModal::setup(ModalHost* host, const ModalArgs& panel_args) {
    lobby = host;
    app = host ? host->app() : nullptr;
    args = panel_args;
    build();
}

// The host removes the panel, so a caller should not touch its members afterwards.
void JZModal::close() {
    if (lobby) lobby->close_modal(this);
}

// Notes the state, deletes the children, builds again and restores. Widgets are matched by their
// order in findChildren, so build must create them in a steady order. Since the children are
// deleted at once, do not call this from a handler of one of them.
void JZModal::relayout() {
    struct Typed {
        QString text;
        int caret;
    };
    QList<Typed> typed;
    for (QLineEdit* field : findChildren<QLineEdit*>()) typed.append({field->text(), field->cursorPosition()});
    QList<int> tabs;
    for (SegmentedControl* control : findChildren<SegmentedControl*>()) tabs.append(control->selected());
    QList<int> scrolled;
    for (QScrollArea* area : findChildren<QScrollArea*>()) scrolled.append(area->verticalScrollBar()->value());

    // The panel's build connects it to the controller again.
    if (app) disconnect(app, nullptr, this, nullptr);
    // Deleted at once rather than with deleteLater, or the searches below would still find the old
    // widgets and the counts would not match.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
    // It pointed at a deleted strip; a build that does not use make_sheet leaves it null.
    header = nullptr;
    // The geometry comes before build, because dim covers the panel's current rectangle.
    if (parentWidget()) setGeometry(parentWidget()->rect());
    build();
    show();

    // What the user had done comes back only when the panel was built in the same shape.
    const QList<QLineEdit*> fields = findChildren<QLineEdit*>();
    // With two fields before and one now, nothing is filled in, as the texts could land in the
    // wrong places.
    if (fields.size() == typed.size())
        for (qsizetype i = 0; i < fields.size(); ++i) {
            // setText moves the caret to the end, so the caret is set after it. It does not emit
            // textEdited, so handlers of that signal stay quiet.
            fields[i]->setText(typed[i].text);
            fields[i]->setCursorPosition(typed[i].caret);
        }
    const QList<SegmentedControl*> controls = findChildren<SegmentedControl*>();
    if (controls.size() == tabs.size())
        for (qsizetype i = 0; i < controls.size(); ++i)
            if (controls[i]->selected() != tabs[i]) controls[i]->select(tabs[i]);
    // After what the build left for later (a list that scrolls to its end), once laid out.
    const QList<QScrollArea*> areas = findChildren<QScrollArea*>();
    if (areas.size() == scrolled.size())
        for (qsizetype i = 0; i < areas.size(); ++i)
            QTimer::singleShot(0, areas[i], [area = areas[i], value = scrolled[i]] {
                // The layout is brought up to date first; otherwise the bar's range may still be
                // too short and setValue would cut the value down to it.
                if (QWidget* content = area->widget(); content && content->layout()) content->layout()->activate();
                area->verticalScrollBar()->setValue(value);
            });
}

// Meant as a guard after a command: leave the handler when it gives true. Without a host the
// result is the same but no toast appears.
bool JZModal::refused(const nlohmann::json& result) {
    if (read_bool(result, "ok")) return false;
    if (lobby) lobby->toast(QString::fromStdString(JorviZetApp::error_text(read_string(result, "error"))));
    return true;
}

// Later children are stacked above earlier ones, so call this before making the frame it should
// lie behind.
QWidget* JZModal::dim(qreal alpha, bool closes) {
    std::function<void()> on_press;
    if (closes) on_press = [this] { close(); };
    auto* dimmer = new ModalDimmer(alpha, std::move(on_press), this);
    dimmer->setGeometry(rect());
    dimmer->show();
    return dimmer;
}

// Chooses among three shapes: a centred dialog in landscape, a partial sheet hanging from the top
// edge, or a full sheet. Without a host the panel's own size is used, with no insets and the
// portrait rules.
QWidget* JZModal::make_sheet(const QString& title, const SheetOptions& options) {
    const QSize host = lobby ? lobby->size() : size();
    const SafeInsets safe = lobby ? lobby->safe() : SafeInsets{};
    const bool landscape = lobby && lobby->is_landscape();
    const int W = host.width();
    const int H = host.height();

    QRect face;
    qreal upper = 0;
    qreal lower = 0;
    int top_inset = 0;
    int bottom_inset = 0;
    if (landscape) {
        dim(0.5, true);
        // On a landscape host of 800 by 360 the default dialog is 560 by 312 at (120, 24). A
        // requested height of 560 is cut to 336, which leaves 12 above and below.
        const int w = std::min(options.dialog_width, W - 40);
        const int h = std::min(options.dialog_height.value_or(H - 48), H - 24);
        face = QRect((W - w) / 2, (H - h) / 2, w, h);
        upper = lower = CORNER;
    } else if (options.height_ratio < 1.0) {
        dim(0.25, true);
        // A ratio of 0.78 on a height of 800 gives 624. The sheet touches the top edge, so just
        // its lower corners are rounded.
        face = QRect(0, 0, W, static_cast<int>(H * options.height_ratio));
        lower = CORNER;
    } else {
        // It covers the whole host, so it needs neither a shade nor round corners.
        face = QRect(0, 0, W, H);
    }
    if (!landscape) {
        // The top inset makes the header taller and the bottom inset adds to the body's lower
        // margin, so the colours reach the edges while the content keeps clear. The dialog does
        // without both.
        top_inset = static_cast<int>(safe.top);
        bottom_inset = static_cast<int>(safe.bottom);
    }

    auto* frame = new ModalFrame(UiKit::box(UiKit::NAVY_2, lower, Qt::transparent, 0, 12, QColor::fromRgbF(0, 0, 0, 0.3f)),
                                 upper, face, this);
    QWidget* surface = frame->face();
    const int header_height = HEADER_HEIGHT + top_inset;
    header = make_header(surface, face.width(), top_inset, title, options);

    Panel* body = UiKit::panel(UiKit::box(UiKit::CREAM, CORNER));
    body->setObjectName(QStringLiteral("Body"));
    body->setParent(surface);
    // With a sheet of 624 and a top inset of 24 the header takes 82 and the body the remaining
    // 542.
    body->setGeometry(0, header_height, face.width(), face.height() - header_height);
    body->layout()->setContentsMargins(18, 18, 18, 14 + bottom_inset);
    QWidget* column = UiKit::add(body, UiKit::vbox(12));
    frame->show();
    return column;
}

QWidget* JZModal::make_header(QWidget* surface, int width, int top_inset, const QString& title,
                              const SheetOptions& options) {
    auto* strip = new QWidget(surface);
    strip->setObjectName(QStringLiteral("Header"));
    strip->setGeometry(0, 0, width, HEADER_HEIGHT + top_inset);
    QWidget* title_widget = options.title_node ? options.title_node
                                               : UiKit::label(title, 20, UiKit::WHITE, true, Qt::AlignHCenter);
    // The strip takes ownership of the title, including a caller's title_node. It is parented
    // before the buttons, which keeps it the first child and puts them above it, since it spans
    // the full width.
    title_widget->setParent(strip);
    title_widget->setGeometry(0, top_inset, width, HEADER_HEIGHT);
    if (options.back) header_button(QStringLiteral("back"), [this] { close(); })->setParent(strip);
    if (options.close) header_button(QStringLiteral("close"), [this] { close(); })->setParent(strip);
    // A button of 44 is centred in the header by (58 - 44) / 2 = 7, below the inset. On the right,
    // 52 is its width plus a gap of 8.
    for (auto* button : strip->findChildren<Pressable*>(QString(), Qt::FindDirectChildrenOnly))
        button->move(button->objectName() == QLatin1String("Back") ? 8 : width - 52, top_inset + 7);
    return strip;
}

SegmentedControl* JZModal::segmented(const QStringList& items, int selected, std::function<void(int)> on_select,
                                     bool dark) {
    return new SegmentedControl(items, selected, std::move(on_select), dark);
}

Caption* JZModal::field_label(const QString& text) { return UiKit::label(text, 15, UiKit::INK, true); }

Pressable* JZModal::row_card(std::function<void()> callback, int height) {
    const BoxStyle face = UiKit::box(UiKit::WHITE, 16, UiKit::CREAM_BORDER, 1, 4, QColor::fromRgbF(0.45f, 0.3f, 0.1f, 0.1f));
    const BoxStyle pressed = UiKit::box(UiKit::CREAM_PRESSED, 16, UiKit::CREAM_BORDER, 1);
    return UiKit::pressable(std::move(callback), face, pressed, {0, height});
}

// The tile is returned without a parent, so the caller has to place it in a layout or give it one.
QWidget* JZModal::game_icon(const GameEntry& game, int size, int radius) { return new GameTile(game, size, radius); }

// The panel is the host's whole area: no press, release or wheel turn reaches what lies beneath.
void JZModal::mousePressEvent(QMouseEvent* event) { event->accept(); }
void JZModal::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void JZModal::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
void JZModal::wheelEvent(QWheelEvent* event) { event->accept(); }

}  // namespace jz
