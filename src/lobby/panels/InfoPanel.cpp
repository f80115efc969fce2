/*
 * Builds one of three sheets, picked by the kind argument, out of shared row helpers. A switch
 * writes straight into the app's profile and saves it, while a language choice goes through the
 * app. When the language changes, language_changed renews the texts that were translated once
 * while building: the first entry of the selector and the match count. The sound and settings
 * sheets keep an empty body when there is no app, since their rows are bound to its profile.
 */
#include "InfoPanel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLayout>
#include <algorithm>

#include "I18n.h"
#include "I18nService.h"
#include "JZSound.h"
#include "JorviZetApp.h"
#include "UiKit.h"
#include "ModalHost.h"
#include "ModalScripts.h"
#include "ScrollColumn.h"

namespace jz {

namespace {

struct HelpStep {
    const char* title;
    const char* text;
};

// The Chinese titles are also the keys for translation: build_help passes each through I18n::text
// and puts the step's number in front.
constexpr HelpStep HELP[] = {
    {"创建房间", "房主点击“创建房间”，设置房间名称和真人人数上限（1–20 人）。"},
    {"邀请朋友", "让朋友连接同一 Wi-Fi 或你的手机热点，通过附近房间、扫码、房间码或地址加入。"},
    {"聊天准备", "在大厅里聊天、发表情；成员点击“准备”，房主选择游戏后开始。"},
    {"开始麻将", "麻将固定 4 个席位，1–4 位真人，不足由 AI 补位；结算后可返回原房间。"},
};

Panel* card(int top, int bottom) {
    Panel* face = UiKit::panel(UiKit::box(UiKit::WHITE, 16, UiKit::CREAM_BORDER, 1));
    face->layout()->setContentsMargins(16, top, 12, bottom);
    return face;
}

}  // namespace

// An unknown kind becomes "settings", so after building kind() gives one of three names. The base
// class runs this again on every relayout, which is why the row helpers assign language_ and
// match_count_ anew: the earlier widgets have been deleted by then.
void InfoPanel::build() {
    kind_ = args.kind == QLatin1String("sound") || args.kind == QLatin1String("help") ? args.kind
                                                                                       : QStringLiteral("settings");
    I18nService::connect_changed(this, &InfoPanel::language_changed);
    if (kind_ == QLatin1String("sound")) build_sound();
    else if (kind_ == QLatin1String("help")) build_help();
    else build_settings();
}

void InfoPanel::build_sound() {
    // This shade comes on top of the one make_sheet adds itself for a dialog or a partial sheet,
    // so both lie behind this sheet. It must be made first to stay beneath the frame.
    dim(0.4, true);
    SheetOptions options;
    options.height_ratio = 0.48;
    options.dialog_width = 460;
    options.dialog_height = 340;
    QWidget* column = make_sheet(QStringLiteral("声音"), options);
    if (!app) return;
    UiKit::add(column, switch_row(QStringLiteral("音乐"), app->profile().music, true));
    UiKit::add(column, switch_row(QStringLiteral("音效"), app->profile().sound, true));
    UiKit::add(column, language_row());
    UiKit::add(column, UiKit::spacer());
}

void InfoPanel::build_settings() {
    SheetOptions options;
    options.back = true;
    options.close = false;
    QWidget* column = make_sheet(QStringLiteral("设置"), options);
    if (!app) return;
    auto* rows = new ScrollColumn(10);
    // The stretch of 1 gives the list the free height, so the version line added to the outer
    // column stays below it and does not scroll.
    UiKit::add(column, rows, 1);
    QWidget* list = rows->column();
    UiKit::add(list, switch_row(QStringLiteral("音乐"), app->profile().music, true));
    UiKit::add(list, switch_row(QStringLiteral("音效"), app->profile().sound, true));
    UiKit::add(list, language_row());
    UiKit::add(list, switch_row(QStringLiteral("震动"), app->profile().vibration, false));
    UiKit::add(list, history_row());
    // The address is read once here; a later change of network shows after the next build.
    Caption* address = UiKit::raw_label(QString::fromStdString(app->local_address()), 15, UiKit::MUTED);
    address->setObjectName(QStringLiteral("LocalAddress"));
    UiKit::add(list, setting_row(QStringLiteral("本机地址"), address));
    const QString version = QCoreApplication::applicationVersion();
    if (!version.isEmpty())
        UiKit::add(column, UiKit::raw_label(QStringLiteral("v") + version, 12, UiKit::MUTED, false, Qt::AlignHCenter));
}

void InfoPanel::build_help() {
    SheetOptions options;
    options.back = true;
    options.close = false;
    QWidget* column = make_sheet(QStringLiteral("帮助"), options);
    // Incremented before use, so the first card reads "1. ".
    int number = 0;
    for (const HelpStep& step : HELP) {
        Panel* face = card(12, 12);
        // Replaces the margins set by card, whose right side is 12 to suit a control; plain text
        // gets 16 on both sides.
        face->layout()->setContentsMargins(16, 12, 16, 12);
        face->setObjectName(QStringLiteral("HelpStep"));
        QWidget* texts = UiKit::add(face, UiKit::vbox(4));
        UiKit::add(texts, UiKit::raw_label(QString::number(++number) + QStringLiteral(". ") +
                                               QString::fromStdString(I18n::text(step.title)),
                                           16, UiKit::INK, true));
        Caption* text = UiKit::label(QString::fromUtf8(step.text), 14, UiKit::MUTED);
        text->setWordWrap(true);
        UiKit::add(texts, text);
        UiKit::add(column, face);
    }
    UiKit::add(column, UiKit::spacer());
}

// The caption takes the stretch and pushes the control to the right edge. Its minimum height of 44
// plus the margins of 6 above and below makes 56, the height history_row asks for.
QWidget* InfoPanel::setting_row(const QString& label, QWidget* control) {
    Panel* face = card(6, 6);
    face->setObjectName(QStringLiteral("SettingRow"));
    QWidget* line = UiKit::add(face, UiKit::hbox(10));
    Caption* caption = field_label(label);
    caption->setMinimumHeight(44);
    UiKit::add(line, caption, 1, Qt::AlignVCenter);
    UiKit::add(line, control, 0, Qt::AlignVCenter);
    return face;
}

// The toggle keeps the address of the setting, so pass a field that outlives the panel, such as
// one in the app's profile, never a local copy. With apply false, as for vibration, the value is
// stored but the sound settings are not applied again.
QWidget* InfoPanel::switch_row(const QString& label, bool& setting, bool apply) {
    bool* value = &setting;
    Toggle* toggle = UiKit::toggle(setting, [this, value, apply](bool on) {
        *value = on;
        // The value is written before this, so both the save and the sound see the new state.
        if (app) app->profile().save();
        if (apply) JZSound::apply_settings();
    });
    toggle->setObjectName(label);
    return setting_row(label, toggle);
}

QWidget* InfoPanel::language_row() {
    language_ = new QComboBox;
    language_->setObjectName(QStringLiteral("LanguageSelector"));
    language_->setMinimumSize(160, 44);
    // The order of the entries must match LANGUAGES, because the index alone links them: choosing
    // the third entry, index 2, sets "zh_CN".
    language_->addItem(QString::fromStdString(I18n::text("跟随系统")));
    language_->addItem(QStringLiteral("English"));
    language_->addItem(QStringLiteral("简体中文"));  // i18n-skip: each language is named in itself
    QPalette palette = language_->palette();
    // The colours are set for all three groups, or the text would change colour when the window
    // loses focus or the selector is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Text, UiKit::INK);
        palette.setColor(group, QPalette::ButtonText, UiKit::INK);
    }
    language_->setPalette(palette);
    language_->setCurrentIndex(language_index());
    // The activated signal comes from the user's choice and not from setCurrentIndex, so
    // language_changed can set the index without calling set_language again.
    connect(language_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (app && index >= 0 && index < LANGUAGES.size()) app->set_language(LANGUAGES[index].toStdString());
    });
    return setting_row(QStringLiteral("语言"), language_);
}

QWidget* InfoPanel::history_row() {
    // The face of the setting rows around it, so the rows line up.
    Pressable* row = UiKit::pressable(
        [this] {
            if (lobby) lobby->open_modal(ModalScripts::by_name(QStringLiteral("history")));
        },
        UiKit::box(UiKit::WHITE, 16, UiKit::CREAM_BORDER, 1),
        UiKit::box(UiKit::CREAM_PRESSED, 16, UiKit::CREAM_BORDER, 1), QSize(0, 56));
    row->setObjectName(QStringLiteral("HistoryRow"));
    QWidget* line = UiKit::centered_row(row, 10);
    line->layout()->setContentsMargins(16, 6, 12, 6);
    UiKit::add(line, field_label(QStringLiteral("战局记录")), 1);
    // Kept in a member so that language_changed can renew it; the count itself is also asked for
    // afresh then.
    match_count_ = UiKit::raw_label(match_count(), 14, UiKit::MUTED);
    match_count_->setObjectName(QStringLiteral("MatchCount"));
    UiKit::add(line, match_count_);
    UiKit::add(line, JZIcon::make(QStringLiteral("chevron"), 20, UiKit::MUTED));
    return row;
}

QString InfoPanel::match_count() const {
    return QString::fromStdString(I18n::format("%d 场", {stored_matches ? stored_matches() : 0}));
}

int InfoPanel::language_index() const {
    const QString preference = app ? QString::fromStdString(app->profile().language) : QString();
    // A stored language that is not listed, such as "fr", gives -1 from indexOf, and max turns it
    // into 0, the entry that follows the system.
    return std::max(0, int(LANGUAGES.indexOf(preference)));
}

void InfoPanel::language_changed() {
    // The help sheet has neither widget and the sound sheet has no match count, hence the two
    // checks. The other language names are written in their own language and need no renewal.
    if (language_) {
        language_->setItemText(0, QString::fromStdString(I18n::text("跟随系统")));
        language_->setCurrentIndex(language_index());
    }
    if (match_count_) match_count_->setText(match_count());
}

}  // namespace jz
