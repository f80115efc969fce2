// The joining panels (join, nearby rooms, invite) and the profile and info panels, over a lobby
// screen and a real app controller.
#include <QComboBox>
#include <QFile>
#include <QPainter>

#include "FakeDevice.h"
#include "I18n.h"
#include "ProfileStore.h"
#include "FakeCamera.h"
#include "QrQtImage.h"
#include "QrScanner.h"
#include "QrView.h"
#include "AvatarView.h"
#include "PanelFixture.h"
#include "InfoPanel.h"
#include "InvitePanel.h"
#include "JoinPanel.h"
#include "NearbyPanel.h"
#include "ProfilePanel.h"
#include "ScrollColumn.h"
#include "SegmentedControl.h"

namespace jz::test {
namespace {

// Drives the joining, profile and info panels by pressing their widgets, then reads the outcome
// from toasts, from the addresses handed to the fake client, and from the controller's profile in
// memory and on disk. A test opens the lobby at a window size, opens a panel by name, sets what
// the fake camera or file chooser will deliver and presses a button. Tests that need a room call
// host_room() or guest_room() before open(). The device context and the join panel's camera source
// are process-wide, so the fixture swaps them in before a panel exists and puts them back once the
// screens are gone.
class JoiningPanels : public PanelFixture {
protected:
    JoiningPanels() {
        EXPECT_TRUE(folders.isValid());
        DeviceContext context;
        context.pictures_folder = folders.filePath("Pictures");
        context.data_folder = folders.filePath("data");
        // Copied, not moved: the fixture keeps its own pointer to the same chooser, so a test can
        // set `answer` after the context is installed.
        context.chooser = chooser;
        // install() hands back the context that was in place, and the destructor needs it. The
        // local context is moved from here, so every field has to be set above.
        previous = DeviceContext::install(std::move(context));
        feed = cameras.add(QrCameraFeed::Position::Back);
        JoinPanel::cameras = &cameras;
    }
    ~JoiningPanels() override {
        // Several tests end with panels still open. The screens belong to the base class, whose
        // members die after this class's own, so without the reset the panels would outlive
        // `cameras` and the chooser's context.
        screens.reset();
        // The static pointer must not survive the fixture, because `cameras` is destroyed right
        // after this body.
        JoinPanel::cameras = nullptr;
        DeviceContext::install(std::move(previous));
    }

    // Tab 0 is the scanner, 1 the room code and 2 the address.
    JoinPanel* open_join(int tab = 0) {
        ModalArgs args;
        args.tab = tab;
        auto* join = static_cast<JoinPanel*>(open_panel("join", args));
        settle();
        return join;
    }
    // A picture file holding `text` as a QR code (none: a blank picture).
    QString picture_file(const std::string& text) {
        // A code 240 wide drawn at 80, 80 leaves 80 of white on each side (80 + 240 + 80 = 400),
        // the light border that QR readers rely on.
        QImage picture(400, 400, QImage::Format_RGB32);
        picture.fill(Qt::white);
        if (!text.empty()) {
            std::unique_ptr<QrView> view(QrView::make(text, 240));
            // The painter lives only in this block, so it has finished with the picture before
            // save() reads it.
            QPainter painter(&picture);
            painter.drawImage(80, 80, view->grab().toImage());
        }
        // The counter gives 1.png, 2.png and so on, so a second picture in the same test never
        // overwrites the first.
        const QString path = folders.filePath(QString::number(++pictures) + ".png");
        picture.save(path);
        return path;
    }
    // The empty case keeps back() off an empty list; a test that expected a join then fails on its
    // find() instead of crashing.
    std::string joined_url() const { return client->urls.empty() ? std::string() : client->urls.back(); }
    // Reads the file in the fixture's own `dir`, not in `folders`, to show that a change reached
    // the disk and not just the controller. Gives null JSON when the file can't be opened or
    // parsed.
    json saved_profile() const {
        QFile file(QString::fromStdString((std::filesystem::path(dir.path().toStdString()) / "profile.json").string()));
        if (!file.open(QIODevice::ReadOnly)) return json();
        return parse_json(file.readAll().toStdString()).value_or(json());
    }

    QTemporaryDir folders;
    std::shared_ptr<ScriptedChooser> chooser = std::make_shared<ScriptedChooser>();
    DeviceContext previous;
    qrtest::FakeCameras cameras;
    qrtest::FakeFeed* feed = nullptr;
    int pictures = 0;
};

TEST_F(JoiningPanels, RoomCodeIsUpperCasedLimitedAndCheckedBeforeJoining) {
    open({400, 800});
    JoinPanel* join = open_join(1);
    InputField* code = join->code_input();
    code->setFocus();
    QTest::keyClicks(code, "8k42");
    EXPECT_EQ(code->text(), "8K42");
    EXPECT_EQ(code->cursorPosition(), 4);
    // The field is full at four characters, so the fifth key is dropped and doesn't replace
    // anything.
    QTest::keyClicks(code, "x");
    EXPECT_EQ(code->text(), "8K42");
    save("panel_join_code");
    // "8K4" and the empty text fail on length and share a message. "8K4I" has the right length but
    // fails on its letter I, since 8K42 is a good code.
    const std::pair<const char*, const char*> refusals[] = {{"8K4", "请输入 4 位房间码"}, {"8K4I", "房间码格式不正确"},
                                                            {"", "请输入 4 位房间码"}};
    for (const auto& [typed, toast] : refusals) {
        code->setText(typed);
        press(join->findChild<Pressable*>("JoinCode"));
        EXPECT_EQ(toast_text(), toast) << typed;
    }
    // No mode and no address means that each refusal happened in the panel, before the controller
    // began to join.
    EXPECT_TRUE(real->mode().empty());
    EXPECT_TRUE(client->urls.empty());
}

TEST_F(JoiningPanels, AddressPageReportsEveryOutcome) {
    LobbyScreen* screen = open({400, 800});
    JoinPanel* join = open_join(2);
    join->address_input()->setText("1.2.3");
    press(join->findChild<Pressable*>("JoinAddress"));
    EXPECT_EQ(toast_text(), "地址格式应为 192.168.1.8:8787");
    EXPECT_TRUE(client->urls.empty());
    // The blanks around the address are trimmed, and the port is taken as typed: 8790, not the
    // 8787 of the hint.
    join->address_input()->setText("  192.168.1.8:8790 ");
    press(join->findChild<Pressable*>("JoinAddress"));
    EXPECT_EQ(toast_text(), "正在连接房间…");
    EXPECT_NE(joined_url().find("192.168.1.8:8790"), std::string::npos);
    // Starting to connect doesn't close the panel; only a reported success does, as the next step
    // shows.
    EXPECT_EQ(screen->open_panels().size(), 1);

    // Joined at once: every panel closes.
    JoinPanel::report_join(screen, {{"ok", true}});
    EXPECT_TRUE(screen->open_panels().isEmpty());
}

TEST_F(JoiningPanels, ScannedTextsJoinOrResumeAndTheCameraFollowsTheTab) {
    LobbyScreen* screen = open({400, 800});
    JoinPanel* join = open_join(0);
    EXPECT_TRUE(feed->active);
    EXPECT_TRUE(join->scanner()->active());
    save("panel_join_scan");

    // Emitting the signal stands in for a decoded camera frame, so no picture is needed here.
    emit join->scanner()->detected("hello");
    settle();
    EXPECT_EQ(toast_text(), "这不是酷噜派对的房间二维码");
    EXPECT_TRUE(client->urls.empty());
    // A foreign code leaves the scanner running, so the user can point it at another one.
    EXPECT_TRUE(join->scanner()->active());

    press(join->tabs()->item(1));
    EXPECT_FALSE(feed->active);
    EXPECT_FALSE(join->scanner()->active());
    press(join->tabs()->item(0));
    EXPECT_TRUE(feed->active);

    // A link's room value is shown only when it is a room code.
    emit join->scanner()->detected("jorvizet://join?room=8K4I&host=192.168.1.8:8787");
    settle();
    EXPECT_EQ(join->status()->text(), "已识别房间 192.168.1.8:8787，正在连接…");
    emit join->scanner()->detected("jorvizet://join?room=8K42&host=192.168.1.8:8787");
    settle();
    EXPECT_EQ(join->status()->text(), "已识别房间 8K42，正在连接…");
    // A bare address without the link around it is accepted too. The status showed 8K42 just
    // before, so the text checked below must come from this scan.
    emit join->scanner()->detected("192.168.1.8:8787");
    settle();
    EXPECT_EQ(join->status()->text(), "已识别房间 192.168.1.8:8787，正在连接…");
    EXPECT_EQ(toast_text(), "正在连接房间…");
    EXPECT_NE(joined_url().find("192.168.1.8:8787"), std::string::npos);

    screen->close_all_modals();
    settle();
    EXPECT_FALSE(feed->active);
}

TEST_F(JoiningPanels, PhotosAreReadWithOurOwnDecoder) {
    open({400, 800});
    JoinPanel* join = open_join(0);
    // An empty answer is a chooser closed without a pick, which must pass without a toast.
    chooser->answer = {};
    press(join->findChild<Pressable*>("PhotoButton"));
    EXPECT_TRUE(toast_text().empty());

    chooser->answer = {picture_file("")};
    press(join->findChild<Pressable*>("PhotoButton"));
    EXPECT_EQ(toast_text(), "图片中没有识别到二维码");

    // A code read from a picture file takes the same path as a scanned one, down to the status
    // line and the address joined.
    chooser->answer = {picture_file("jorvizet://join?room=K7QX&host=192.168.1.8:8787")};
    press(join->findChild<Pressable*>("PhotoButton"));
    EXPECT_EQ(join->status()->text(), "已识别房间 K7QX，正在连接…");
    EXPECT_NE(joined_url().find("192.168.1.8:8787"), std::string::npos);
}

TEST_F(JoiningPanels, NearbyHintsAfterAWhileThenListsReportedRooms) {
    open({400, 800});
    auto* nearby = static_cast<NearbyPanel*>(open_panel("nearby"));
    EXPECT_EQ(nearby->status()->text(), "正在搜索同一 Wi-Fi / 热点下的房间…");
    // This is a real wait, with 150 ms of slack over the panel's own delay for a slow machine.
    QTest::qWait(NearbyPanel::HINT_DELAY_MS + 150);
    EXPECT_EQ(nearby->status()->text(), "暂未发现附近房间，可以手动输入地址或房间码加入");

    // Emitting the signal replaces a search of the network. Humans 2 and capacity 8 become the "2
    // / 8" on the card.
    emit real->discovery().rooms_changed(json::array({{{"roomId", "K7QX"},
                                                       {"roomName", "Weekend 派对"},  // i18n-skip: a room name is data
                                                       {"humans", 2},
                                                       {"capacity", 8},
                                                       {"game", "mahjong"},
                                                       {"address", "192.168.1.8:8787"}}}));
    settle();
    EXPECT_EQ(nearby->status()->text(), "发现 1 个房间");
    const QList<Pressable*> cards = nearby->findChildren<Pressable*>("RoomCard");
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards[0]->findChild<Caption*>("RoomDetail")->text(), "ID: K7QX · 2 / 8 真人");
    EXPECT_TRUE(texts_in(cards[0]).contains("Weekend 派对"));  // i18n-skip: a room name is data
    save("panel_nearby");
    press(cards[0]);
    EXPECT_EQ(toast_text(), "正在连接房间…");
    EXPECT_NE(joined_url().find("192.168.1.8:8787"), std::string::npos);
}

TEST_F(JoiningPanels, NearbyManualEntryOpensTheAddressTab) {
    LobbyScreen* screen = open({400, 800});
    JZModal* nearby = open_panel("nearby");
    press(nearby->findChild<Pressable*>("ManualJoin"));
    settle();
    ASSERT_EQ(screen->open_panels().size(), 2);
    // Panels are listed from the oldest to the newest, so last() is the join panel lying over the
    // nearby one.
    auto* join = qobject_cast<JoinPanel*>(screen->open_panels().last());
    ASSERT_NE(join, nullptr);
    EXPECT_EQ(join->tabs()->selected(), 2);
    EXPECT_TRUE(join->address_input()->isVisible());
    // The panel opened straight on tab 2, so the camera must not be on as it would be on tab 0.
    EXPECT_FALSE(feed->active);
}

TEST_F(JoiningPanels, InviteOnTheHostCarriesItsServersAddress) {
    host_room();
    open({400, 800});
    auto* invite = static_cast<InvitePanel*>(open_panel("invite"));
    // The expected code and port are read from the running room, not written as constants, so the
    // link is compared with what the host really uses.
    const std::string code = read_string(real->snapshot(), "roomId");
    const std::string address = real->local_address() + ":" + std::to_string(real->host_port());
    EXPECT_EQ(invite->link(), "jorvizet://join?room=" + code + "&host=" + address);
    QImage picture = invite->findChild<QrView*>("InviteQr")->grab().toImage();
    // Adds 40 of white on every side (hence + 80), so the decoder gets a light border around the
    // grabbed code.
    QImage padded(picture.width() + 80, picture.height() + 80, QImage::Format_RGB32);
    padded.fill(Qt::white);
    // The unnamed painter ends with this statement, which leaves `padded` free to be read on the
    // next line.
    QPainter(&padded).drawImage(40, 40, picture);
    EXPECT_EQ(QrQtImage::decode(padded), invite->link());
    EXPECT_EQ(invite->findChild<Caption*>("InviteCode")->text(), InvitePanel::spaced(QString::fromStdString(code)));
    EXPECT_EQ(InvitePanel::spaced("8K42"), "8 K 4 2");
    EXPECT_EQ(invite->findChild<Caption*>("InviteAddress")->text().toStdString(), "地址 " + address);
    save("panel_invite");

    press(invite->findChild<Pressable*>("CopyCode"));
    // The caption shows the code spaced out, but the clipboard gets it without spaces, ready to
    // paste into the code field.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), code);
    EXPECT_EQ(toast_text(), "房间码已复制");
    press(invite->findChild<Pressable*>("CopyAddress"));
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), address);
    EXPECT_EQ(toast_text(), "地址已复制");
}

TEST_F(JoiningPanels, InviteOnAGuestCarriesTheAddressItJoined) {
    guest_room();
    open({1280, 720});
    auto* invite = static_cast<InvitePanel*>(open_panel("invite"));
    // The code and the address are those of the room that guest_room() joined; a guest's own
    // address would lead nobody to the host.
    EXPECT_EQ(invite->link(), "jorvizet://join?room=K7QX&host=192.168.1.8:8787");
}

TEST_F(JoiningPanels, ProfileRefusesABlankNicknameAndSavesAnUploadedPhoto) {
    LobbyScreen* screen = open({400, 800});
    auto* profile = static_cast<ProfilePanel*>(open_panel("profile"));
    const QString before = profile->working_avatar();
    press(profile->findChild<Pressable*>("PreviewCamera"));
    EXPECT_EQ(profile->tabs()->selected(), 1);
    EXPECT_TRUE(profile->upload_page()->isVisible());

    // An unreadable picture keeps the choice.
    QFile broken(folders.filePath("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    chooser->answer = {broken.fileName()};
    press(profile->findChild<Pressable*>("UploadCard"));
    EXPECT_EQ(toast_text(), "无法读取这张图片");
    EXPECT_EQ(profile->working_avatar(), before);
    EXPECT_TRUE(profile->working_upload().isEmpty());

    // Called only for a fresh file name: the blank picture is overwritten below by a red one of
    // 400 by 300, chosen because it isn't square.
    chooser->answer = {picture_file("")};
    QImage wide(400, 300, QImage::Format_RGB32);
    wide.fill(Qt::red);
    wide.save(chooser->answer.first());
    press(profile->findChild<Pressable*>("UploadCard"));
    EXPECT_FALSE(profile->working_upload().isEmpty());

    // Blanks alone count as no nickname. The refusal keeps the panel open and the upload in hand,
    // and the second save below relies on that.
    profile->nickname_input()->setText("   ");
    press(profile->findChild<Pressable*>("Save"));
    EXPECT_EQ(toast_text(), "请输入昵称");
    EXPECT_EQ(screen->open_panels().size(), 1);

    profile->nickname_input()->setText("Mia");
    save("panel_profile");
    press(profile->findChild<Pressable*>("Save"));
    EXPECT_EQ(toast_text(), "资料已更新");
    EXPECT_TRUE(screen->open_panels().isEmpty());
    EXPECT_EQ(real->profile().nickname, "Mia");
    // The avatar is held as base64 text. The 400 by 300 picture must come out as a square of 192.
    const QImage stored = QImage::fromData(QByteArray::fromBase64(QByteArray::fromStdString(real->profile().avatar_data)), "JPEG");
    EXPECT_EQ(stored.size(), QSize(192, 192));
}

TEST_F(JoiningPanels, ProfilePresetTapDiscardsTheUpload) {
    open({400, 800});
    auto* profile = static_cast<ProfilePanel*>(open_panel("profile"));
    QImage square(50, 50, QImage::Format_RGB32);
    square.fill(Qt::blue);
    profile->take_photo(square, {});
    ASSERT_FALSE(profile->working_upload().isEmpty());
    // While an upload is in hand no preset may look chosen. Another button whose name starts with
    // C does no harm, since a property that was never set reads as false.
    for (Pressable* preset : profile->findChildren<Pressable*>())
        if (preset->objectName().startsWith('C')) EXPECT_FALSE(preset->property("selected").toBool());
    press(profile->findChild<Pressable*>("C07"));
    EXPECT_EQ(profile->working_avatar(), "C07");
    EXPECT_TRUE(profile->working_upload().isEmpty());
    EXPECT_TRUE(profile->findChild<Pressable*>("C07")->property("selected").toBool());
    save("panel_profile_presets");
    // A cancelled photo is dropped silently, unlike the unreadable file in the test before.
    profile->take_photo({}, "cancelled");
    EXPECT_TRUE(toast_text().empty());
}

TEST_F(JoiningPanels, SettingsSwitchesSaveAndEnglishRetranslatesAtOnce) {
    open({400, 800});
    ModalArgs args;
    // An unknown kind falls back to the settings sheet.
    args.kind = "whatever";
    auto* info = static_cast<InfoPanel*>(open_panel("info", args));
    EXPECT_EQ(info->kind(), "settings");
    EXPECT_EQ(info->findChild<Caption*>("MatchCount")->text(), "0 场");
    EXPECT_EQ(info->language_selector()->itemText(0), "跟随系统");
    save("panel_settings_info");

    for (const char* name : {"音乐", "音效", "震动"}) {
        // The switches are found by their Chinese source text, which serves as the object name.
        Toggle* toggle = info->findChild<Toggle*>(name);
        ASSERT_NE(toggle, nullptr) << name;
        press(toggle);
    }
    EXPECT_FALSE(real->profile().music);
    EXPECT_FALSE(real->profile().sound);
    EXPECT_FALSE(real->profile().vibration);
    // No save button was pressed: each switch writes the profile by itself. The default of true
    // below makes a missing key fail the check.
    const json saved = saved_profile();
    EXPECT_EQ(saved.value("music", true), false);
    EXPECT_EQ(saved.value("vibration", true), false);

    QComboBox* selector = info->language_selector();
    selector->setCurrentIndex(1);
    // QComboBox sends activated() only for a user's choice, not for setCurrentIndex(), so the test
    // emits it by hand.
    emit selector->activated(1);
    settle();
    EXPECT_EQ(I18n::locale(), "en");
    EXPECT_EQ(real->profile().language, "en");
    EXPECT_EQ(saved_profile().value("language", ""), "en");
    EXPECT_EQ(selector->itemText(0).toStdString(), I18n::text("跟随系统"));
    // The check above would also hold if the lookup merely returned the Chinese key; this one
    // proves that the text changed.
    EXPECT_NE(selector->itemText(0), "跟随系统");
    EXPECT_EQ(info->findChild<Caption*>("MatchCount")->text().toStdString(), I18n::format("%d 场", {0}));
    EXPECT_TRUE(texts_in(info).contains(QString::fromStdString(I18n::text("音乐"))));
    save("panel_settings_info_en");
}

TEST_F(JoiningPanels, HelpAndSoundSheets) {
    LobbyScreen* screen = open({400, 800});
    ModalArgs help;
    help.kind = "help";
    JZModal* panel = open_panel("info", help);
    EXPECT_EQ(panel->findChildren<QWidget*>("HelpStep").size(), 4);
    const QStringList texts = texts_in(panel);
    EXPECT_TRUE(texts.contains("1. 创建房间"));
    EXPECT_TRUE(texts.contains("4. 开始麻将"));
    EXPECT_TRUE(texts.contains("麻将固定 4 个席位，1–4 位真人，不足由 AI 补位；结算后可返回原房间。"));
    save("panel_help");
    screen->close_all_modals();
    settle();

    ModalArgs sound;
    sound.kind = "sound";
    // The help panel was closed above, so the pointer is set anew and the old one must not be used
    // again.
    panel = open_panel("info", sound);
    EXPECT_NE(panel->findChild<Toggle*>("音乐"), nullptr);
    // The sound sheet shares the music switch and the language list with the settings but leaves
    // out vibration.
    EXPECT_EQ(panel->findChild<Toggle*>("震动"), nullptr);
    EXPECT_NE(panel->findChild<QComboBox*>("LanguageSelector"), nullptr);
    click_at({200, 700});  // the dimmed part below the sheet
    EXPECT_TRUE(screen->open_panels().isEmpty());
}

}  // namespace
}  // namespace jz::test
