/*
 * Sizes a full-screen fill and a title strip from the screen as it is at build time; on a screen
 * 800 high the title starts at 160.
 */
#include "PlaceholderPage.h"

#include "UiKit.h"

namespace jz {

void PlaceholderPage::_build() {
    Panel* fill = UiKit::panel(UiKit::box(UiKit::NAVY, 0));
    fill->setAttribute(Qt::WA_TransparentForMouseEvents);
    fill->setGeometry(0, 0, static_cast<int>(W()), static_cast<int>(H()));
    add(QStringLiteral("EnvironmentBack"), fill);
    Caption* title = UiKit::label(title_, 24, UiKit::WHITE, true, Qt::AlignHCenter);
    title->setGeometry(0, static_cast<int>(H() * 0.2), static_cast<int>(W()), 40);
    add(QStringLiteral("TopHUD"), title);
}

}  // namespace jz
