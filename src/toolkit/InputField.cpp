/*
 * Limits a line edit by code points and paints its face and translated placeholder. Each change
 * passes through Limit::validate, which has fit shorten over-long input by comparing it with
 * accepted_, the text before the change. textChanged then stores the new text in accepted_ for the
 * next comparison.
 */
#include "InputField.h"

#include <QPainter>
#include <QValidator>
#include <algorithm>

#include "Utf8Text.h"
#include "I18nService.h"
#include "Language.h"
#include "UiKit.h"

namespace jz {

namespace {

size_t code_points(const QString& text) { return cp_length(text.toStdString()); }

QString first_code_points(const QString& text, size_t count) {
    return QString::fromStdString(cp_left(text.toStdString(), count));
}

// `now` cut to `limit` code points: what was there before stays, and of the new middle part (typed
// or pasted) as much as fits. `caret` ends after the kept part of the middle.
QString fit(const QString& before, const QString& now, size_t limit, int& caret) {
    // The shared head and tail are what the user left untouched. With limit 6, pasting "XYZ" into
    // "hello" after "he" gives "heXYZllo": head 2, tail 3, kept 5, so one new character fits, the
    // result is "heXllo" and the caret is 3.
    qsizetype head = 0;
    while (head < before.size() && head < now.size() && before[head] == now[head]) ++head;
    qsizetype tail = 0;
    // Stopping at head keeps the two parts from overlapping when letters repeat: "aa" to "aaa"
    // gives head 2 and tail 0.
    while (tail < before.size() - head && tail < now.size() - head &&
           before[before.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    // Never split a surrogate pair at the seams.
    if (head > 0 && now[head - 1].isHighSurrogate()) --head;
    // Two emoji can share their low half and differ in the high one; the shared half then moves to
    // the middle, so the pair is converted to UTF-8 whole.
    if (tail > 0 && now[now.size() - tail].isLowSurrogate()) --tail;
    const QString prefix = now.left(head);
    const QString suffix = now.right(tail);
    const size_t kept = code_points(prefix) + code_points(suffix);
    // The untouched parts alone fill the limit, so nothing new fits, and anything beyond the limit
    // is cut from the end.
    if (kept >= limit) {
        const QString result = first_code_points(prefix + suffix, limit);
        caret = static_cast<int>(std::min(prefix.size(), result.size()));
        return result;
    }
    const QString middle = first_code_points(now.mid(head, now.size() - head - tail), limit - kept);
    caret = static_cast<int>(prefix.size() + middle.size());
    return prefix + middle + suffix;
}

}  // namespace

// QLineEdit runs every change through its validator before it shows it or signals it,
// so callers only ever see text within the limit.
class InputField::Limit : public QValidator {
public:
    explicit Limit(InputField* field) : QValidator(field), field_(field) {}
    State validate(QString& input, int& pos) const override {
        const size_t limit = static_cast<size_t>(field_->max_length_);
        // Input is shortened in place and still reported acceptable, so an edit is trimmed rather
        // than refused.
        if (limit > 0 && code_points(input) > limit) input = fit(field_->accepted_, input, limit, pos);
        return Acceptable;
    }

private:
    // The validator is a child of this field, so the pointer lasts as long as it is needed.
    InputField* field_;
};

InputField::InputField(const QString& text, const QString& placeholder_source, int max_length, QWidget* parent)
    : QLineEdit(parent), placeholder_source_(placeholder_source), max_length_(std::max(0, max_length)) {
    setMinimumHeight(48);
    setFrame(false);
    setTextMargins(16, 0, 16, 0);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::transparent);  // the face below is the background
    setPalette(colours);
    // Validator and connection come before setText, so the starting text is limited too and
    // recorded in accepted_. With limit 3, "abcdef" starts as "abc".
    setValidator(new Limit(this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& now) { accepted_ = now; });
    setText(text);
    refresh_language();
    I18nService::connect_changed(this, &InputField::refresh_language);
}

void InputField::paintEvent(QPaintEvent* event) {
    {
        // This painter must be gone before QLineEdit paints, since a widget takes one active
        // painter at a time; hence the inner block.
        QPainter painter(this);
        const BoxStyle face = hasFocus() ? focus_face_.value_or(UiKit::box(UiKit::CREAM_INPUT, 14,
                                                                           QColor(0xf2, 0xc1, 0x4a), 2))
                                         : rest_face_.value_or(UiKit::box(UiKit::CREAM_INPUT, 14, UiKit::CREAM_BORDER, 1));
        face.paint_face(painter, rect());
    }
    QLineEdit::paintEvent(event);
}

void InputField::set_faces(const BoxStyle& rest, const BoxStyle& focused) {
    rest_face_ = rest;
    focus_face_ = focused;
    update();
}

void InputField::set_placeholder_source(const QString& source) {
    placeholder_source_ = source;
    refresh_language();
}

void InputField::refresh_language() { setPlaceholderText(translated(placeholder_source_)); }

void InputField::set_max_length(int max_length) {
    // Negative values mean no limit. A shown text that is now too long loses its end, and setText
    // then puts the caret last and clears the undo history.
    max_length_ = std::max(0, max_length);
    if (max_length_ > 0 && code_points(text()) > static_cast<size_t>(max_length_))
        setText(first_code_points(text(), static_cast<size_t>(max_length_)));
}

}  // namespace jz
