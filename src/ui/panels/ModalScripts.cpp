/*
 * Finds the panel class for a modal's name, first in a fixed table and then among classes
 * registered at run time through provide. A name found in neither gives null, which the caller
 * must check.
 */
#include "ui/panels/ModalScripts.h"

#include <QHash>

#include "ui/panels/ActionSheet.h"
#include "ui/panels/ChatPanel.h"
#include "ui/panels/EmojiPanel.h"
#include "ui/panels/GamePickerPanel.h"
#include "ui/panels/InfoPanel.h"
#include "ui/panels/InvitePanel.h"
#include "ui/panels/JoinPanel.h"
#include "ui/panels/MembersPanel.h"
#include "ui/panels/NearbyPanel.h"
#include "ui/panels/ProfilePanel.h"
#include "ui/panels/RoomSettingsPanel.h"

namespace jz {

namespace {

// The table is created on first use, so a provide call made during static initialisation in
// another source file still finds it ready.
QHash<QString, ModalClass>& provided() {
    static QHash<QString, ModalClass> panels;
    return panels;
}

}  // namespace

// Providing the same name again replaces the earlier class.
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
    // Built-in names win: a class provided as "chat" is stored but never returned, because the
    // provided table only supplies the default.
    return panels.value(name, provided().value(name, nullptr));
}

}  // namespace jz
