#pragma once
// What a member shows to friends ("invite"): the room's join link as a QR code, the room code
// and the host's address, with buttons to copy them. Built once when it opens.
#include <string>

#include "JZModal.h"

namespace jz {

class InvitePanel : public JZModal {
    Q_OBJECT
public:
    static constexpr int QR_PX = 168;

    // The host's address as this device reaches it: its own server's on the hosting device, the
    // address it joined on a member's.
    static std::string room_address(const JorviZetApp& app);
    static std::string join_link(const std::string& code, const std::string& address);
    // "8 K 4 2".
    static QString spaced(const QString& code);

    const std::string& link() const { return link_; }

protected:
    void build() override;

private:
    std::string link_;
};

}  // namespace jz
