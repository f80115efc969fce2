#pragma once
// The mahjong history panel (modal name "history"): a summary of all stored sessions, one card per
// session that opens to its standings and hands, each hand's fans and winning tiles, saving or
// sharing a session's card, and clearing the history with two taps. It reads the store once, when
// it is built.
#include <QPointer>

#include <nlohmann/json.hpp>

#include "JZModal.h"

namespace jz {

class Caption;
class Pressable;

class HistoryPanel : public JZModal {
    Q_OBJECT
public:
    static constexpr const char* MODAL_NAME = "history";
    static constexpr int DIALOG_WIDTH = 700;

    // Makes "history" open this panel through ModalScripts.
    // Also gives the info panel its count of stored matches.
    static void register_modal();

    bool exporting() const { return exporting_; }
    bool clear_armed() const { return clear_armed_; }

protected:
    void build() override;

private:
    QWidget* summary_strip(const std::vector<nlohmann::json>& sessions);
    QWidget* session_card(const nlohmann::json& session, bool open);
    QWidget* session_details(const nlohmann::json& session);
    QWidget* hand_row(const nlohmann::json& session, const nlohmann::json& round, int number);
    QWidget* hand_details(const nlohmann::json& session, const nlohmann::json& round);
    QWidget* share_row(const nlohmann::json& session);
    QWidget* clear_button();
    void export_card(const nlohmann::json& session, bool share);
    void press_clear();

    bool exporting_ = false;
    bool clear_armed_ = false;
    QPointer<Caption> clear_caption_;
};

}  // namespace jz
