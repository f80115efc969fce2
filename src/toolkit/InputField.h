#pragma once
// A single-line text field whose placeholder is a Chinese source text, shown translated and
// following every change of language; what the user types is never translated. A limit, when
// above 0, counts code points (an emoji is one), not UTF-16 units: typing or pasting past it
// keeps the part that fits. It draws its own face: cream with a thin border, a wider yellow one
// while focused, unless given faces of its own (a field on a dark panel). Make fields with
// UiKit::line_edit.
//
//   InputField* name = UiKit::line_edit(profile_name, "输入昵称", 12);
#include <QLineEdit>
#include <optional>

#include "BoxStyle.h"

namespace jz {

class InputField : public QLineEdit {
    Q_OBJECT
public:
    explicit InputField(const QString& text = {}, const QString& placeholder_source = {}, int max_length = 0,
                        QWidget* parent = nullptr);

    const QString& placeholder_source() const { return placeholder_source_; }
    void set_placeholder_source(const QString& source);
    void refresh_language();
    // 0: no limit.
    int max_length() const { return max_length_; }
    void set_max_length(int max_length);
    // The faces at rest and while focused, in place of the cream ones.
    void set_faces(const BoxStyle& rest, const BoxStyle& focused);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class Limit;

    QString placeholder_source_;
    int max_length_ = 0;
    std::optional<BoxStyle> rest_face_;
    std::optional<BoxStyle> focus_face_;
    QString accepted_;  // the text before the change being checked
};

}  // namespace jz
