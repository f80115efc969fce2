/*
 * Turns modal names into functions that make panels, looking first in a fixed table and then in
 * one that provide() fills at run time.
 */
#include "ModalScripts.h"

#include <QHash>

#include "ActionSheet.h"
#include "ChatPanel.h"
#include "EmojiPanel.h"
#include "GamePickerPanel.h"
#include "InfoPanel.h"
#include "InvitePanel.h"
#include "JoinPanel.h"
#include "MembersPanel.h"
#include "NearbyPanel.h"
#include "ProfilePanel.h"
#include "RoomSettingsPanel.h"

namespace jz {

namespace {

// The table is created on first use, so provide() works even when called during static
// initialisation of another source file.
QHash<QString, ModalClass>& provided() {
    static QHash<QString, ModalClass> panels;
    return panels;
}

}  // namespace

// Providing a name twice keeps the later class.
void ModalScripts::provide(const QString& name, ModalClass panel_class) { provided().insert(name, panel_class); }

ModalClass ModalScripts::by_name(const QString& name) {
    // "sheet" with items lists actions; "confirm" (no items) asks before one.
    static const QHash<QString, ModalClass> panels{
        {QStringLiteral("chat"), &make<ChatPanel>},
        {QStringLiteral("emoji"), &make<EmojiPanel>},
        {QStringLiteral("games"), &make<GamePickerPanel>},
        {QStringLiteral("members"), &make<MembersPanel>},
        {QStringLiteral("settings"), &make<RoomSettingsPanel>},
        {QStringLiteral("join"), &make<JoinPanel>},
        {QStringLiteral("nearby"), &make<NearbyPanel>},
        {QStringLiteral("invite"), &make<InvitePanel>},
        {QStringLiteral("profile"), &make<ProfilePanel>},
        {QStringLiteral("info"), &make<InfoPanel>},
        {QStringLiteral("sheet"), &make<ActionSheet>},
        {QStringLiteral("confirm"), &make<ActionSheet>},
    };
    // The fixed table wins: a class provided as "chat" would never be returned. Names in neither
    // table give null, which add_modal() turns into no panel.
    return panels.value(name, provided().value(name, nullptr));
}

}  // namespace jz
