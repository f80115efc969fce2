#pragma once
// A text field with a small widget inside its right end (a decoration or a clear button),
// `inset` pixels in; the field keeps room for it so typed text never runs under it.
class QWidget;

namespace jz {

class InputField;

class FieldEnd {
public:
    // The field and `end` together, as one widget to lay out.
    static QWidget* make(InputField* field, QWidget* end, int inset);
};

}  // namespace jz
