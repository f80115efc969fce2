// The home and create-room pages over a fake app controller: where each home control leads, the
// landscape layout's bounds, the pictures' fallbacks, and the create form's values through
// creating, a failure and a change of language.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "PackagedFiles.h"
#include "GameManifest.h"
#include "LobbyToast.h"

#include "LobbyFixture.h"
#include "LobbyLayer.h"
#include "PictureChecks.h"
#include "UiKit.h"
#include "CreateRoomPage.h"
#include "HomePage.h"
#include "HomeSign.h"
#include "JZModal.h"
#include "ModalScripts.h"

namespace jz::test {
namespace {

using json = nlohmann::json;

class HomePagesTest : public LobbyFixture {
protected:
    template <typename T = QWidget>
    T* visible(const QString& name) const {
        for (T* widget : lobby()->findChildren<T*>(name))
            if (widget->isVisible()) return widget;
        return nullptr;
    }
    void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        click_at(widget->mapTo(screens.get(), widget->rect().center()));
    }
    static Pressable* button_with(QWidget* widget, const QString& text) {
        for (Pressable* button : widget->findChildren<Pressable*>())
            for (Caption* caption : button->findChildren<Caption*>())
                if (caption->text() == text) return button;
        return nullptr;
    }
    CreateRoomPage* open_create() {
        open({400, 760});
        click(visible<Pressable>("Create"));
        EXPECT_EQ(lobby()->page_name(), "create");
        return qobject_cast<CreateRoomPage*>(lobby()->page());
    }
};

TEST_F(HomePagesTest, HomeControlsLeadToCreateJoiningAndTheInfoPanels) {
    open({400, 760});
    ASSERT_EQ(lobby()->page_name(), "home");
    ASSERT_NE(qobject_cast<HomePage*>(lobby()->page()), nullptr);
    save("home_portrait");
    // Each control opens the panel of its name (when one is registered), with its kind.
    struct Case {
        const char* text;
        const char* panel;
        const char* kind;
    };
    for (const Case& c : {Case{"附近房间", "nearby", ""}, Case{"扫码加入", "join", ""}, Case{"个人资料", "profile", ""},
                          Case{"设置", "info", "settings"}, Case{"帮助", "info", "help"}}) {
        SCOPED_TRACE(c.text);
        Pressable* button = button_with(lobby(), c.text);
        ASSERT_NE(button, nullptr);
        if (!ModalScripts::by_name(c.panel)) continue;  // that panel is built elsewhere
        click(button);
        ASSERT_FALSE(lobby()->open_panels().isEmpty());
        EXPECT_EQ(lobby()->open_panels().last()->args.kind, c.kind);
        lobby()->close_all_modals();
        settle();
    }
    click(visible<Pressable>("Create"));
    EXPECT_EQ(lobby()->page_name(), "create");
    click(visible<Pressable>("Back"));
    EXPECT_EQ(lobby()->page_name(), "home");
}

TEST_F(HomePagesTest, WideLandscapeCentresTheContentAndCapsTheColumn) {
    open({2400, 800});
    ASSERT_EQ(lobby()->page_name(), "home");
    QWidget* create = visible("Create");
    QWidget* art = visible("ArtPanel");
    ASSERT_TRUE(create && art);
    // Content at most 1280 wide, centred; the column at most 480 wide, flush right.
    const qreal left = art->x();
    const qreal right = create->x() + create->width();
    EXPECT_NEAR(right - left, HomePage::MAX_CONTENT, 2);
    EXPECT_NEAR(left, 2400 - right, 2);
    EXPECT_EQ(create->width(), 480);
    save("home_landscape");

    open({1000, 600});
    ASSERT_NE(visible("ArtPanel"), nullptr);
    EXPECT_EQ(visible("Create")->width(), int(0.43 * (1000 - 2 * 24)));
}

TEST_F(HomePagesTest, WithoutPicturesTheFallbackBackgroundAndTheDrawnSignAppear) {
    // A data folder with the design picture only: no clean background, no hero, no logo.
    QTemporaryDir data;
    ASSERT_TRUE(QDir(data.path()).mkpath("assets/backgrounds"));
    const QString design = QString::fromLatin1(HomePage::BG_FALLBACK);
    ASSERT_TRUE(QFile::copy(QString::fromStdString(packaged_root()) + '/' + design, data.filePath(design)));
    const QByteArray old = qgetenv("JZ_DATA_DIR");
    qputenv("JZ_DATA_DIR", data.path().toUtf8());
    open({400, 760});
    auto* page = qobject_cast<HomePage*>(lobby()->page());
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->has_clean);
    EXPECT_FALSE(lobby()->background()->picture().isNull());
    EXPECT_EQ(visible("Hero"), nullptr);
    // The sign covers the painted board of the design picture.
    HomeSign* sign = visible<HomeSign>("HomeLogo");
    ASSERT_NE(sign, nullptr);
    EXPECT_NEAR(sign->x(), page->uv(0.06, 0.118).x(), 1);
    EXPECT_NEAR(sign->y() + sign->height(), page->uv(0.94, 0.3).y(), 1);
    save("home_without_pictures");
    if (old.isEmpty()) qunsetenv("JZ_DATA_DIR");
    else qputenv("JZ_DATA_DIR", old);
}

TEST_F(HomePagesTest, CreateFormDefaultsAndItsValuesReachTheController) {
    CreateRoomPage* page = open_create();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->room_name->text(), "Mia的房间");
    EXPECT_EQ(page->capacity, 8);
    EXPECT_EQ(page->game, "mahjong");
    EXPECT_TRUE(page->visible_nearby);
    save("create_room");

    // The stepper stops at 20 and at 1.
    Stepper* stepper = visible<Stepper>("Capacity");
    ASSERT_NE(stepper, nullptr);
    for (int i = 0; i < 15; ++i) click(stepper->plus_button());
    EXPECT_EQ(page->capacity, 20);
    for (int i = 0; i < 25; ++i) click(stepper->minus_button());
    EXPECT_EQ(page->capacity, 1);
    click(stepper->plus_button());
    click(stepper->plus_button());

    // The picked game redraws the row at once and is the one created with.
    page->game = "monopoly";
    page->_fill_game();
    settle();
    EXPECT_EQ(visible<Caption>("GameName")->text().toStdString(), GameManifest::get_game("monopoly").name);
    click(visible<Toggle>("Visible"));
    EXPECT_FALSE(page->visible_nearby);

    // A blank name creates the room named after the nickname.
    page->room_name->setText("   ");
    app.room_snapshot = {{"roomId", "ABCD"}, {"roomName", "Mia的房间"}, {"members", json::array()}};
    click(visible<Pressable>("Create"));
    EXPECT_TRUE(app.called("create:Mia的房间:3:hidden:monopoly"));
    EXPECT_EQ(lobby()->page_name(), "room");
}

TEST_F(HomePagesTest, AFailedCreationStaysOnTheForm) {
    CreateRoomPage* page = open_create();
    app.create_result = json::object();
    page->room_name->setText("  Friday  ");
    click(visible<Pressable>("Create"));
    emit app.notice("无法启动房主服务（端口被占用？）");
    settle();
    EXPECT_TRUE(app.called("create:Friday:8:visible:mahjong"));
    EXPECT_EQ(lobby()->page_name(), "create");
    EXPECT_EQ(lobby()->page(), page);
    EXPECT_EQ(page->room_name->text(), "  Friday  ");
    ASSERT_NE(lobby()->current_toast(), nullptr);
    EXPECT_EQ(lobby()->current_toast()->caption()->text(), "无法启动房主服务（端口被占用？）");
}

TEST_F(HomePagesTest, ALanguageSwitchKeepsWhatWasTypedAndPicked) {
    CreateRoomPage* page = open_create();
    page->room_name->setText("Game night");
    page->capacity = 12;
    page->game = "aeroplane";
    page->_fill_game();
    I18n::set_locale("en");
    settle();
    EXPECT_EQ(lobby()->page(), page);
    EXPECT_EQ(page->room_name->text(), "Game night");
    EXPECT_EQ(page->capacity, 12);
    EXPECT_EQ(visible<Caption>("GameName")->text().toStdString(), GameManifest::get_game("aeroplane").name);
    EXPECT_EQ(button_with(lobby(), "Create room"), visible<Pressable>("Create"));
    save("create_room_en");
}

// The home page's pictures on the usual screens. Portrait: the clean background drawn as cover-fitted,
// the hero over it where the design picture has its figures, standing on the painted stage.
// Landscape: the art panel shows the design picture's band with the figures in it.
TEST_F(HomePagesTest, HomePicturesLieWhereTheyArePainted) {
    const QImage clean = UiKit::tex(HomePage::BG_CLEAN).toImage();
    const QImage design = UiKit::tex(HomePage::BG_FALLBACK).toImage();
    const QImage hero = UiKit::tex(HomePage::HERO).toImage();
    ASSERT_FALSE(clean.isNull() || design.isNull() || hero.isNull());
    const QColor stage("#fff3cf");
    // The feet of the three figures: the lowest opaque pixel under each one's middle.
    QList<QPointF> feet;
    for (const double u : {0.23, 0.5, 0.77}) {
        const int x = int(u * hero.width());
        const int y = lowest_opaque(hero, x);
        ASSERT_GT(y, hero.height() / 2);
        feet << QPointF(x + 0.5, y + 2) / hero.width();
    }
    for (const QSize size : {QSize(360, 640), QSize(390, 844), QSize(430, 932), QSize(768, 1024), QSize(844, 390),
                             QSize(1280, 720), QSize(1920, 1080)}) {
        const QString name = QStringLiteral("home_%1x%2").arg(size.width()).arg(size.height());
        SCOPED_TRACE(name.toStdString());
        open(size);
        auto* page = qobject_cast<HomePage*>(lobby()->page());
        ASSERT_NE(page, nullptr);
        const QImage shot = save(name);
        if (lobby()->is_landscape()) {
            QWidget* art = visible("ArtPanel");
            ASSERT_NE(art, nullptr);
            // The band from 30 % to 74 % of the picture's height, covering the panel, centred.
            const QSizeF band(design.width(), 0.44 * design.height());
            const QRectF cover = UiKit::cover_rect(band, art->size());
            const qreal scale = cover.width() / band.width();
            const QRectF drawn(art->pos() + cover.topLeft() - QPointF(0, 0.3 * design.height() * scale),
                               QSizeF(design.size()) * scale);
            EXPECT_TRUE(shows_picture(shot, art->geometry().adjusted(28, 28, -28, -28), design, drawn));
            // The figures stand inside the panel.
            const QRectF hero_in_design(0.05 * design.width(), 0.3 * design.height(), 0.9 * design.width(),
                                        0.9 * design.width());
            for (const QPointF foot : feet) {
                const QPointF at = drawn.topLeft() + (hero_in_design.topLeft() + foot * hero_in_design.width()) * scale;
                EXPECT_TRUE(QRectF(art->geometry()).contains(at)) << at.x() << ", " << at.y();
            }
            continue;
        }
        ASSERT_TRUE(page->has_clean);
        const QRectF bg = page->bg_rect;
        EXPECT_EQ(bg, UiKit::cover_rect(clean.size(), QSizeF(size)));
        QWidget* figure = visible("Hero");
        QWidget* logo = visible("HomeLogo");
        QWidget* create = visible("Create");
        ASSERT_TRUE(figure && logo && create);
        EXPECT_EQ(figure->pos(), page->uv(0.05, 0.3).toPoint());
        EXPECT_EQ(figure->width(), int(0.9 * bg.width()));
        // Above the logo the clean picture shows; between the logo and the actions' shade the hero
        // over it, which is what the design picture paints there.
        EXPECT_TRUE(shows_picture(shot, QRect(0, 0, size.width(), logo->y()), clean, bg));
        const int below_logo = logo->geometry().bottom() + 1;
        EXPECT_TRUE(shows_picture(shot, QRect(0, below_logo, size.width(), create->y() - 80 - below_logo), design, bg));
        for (const QPointF foot : feet) {
            const QPointF at = QPointF(figure->pos()) + foot * figure->width();
            const std::optional<QRgb> under = pixel_under(clean, bg, at);
            ASSERT_TRUE(under);
            EXPECT_LT(colour_distance(QColor::fromRgb(*under), stage), 90) << "off the stage at " << at.x() << ", " << at.y();
        }
    }
}

// The create page's card shows the lobby picture at the card's width, moved up by 17 % of its height.
TEST_F(HomePagesTest, CreateCardShowsTheLobbyPicture) {
    const QImage picture = UiKit::tex(CreateRoomPage::PICTURE).toImage();
    ASSERT_FALSE(picture.isNull());
    for (const QSize size : {QSize(360, 640), QSize(390, 844), QSize(430, 932), QSize(768, 1024), QSize(1280, 720)}) {
        const QString name = QStringLiteral("create_%1x%2").arg(size.width()).arg(size.height());
        SCOPED_TRACE(name.toStdString());
        open(size);
        click(visible<Pressable>("Create"));
        ASSERT_EQ(lobby()->page_name(), "create");
        const QImage shot = save(name);
        QWidget* card = visible("PictureCard");
        ASSERT_NE(card, nullptr);
        // The form rises over the picture where the window is too short for both.
        auto* form = qobject_cast<Panel*>(visible("Form"));
        ASSERT_NE(form, nullptr);
        const qreal form_top = form->y() + form->style().room().top();
        const qreal hero = std::min(std::clamp(size.height() * 0.22, 140.0, 220.0), form_top - lobby()->safe().top - 58);
        EXPECT_GE(hero, 0);
        EXPECT_EQ(card->geometry(), QRect(12, lobby()->safe().top + 58, size.width() - 24, qRound(hero + 30)));
        if (hero < 60) continue;  // a strip too thin to compare (the smallest phone)
        const qreal scaled_h = card->width() * qreal(picture.height()) / picture.width();
        const QRectF drawn(card->x(), card->y() - 0.17 * scaled_h, card->width(), scaled_h);
        // Inside the rounded corners, above the form card's overlap.
        EXPECT_TRUE(shows_picture(shot, card->geometry().adjusted(22, 22, -22, -30), picture, drawn));
    }
}

}  // namespace
}  // namespace jz::test
