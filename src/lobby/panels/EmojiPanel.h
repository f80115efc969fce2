#pragma once
// The sixteen stickers ("emoji") in a grid of four columns; a tap sends one and closes the
// panel, a refusal keeps it open. Opened over the chat panel or from a room page.
#include "JZModal.h"

namespace jz {

class EmojiPanel : public JZModal {
    Q_OBJECT
public:
    static constexpr int COLUMNS = 4;
    static constexpr int GAP = 12;
    static constexpr int DIALOG_WIDTH = 460;
    static constexpr int DIALOG_HEIGHT = 470;

    // The square side of a sticker button for a host of that width.
    static int cell_size(int host_width);

protected:
    void build() override;

private:
    void send(const QString& id);
};

}  // namespace jz
