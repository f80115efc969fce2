#include "ui/panels/ModalScripts.h"

#include <QHash>

#include "ui/panels/ActionSheet.h"

namespace jz {

ModalClass ModalScripts::by_name(const QString& name) {
    // "sheet" with items lists actions; "confirm" (no items) asks before one.
    static const QHash<QString, ModalClass> panels{
        {QStringLiteral("sheet"), &make<ActionSheet>},
        {QStringLiteral("confirm"), &make<ActionSheet>},
    };
    return panels.value(name, nullptr);
}

}  // namespace jz
