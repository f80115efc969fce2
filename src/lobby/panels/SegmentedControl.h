#pragma once
// A pill of equally wide choices. The control keeps its own selection: pressing an item selects
// it, redraws every item and calls `on_select`(index), also when it was selected already.
#include <QStringList>
#include <functional>
#include <vector>

#include "Panel.h"

namespace jz {

class Caption;
class Pressable;

class SegmentedControl : public Panel {
    Q_OBJECT
public:
    SegmentedControl(const QStringList& items, int selected, std::function<void(int)> on_select, bool dark);
    int selected() const { return selected_; }
    Pressable* item(int index) const { return items_.at(static_cast<size_t>(index)).button; }
    Caption* caption(int index) const { return items_.at(static_cast<size_t>(index)).caption; }
    // What a press on that item does, without the press sound.
    void select(int index);

private:
    void redraw();

    struct Item {
        Pressable* button;
        Caption* caption;
    };
    std::vector<Item> items_;
    int selected_;
    std::function<void(int)> on_select_;
    bool dark_;
};

}  // namespace jz
