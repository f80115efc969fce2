#pragma once
// One row of a chat list, built from a chat message: the sender's avatar (not for one's own
// messages), a head line with the name and the time, and the text in a bubble or the sticker.
// One's own row is filled from the right, with the head line inside the blue bubble. The parts
// are named "ChatName", "ChatTime", "ChatBubble" and "ChatText".
//
//   list->addWidget(ChatRow::make(message, local_id, app.member(sender), 260));
#include <QString>
#include <QWidget>

#include <nlohmann/json.hpp>

namespace jz {

class ChatRow {
public:
    static constexpr int AVATAR_PX = 42;
    static constexpr int STICKER_PX = 72;

    // `sender` is the sender's member record, empty (or not an object) for one who has left;
    // `max_width` caps the text bubble's width; `dark` is for a dark background.
    static QWidget* make(const nlohmann::json& message, const QString& local_id, const nlohmann::json& sender,
                         int max_width, bool dark = false);
    // "hh:mm" of Unix seconds in local time.
    static QString time_stamp(double unix_seconds);
};

}  // namespace jz
