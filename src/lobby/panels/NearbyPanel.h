#pragma once
// The rooms found on the local network ("nearby"), one card each, refreshed whenever they are
// reported; a tap joins by the room's address. A card below opens the join panel's address tab.
#include "JZModal.h"

namespace jz {

class Caption;
class ScrollColumn;

class NearbyPanel : public JZModal {
    Q_OBJECT
public:
    static constexpr int HINT_DELAY_MS = 2500;

    Caption* status() const { return status_; }
    ScrollColumn* list() const { return list_; }

protected:
    void build() override;

private:
    void show_rooms(const nlohmann::json& rooms);
    QWidget* room_card(const nlohmann::json& room);

    Caption* status_ = nullptr;
    ScrollColumn* list_ = nullptr;
};

}  // namespace jz
