// Every lobby page, panel, toast and cover in both languages at seven window sizes, looked over
// by LayoutCheck; a contact sheet per language is saved beside the test binary for a look by eye.
#include <QDir>

#include "I18n.h"
#include "LayoutCheck.h"
#include "ChatPanel.h"
#include "CreateRoomPage.h"
#include "GameManifest.h"
#include "InputField.h"
#include "GameTile.h"
#include "PictureCard.h"
#include "ModalFrame.h"
#include "ProfilePanel.h"
#include "RoomSettingsPanel.h"
#include "Stepper.h"
#include "Toggle.h"
#include "ScrollColumn.h"
#include "SegmentedControl.h"
#include <QLayout>
#include <QScrollBar>
#include "PanelFixture.h"

namespace jz::test {
namespace {

const QList<QSize> SIZES{{360, 640}, {360, 780}, {480, 800}, {768, 1024}, {1280, 720}, {1920, 1080}, {2560, 1440}};

class LayoutFit : public PanelFixture {
protected:
    // The check as the lobby needs it: a panel's controls stay inside its frame's face, game
    // tiles and picture cards are shown whole and carry no text, buttons of a row line up.
    LayoutCheck check() const {
        LayoutCheck check;
        check.frame_of = [](const QWidget* widget) -> const QWidget* {
            for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
                if (auto* frame = qobject_cast<const ModalFrame*>(up)) return frame->face();
            return nullptr;
        };
        check.artwork = [](const QWidget* widget) {
            return qobject_cast<const GameTile*>(widget) || qobject_cast<const PictureCard*>(widget);
        };
        check.rows_line_up = true;
        return check;
    }
    // Checks the screen as it is now (the top panel, the cover or the toast when shown) and keeps a
    // picture for the sheet.
    void look(const QString& what, QWidget* top = nullptr) {
        const QSize size = screens->size();
        const QString label = QStringLiteral("%1 %2x%3").arg(what).arg(size.width()).arg(size.height());
        for (const QString& fault : check().faults(screens.get(), top))
            ADD_FAILURE() << I18n::locale() << " " << label.toStdString() << ": " << fault.toStdString();
        shots.append({label, screens->grab().toImage()});
    }
    void look_panel(const QString& name, const ModalArgs& args = {}) {
        JZModal* panel = open_panel(name, args);
        ASSERT_NE(panel, nullptr) << name.toStdString();
        look(name, panel);
        lobby()->close_all_modals();
        settle();
    }
    void save_sheet(const QString& name) {
        contact_sheet(shots).save(QDir::current().filePath(name + ".png"));
        shots.clear();
    }
    static ModalArgs more_sheet() {
        ModalArgs args;
        for (const char* text : {"编辑资料", "邀请好友", "战局记录", "声音", "房间设置", "关闭房间"})
            args.items.push_back({QString::fromUtf8(text), QStringLiteral("gear"), false, false, false, {}});
        args.items.back().danger = true;
        return args;
    }
    static ModalArgs leave_confirm() {
        ModalArgs args;
        args.title = QStringLiteral("关闭房间");
        args.message = QStringLiteral("关闭后所有成员都会回到首页。");
        args.danger = true;
        return args;
    }
    // Every page and panel at every size, in the language set now.
    void look_everywhere() {
        open(SIZES.front());
        for (const QSize& size : SIZES) {
            screens->resize(size);
            settle();
            for (const char* page : {"home", "create"}) {
                lobby()->show_page(QString::fromLatin1(page));
                settle();
                look(QString::fromLatin1(page));
            }
            lobby()->show_page(QStringLiteral("home"));
            settle();
            for (const char* panel : {"join", "nearby", "profile", "info"}) look_panel(QString::fromLatin1(panel));
            ModalArgs join_address;
            join_address.tab = 2;
            look_panel(QStringLiteral("join"), join_address);
            look_panel(QStringLiteral("confirm"), leave_confirm());
            lobby()->toast(QString::fromStdString(JorviZetApp::error_text("connect_failed")));
            settle();
            look(QStringLiteral("toast"), lobby()->current_toast());
            step(10000);  // the toast fades out
            emit app.connection_changed(QStringLiteral("reconnecting"));
            settle();
            look(QStringLiteral("offline"), lobby()->offline_cover());
            emit app.connection_changed(QStringLiteral("online"));
            settle();
        }
        host_room(8, 5);
        app.room = true;
        app.room_snapshot = real->snapshot();
        app.local = read_string(app.room_snapshot, "hostId");
        for (const QSize& size : SIZES) {
            screens->resize(size);
            lobby()->show_page(QStringLiteral("room"));
            settle();
            look(lobby()->page_name());
            for (const char* panel : {"chat", "emoji", "games", "members", "settings", "invite"})
                look_panel(QString::fromLatin1(panel));
            look_panel(QStringLiteral("sheet"), more_sheet());
        }
    }

    QList<QPair<QString, QImage>> shots;
};

TEST_F(LayoutFit, EveryPageAndPanelFitsInChinese) {
    look_everywhere();
    save_sheet(QStringLiteral("layout_lobby_zh"));
}

TEST_F(LayoutFit, EveryPageAndPanelFitsInEnglish) {
    I18n::set_locale("en");
    look_everywhere();
    save_sheet(QStringLiteral("layout_lobby_en"));
}

// The check itself: a caption too long for its button, a button moved out of its panel and two
// buttons on one spot are found; the same panel untouched passes.
TEST_F(LayoutFit, TheCheckFindsACutCaptionAButtonOutsideItsPanelAndOverlappingButtons) {
    open({480, 800});
    JZModal* panel = open_panel(QStringLiteral("profile"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(check().faults(screens.get(), panel).join('\n').toStdString(), "");

    QList<Pressable*> buttons;
    for (Pressable* button : panel->findChildren<Pressable*>())
        if (button->isVisibleTo(screens.get()) && !button->findChildren<Caption*>().isEmpty()) buttons.append(button);
    ASSERT_GE(buttons.size(), 2);
    Caption* caption = buttons[0]->findChild<Caption*>();
    const QString before = caption->text();
    caption->setText(before + QStringLiteral(" and a great deal more words than will ever fit here"));
    QStringList faults = check().faults(screens.get(), panel);
    ASSERT_EQ(faults.size(), 1) << faults.join('\n').toStdString();
    EXPECT_TRUE(faults[0].startsWith("cut by its box")) << faults[0].toStdString();
    caption->setText(before);

    const QPoint home = buttons[1]->pos();
    buttons[1]->move(buttons[1]->parentWidget()->mapFrom(screens.get(), QPoint(screens->width() + 10, 100)));
    faults = check().faults(screens.get(), panel);
    ASSERT_FALSE(faults.isEmpty());
    EXPECT_TRUE(faults.join('\n').contains("reaches out of")) << faults.join('\n').toStdString();

    buttons[1]->move(buttons[1]->parentWidget()->mapFrom(screens.get(), buttons[0]->mapTo(screens.get(), QPoint(4, 4))));
    faults = check().faults(screens.get(), panel);
    EXPECT_TRUE(faults.join('\n').contains("controls overlap")) << faults.join('\n').toStdString();
    buttons[1]->move(home);
    EXPECT_EQ(check().faults(screens.get(), panel).join('\n').toStdString(), "");
}

// A game card's name laid on its tile, a tile cut by a card too short for it and two buttons of one
// row with faces of different heights are found.
TEST_F(LayoutFit, TheCheckFindsTextOnAPictureACutPictureAndButtonsOutOfLine) {
    host_room(8);
    app.room = true;
    app.room_snapshot = real->snapshot();
    app.local = read_string(app.room_snapshot, "hostId");
    open({1280, 720});
    lobby()->show_page(QStringLiteral("room"));
    settle();
    auto* card = screens->findChild<Pressable*>(QStringLiteral("GameCard_mahjong"));
    ASSERT_NE(card, nullptr);
    auto* tile = card->findChild<GameTile*>();
    auto* name = card->findChild<Caption*>();
    ASSERT_TRUE(tile && name);
    EXPECT_EQ(check().faults(screens.get()).join('\n').toStdString(), "");

    const QPoint home = name->pos();
    name->move(tile->geometry().center() - QPoint(name->width() / 2, name->height() / 2));
    QStringList faults = check().faults(screens.get());
    EXPECT_TRUE(faults.join('\n').contains("text on a picture")) << faults.join('\n').toStdString();
    name->move(home);

    card->setFixedHeight(tile->geometry().bottom() - 10);
    faults = check().faults(screens.get());
    EXPECT_TRUE(faults.join('\n').contains("GameTile")) << faults.join('\n').toStdString();

    JZModal* invite = open_panel(QStringLiteral("invite"));
    ASSERT_NE(invite, nullptr);
    EXPECT_EQ(check().faults(screens.get(), invite).join('\n').toStdString(), "");
    auto* copy_address = invite->findChild<Pressable*>(QStringLiteral("CopyAddress"));
    ASSERT_NE(copy_address, nullptr);
    copy_address->set_faces(UiKit::box(UiKit::WHITE, 18, UiKit::CREAM_BORDER, 1, 4));
    settle();
    faults = check().faults(screens.get(), invite);
    EXPECT_TRUE(faults.join('\n').contains("not lined up")) << faults.join('\n').toStdString();
}

// Turning and resizing the window with a panel open builds the panel again for the new size: the
// typed nickname, the chosen tab and the scroll position stay, and the save button lies inside.
TEST_F(LayoutFit, APanelFollowsResizesKeepingWhatWasTyped) {
    I18n::set_locale("en");
    open({480, 800});
    open_panel(QStringLiteral("profile"));
    auto* profile = qobject_cast<ProfilePanel*>(lobby()->open_panels().value(0));
    ASSERT_NE(profile, nullptr);
    profile->nickname_input()->setText(QStringLiteral("Typed name"));
    profile->tabs()->select(1);
    for (const QSize& size : {QSize(1280, 720), QSize(360, 780)}) {
        screens->resize(size);
        settle();
        ASSERT_EQ(lobby()->open_panels().size(), 1);
        EXPECT_EQ(profile->nickname_input()->text(), QStringLiteral("Typed name"));
        EXPECT_EQ(profile->tabs()->selected(), 1);
        EXPECT_EQ(check().faults(screens.get(), profile).join('\n').toStdString(), "") << size.width() << "x" << size.height();
        auto* save = profile->findChild<Pressable*>(QStringLiteral("Save"));
        ASSERT_NE(save, nullptr);
        const QWidget* face = profile->findChild<ModalFrame*>()->face();
        EXPECT_TRUE(face->rect().contains(QRect(save->mapTo(face, QPoint(0, 0)), save->size())));
    }
}

// The room form's edits not saved yet (steppers, switches, the picked game, the typed name) live
// through every rebuild for a new size, and saving sends them.
TEST_F(LayoutFit, AResizeKeepsTheRoomFormsUnsavedEdits) {
    host_room(8);
    LobbyScreen* screen = open({480, 800});
    auto* settings = qobject_cast<RoomSettingsPanel*>(open_panel(QStringLiteral("settings")));
    ASSERT_NE(settings, nullptr);
    for (int i = 0; i < 3; ++i) press(settings->capacity_stepper()->minus_button());
    press(settings->ai_stepper()->minus_button());
    press(settings->findChild<Pressable*>(QStringLiteral("VisibleNearby")));
    press(settings->findChild<Pressable*>(QStringLiteral("GameCard")));
    press(screen->open_panels().last()->findChild<Pressable*>(QStringLiteral("aeroplane")));
    settings->name_input()->setText(QStringLiteral("Renamed"));
    const json edited = settings->values();
    ASSERT_EQ(edited["capacity"], 5);
    ASSERT_EQ(edited["aiCount"], 2);
    ASSERT_EQ(edited["visibleNearby"], false);
    ASSERT_EQ(edited["game"], "aeroplane");
    for (const QSize& size : {QSize(1280, 720), QSize(360, 780)}) {
        screens->resize(size);
        settle();
        ASSERT_EQ(screen->open_panels().size(), 1);
        EXPECT_EQ(settings->values(), edited) << size.width() << "x" << size.height();
        EXPECT_EQ(settings->capacity_stepper()->value(), 5);
        EXPECT_EQ(settings->ai_stepper()->value(), 2);
        EXPECT_FALSE(settings->findChild<Toggle*>(QStringLiteral("VisibleNearby"))->is_on());
    }
    press(settings->findChild<Pressable*>(QStringLiteral("Save")));
    EXPECT_EQ(read_string(real->snapshot(), "roomName"), "Renamed");
    EXPECT_EQ(real->snapshot()["capacity"], 5);
    EXPECT_EQ(read_string(real->snapshot(), "game"), "aeroplane");
}

// A page built again for a new size keeps what was entered on it: the create form's name, caret,
// capacity, switch and the game picked while the picker was open across the resize; the landscape
// room's half-typed chat line.
TEST_F(LayoutFit, AResizeKeepsWhatWasEnteredOnAPage) {
    LobbyScreen* screen = open({480, 800});
    screen->show_page(QStringLiteral("create"));
    settle();
    auto* page = qobject_cast<CreateRoomPage*>(screen->page());
    ASSERT_NE(page, nullptr);
    page->room_name->setText(QStringLiteral("Friday"));
    page->room_name->setCursorPosition(3);
    press(screens->findChild<Stepper*>(QStringLiteral("Capacity"))->plus_button());
    press(screens->findChild<Pressable*>(QStringLiteral("Visible")));
    press(screens->findChild<Pressable*>(QStringLiteral("GameRow")));
    ASSERT_EQ(screen->open_panels().size(), 1);
    for (const QSize& size : {QSize(1280, 720), QSize(360, 780)}) {
        screens->resize(size);
        settle();
        page = qobject_cast<CreateRoomPage*>(screen->page());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->room_name->text(), QStringLiteral("Friday"));
        EXPECT_EQ(page->room_name->cursorPosition(), 3);
        EXPECT_EQ(page->capacity, CreateRoomPage::DEFAULT_CAPACITY + 1);
        EXPECT_EQ(screens->findChild<Stepper*>(QStringLiteral("Capacity"))->value(), CreateRoomPage::DEFAULT_CAPACITY + 1);
        EXPECT_FALSE(page->visible_nearby);
        EXPECT_FALSE(screens->findChild<Toggle*>(QStringLiteral("Visible"))->is_on());
    }
    press(screen->open_panels().last()->findChild<Pressable*>(QStringLiteral("aeroplane")));
    EXPECT_EQ(qobject_cast<CreateRoomPage*>(screen->page())->game, "aeroplane");
    EXPECT_TRUE(texts_in(screens->findChild<Pressable*>(QStringLiteral("GameRow")))
                    .contains(QString::fromStdString(GameManifest::get_game("aeroplane").name)));

    host_room(8);
    app.room = true;
    app.room_snapshot = real->snapshot();
    app.local = read_string(app.room_snapshot, "hostId");
    screens->resize({1280, 720});
    screen->show_page(QStringLiteral("room"));
    settle();
    ASSERT_NE(screen->page()->chat_input(), nullptr);
    screen->page()->chat_input()->setText(QStringLiteral("see you"));
    screens->resize({1920, 1080});
    settle();
    ASSERT_NE(screen->page()->chat_input(), nullptr);
    EXPECT_EQ(screen->page()->chat_input()->text(), QStringLiteral("see you"));
}

TEST_F(LayoutFit, AResizeKeepsTheChatTypedAndScrolled) {
    host_room(8, 5);
    real->populate_demo(6, true);
    for (int i = 0; i < 30; ++i) {
        step(2000);  // past the chat's rate limit
        ASSERT_TRUE(read_bool(real->send_chat("line " + std::to_string(i)), "ok")) << i;
    }
    open({480, 800});
    auto* chat = qobject_cast<ChatPanel*>(open_panel(QStringLiteral("chat")));
    ASSERT_NE(chat, nullptr);
    chat->input()->setText(QStringLiteral("half a sentence"));
    QScrollBar* bar = chat->list()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 200);
    bar->setValue(120);
    screens->resize({1280, 720});
    settle();
    EXPECT_EQ(chat->input()->text(), QStringLiteral("half a sentence"));
    EXPECT_EQ(chat->list()->verticalScrollBar()->value(), 120);
    EXPECT_EQ(chat->list()->column()->layout()->count(), int(read_list(real->snapshot(), "chats").size()));
}

}  // namespace
}  // namespace jz::test
