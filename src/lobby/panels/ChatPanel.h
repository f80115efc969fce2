#pragma once
// The room's chat ("chat"): the history with a text input, the sticker button and four quick
// emoji on one page, eight preset phrases on the other. While it is on the screen the app
// controller counts new messages as read (`chat_open`); every message goes through `send_chat`.
#include <QPointer>
#include <QStringList>

#include "JZModal.h"

namespace jz {

class InputField;
class ScrollColumn;
class SegmentedControl;

class ChatPanel : public JZModal {
    Q_OBJECT
public:
    static inline const QStringList PHRASES{
        QStringLiteral("大家好！👋"),   QStringLiteral("准备好了吗？"),   QStringLiteral("开始吧！✨"),
        QStringLiteral("等我一下～"),   QStringLiteral("再来一局！"),     QStringLiteral("太好玩了！😎"),
        QStringLiteral("我先去趟洗手间"), QStringLiteral("谁来当庄？")};
    static inline const QStringList QUICK{QStringLiteral("🙂"), QStringLiteral("👍"), QStringLiteral("❤\uFE0F"),
                                          QStringLiteral("🎉")};

    ~ChatPanel() override;

    InputField* input() const { return input_; }
    ScrollColumn* list() const { return list_; }
    SegmentedControl* tabs() const { return tabs_; }
    QWidget* chat_page() const { return chat_page_; }
    QWidget* phrase_page() const { return phrase_page_; }

protected:
    void build() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void build_chat_page(QWidget* page);
    void build_phrase_page(QWidget* page);
    void show_page(int index);
    void add_row(const nlohmann::json& message);
    // Sends a text message; true when it was not refused.
    bool send(const QString& text);
    void send_input();
    void set_open(bool open);

    QPointer<JorviZetApp> controller_;
    SegmentedControl* tabs_ = nullptr;
    QWidget* chat_page_ = nullptr;
    QWidget* phrase_page_ = nullptr;
    ScrollColumn* list_ = nullptr;
    InputField* input_ = nullptr;
    int bubble_width_ = 250;
};

}  // namespace jz
