#pragma once
// The room's members ("members") with their tags, the AI players, and on the host's device a
// "移出" button on every other member's card that asks before removing them. Redrawn whole on
// every room update while open.
#include <string>

#include "JZModal.h"

namespace jz {

class ScrollColumn;

class MembersPanel : public JZModal {
    Q_OBJECT
public:
    ScrollColumn* list() const { return list_; }

protected:
    void build() override;

private:
    void redraw();
    QWidget* member_card(const nlohmann::json& member, bool host_device);
    QWidget* ai_card(int ai_count, const std::string& game);
    void ask_kick(const std::string& id, const QString& name);

    ScrollColumn* list_ = nullptr;
};

}  // namespace jz
