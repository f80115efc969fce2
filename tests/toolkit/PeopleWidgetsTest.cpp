// Avatars, stickers, chat rows and speech bubbles, offscreen; grabs of each land beside the test
// as PNG files for checking the look by eye.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSequentialAnimationGroup>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <cstdlib>
#include <memory>

#include "I18nService.h"
#include "AvatarView.h"
#include "ChatRow.h"
#include "SpeechBubble.h"
#include "StickerView.h"
#include "UiKit.h"

namespace {

using namespace jz;
using json = nlohmann::json;

// The image is written to memory in the given format and returned as base64 text, the form in
// which texture_for takes uploaded pictures.
QString encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return QString::fromLatin1(bytes.toBase64());
}

// A single flat colour lets a test compare one pixel with the colour it asked for. PNG keeps that
// colour exactly; JPEG is lossy, so the tests that ask for it look only at sizes and cache keys.
QString picture_data(QSize size, QColor color, const char* format = "PNG") {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return encoded(image, format);
}

// The name is relative, so the file lands in the working directory. No expectation depends on the
// grab.
void save_grab(QWidget* widget, const QString& name) { widget->grab().save(name + ".png"); }

// The widget drawn on a transparent image, without any window background.
QImage rendered(QWidget* widget) {
    // A new QImage holds undefined pixels, so it is cleared before drawing. Premultiplied pixels
    // store each colour already multiplied by its alpha, which the dimming bounds in the avatar
    // test count on.
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The default render flags include DrawWindowBackground, which could fill the corners and
    // spoil the check that they stay transparent. Passing DrawChildren alone leaves it out.
    widget->render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

// Packaged pictures come from an empty data folder while it lives.
class NoPackagedPictures {
public:
    // The old value is copied into old_ before the variable changes, because the pointer from
    // getenv may not survive qputenv. had_ tells a variable that was unset from one that was set
    // but empty.
    NoPackagedPictures() {
        const char* old = std::getenv("JZ_DATA_DIR");
        had_ = old != nullptr;
        if (had_) old_ = old;
        qputenv("JZ_DATA_DIR", dir_.path().toUtf8());
    }
    // The variable is restored in the destructor body, before dir_ is destroyed and removes its
    // folder, so it never names a deleted folder.
    ~NoPackagedPictures() {
        if (had_) qputenv("JZ_DATA_DIR", old_);
        else qunsetenv("JZ_DATA_DIR");
    }

private:
    // Declared before the constructor body uses it: the folder must exist by the time JZ_DATA_DIR
    // is pointed at it.
    QTemporaryDir dir_;
    bool had_ = false;
    QByteArray old_;
};

TEST(AvatarView, PresetIdsAreExactlyC01ToC24AndEverythingElseShowsC01) {
    const QStringList& ids = AvatarView::preset_ids();
    ASSERT_EQ(ids.size(), 24);
    EXPECT_EQ(ids.first(), "C01");
    EXPECT_EQ(ids[9], "C10");
    EXPECT_EQ(ids.last(), "C24");
    // Equal cache keys mean that two pixmaps share the same data, not merely that they look alike.
    // The avatar tests use this to tell the fallback and cache hits from fresh pictures.
    const QPixmap c01 = AvatarView::texture_for("C01");
    ASSERT_FALSE(c01.isNull());
    EXPECT_NE(AvatarView::texture_for("C07").cacheKey(), c01.cacheKey());
    // An id has to match exactly: a number out of range, a lower-case letter, a missing zero, a
    // trailing space, an empty text and a path all fall back to C01.
    for (const char* other : {"C25", "c01", "C1", "C00", "", "../C02", "C01 "})
        EXPECT_EQ(AvatarView::texture_for(other).cacheKey(), c01.cacheKey()) << other;
    // The tint is a fixed pick from the six by the id.
    EXPECT_EQ(AvatarView::tint_for("C05"), AvatarView::tint_for("C05"));
    for (const QString& id : ids)
        EXPECT_NE(std::find(AvatarView::TINTS.begin(), AvatarView::TINTS.end(), AvatarView::tint_for(id)),
                  AvatarView::TINTS.end());
}

TEST(AvatarView, UploadedPicturesAreDecodedOnceSharedAndBadDataIsTriedAgain) {
    const QPixmap c01 = AvatarView::texture_for("C01");
    // The cache is shared by the whole process and may already hold pictures from other tests, so
    // the counts are compared with this starting value instead of zero.
    const int before = AvatarView::cached_pictures();
    for (const QString& bad : {QStringLiteral("not base64 !!"), QStringLiteral("aGVsbG8gd29ybGQ="), QStringLiteral("=")}) {
        // Bad data falls back to C01 and not to the preset C09 that was passed with it. The
        // unchanged count shows that the failure is not stored, so the same text would be decoded
        // again next time.
        EXPECT_EQ(AvatarView::texture_for("C09", bad).cacheKey(), c01.cacheKey());
        EXPECT_EQ(AvatarView::cached_pictures(), before);
    }
    const QString jpeg = picture_data({32, 32}, QColor(200, 40, 40), "JPEG");
    const QPixmap first = AvatarView::texture_for("C09", jpeg);
    EXPECT_EQ(first.size(), QSize(32, 32));
    EXPECT_EQ(AvatarView::cached_pictures(), before + 1);
    // The same data with another preset id gives the same pixmap and no new entry, so the lookup
    // goes by the picture data and not by the id.
    EXPECT_EQ(AvatarView::texture_for("C02", jpeg).cacheKey(), first.cacheKey());
    EXPECT_EQ(AvatarView::cached_pictures(), before + 1);
    const QPixmap png = AvatarView::texture_for("C09", picture_data({16, 8}, Qt::blue));
    EXPECT_EQ(png.size(), QSize(16, 8));
}

TEST(AvatarView, OversizedUploadsAreShrunkOrRefusedAndTheCacheIsBounded) {
    const QPixmap c01 = AvatarView::texture_for("C01");
    // Far above the profile's 192 px: decoded straight down to the bound.
    const QPixmap big = AvatarView::texture_for("C03", picture_data({1200, 600}, Qt::green, "JPEG"));
    // The longer side is brought down to DECODED_SIDE and the 2:1 shape is kept: 1200 x 600 ends
    // up with a height of half the bound.
    EXPECT_EQ(big.size(), QSize(AvatarView::DECODED_SIDE, AvatarView::DECODED_SIDE / 2));
    // A side beyond the limit is refused before decoding; so is a text beyond the room's limit.
    EXPECT_EQ(AvatarView::texture_for("C03", picture_data({AvatarView::MAX_SOURCE_SIDE + 1, 2}, Qt::red)).cacheKey(),
              c01.cacheKey());
    EXPECT_EQ(AvatarView::texture_for("C03", QString(200000, 'A')).cacheKey(), c01.cacheKey());
    // The colour changes with i, and the encoded text with it, so the loop offers ten more
    // distinct pictures than the cache may hold. The cache stays full afterwards, while the count
    // check in the test above needs room for one more entry and so relies on running first.
    for (int i = 0; i < AvatarView::CACHE_LIMIT + 10; ++i)
        AvatarView::texture_for("C03", picture_data({4, 4}, QColor::fromRgb(i, 255 - i, 7)));
    EXPECT_EQ(AvatarView::cached_pictures(), AvatarView::CACHE_LIMIT);
}

TEST(AvatarView, DrawsRingTintAndCircleClippedPicture) {
    std::unique_ptr<AvatarView> avatar(AvatarView::make("C04", 96, UiKit::YELLOW, {}, 4));
    EXPECT_EQ(avatar->size(), QSize(96, 96));
    EXPECT_TRUE(avatar->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(avatar->tint, AvatarView::tint_for("C04"));
    // The ring is 4 wide on each side, so the picture gets 96 - 2 * 4 = 88 each way, starting at
    // 4.
    EXPECT_EQ(avatar->picture_area(), QRectF(4, 4, 88, 88));
    const QImage shot = rendered(avatar.get());
    save_grab(avatar.get(), "avatar_c04");
    // The ring at the top edge, nothing in the corners beyond the circle.
    EXPECT_EQ(QColor(shot.pixel(48, 1)).rgb(), UiKit::YELLOW.rgb());
    // The point (2, 2) lies about 65 px from the centre at (48, 48), well beyond the circle's
    // radius of 48.
    EXPECT_EQ(qAlpha(shot.pixel(2, 2)), 0);

    // Offline: every colour dimmed.
    std::unique_ptr<AvatarView> dim(AvatarView::make("C04", 96, UiKit::YELLOW, {}, 4));
    dim->set_modulate(QColor::fromRgbF(0.65f, 0.65f, 0.7f, 0.85f));
    const QImage dimmed = rendered(dim.get());
    EXPECT_LT(qRed(dimmed.pixel(48, 1)), qRed(shot.pixel(48, 1)));
    for (const QPoint at : {QPoint(48, 48), QPoint(48, 30), QPoint(30, 60)}) {
        // Red is stored times alpha, so it falls to about 0.65 * 0.85 = 0.55 of the full picture,
        // below the 0.6 allowed. The extra 1 absorbs rounding.
        EXPECT_LE(qRed(dimmed.pixel(at)), qRed(shot.pixel(at)) * 0.6 + 1);
        EXPECT_LE(qAlpha(dimmed.pixel(at)), qAlpha(shot.pixel(at)) * 0.85 + 1);
    }

    // An uploaded picture fills the circle (no zoom): its colour at the centre.
    std::unique_ptr<AvatarView> photo(AvatarView::make("C04", 80, Qt::white, picture_data({64, 64}, QColor(10, 200, 10))));
    const QImage p = rendered(photo.get());
    EXPECT_EQ(QColor(p.pixel(40, 40)).rgb(), QColor(10, 200, 10).rgb());
    // One pixel below the top edge the white ring still shows, so the photo stays inside the ring.
    EXPECT_EQ(QColor(p.pixel(40, 1)).rgb(), QColor(Qt::white).rgb());
}

TEST(StickerView, PicturesAndTheirEmojiWhenMissing) {
    EXPECT_EQ(StickerView::panel_order().size(), 16);
    EXPECT_EQ(StickerView::panel_order()[2], "E09");
    std::unique_ptr<QWidget> shown(StickerView::make("E03", 72));
    EXPECT_EQ(shown->size(), QSize(72, 72));
    auto* picture = qobject_cast<PictureRect*>(shown.get());
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->picture().isNull());

    // From here to the end of the test the data folder is empty. E03 was shown as a picture just
    // above and is now expected as an emoji, so a picture loaded earlier must not hide the missing
    // file.
    NoPackagedPictures missing;
    for (const auto& [id, emoji] : std::vector<std::pair<QString, QString>>{
             {"E03", "🙂"}, {"E13", "🎉"}, {"E16", "🤔"}, {"E99", "🙂"}, {"../avatars/C01", "🙂"}}) {
        // An id that is not a sticker, such as E99 or a path, gets the same 🙂 as E03, and the
        // widget keeps the requested size, so a layout does not shift when a picture is missing.
        std::unique_ptr<QWidget> sticker(StickerView::make(id, 72));
        EXPECT_EQ(sticker->size(), QSize(72, 72));
        auto* label = sticker->findChild<Caption*>();
        ASSERT_NE(label, nullptr) << id.toStdString();
        EXPECT_EQ(label->text(), emoji) << id.toStdString();
        EXPECT_EQ(label->font().pixelSize(), 51);
    }
}

class ChatRows : public ::testing::Test {
protected:
    // The locale is global, so it is set before each test and put back after it; otherwise a test
    // that switches to English would change the texts of the next one. The service member is built
    // before this body runs.
    ChatRows() { I18n::set_locale("zh_CN"); }
    ~ChatRows() override { I18n::set_locale("zh_CN"); }

    static json message(const std::string& sender, const std::string& text, const std::string& kind = "text") {
        return {{"id", 7}, {"sender", sender}, {"kind", kind}, {"text", text}, {"time", 1767225600.0}};
    }
    static QString named(QWidget* row, const char* name) {
        auto* caption = row->findChild<Caption*>(name);
        return caption ? caption->text() : QStringLiteral("<none>");
    }
    I18nService service;
    const json maya{{"id", "m-000000000002"}, {"name", "Maya <b>"}, {"avatar", "C05"}, {"avatarData", ""}};
};

TEST_F(ChatRows, SenderWhoLeftShowsLeftAndTheDefaultAvatarInEveryLanguage) {
    // The null json stands for a sender with no entry among the members. The name and picture then
    // come from the fallback.
    std::unique_ptr<QWidget> row(ChatRow::make(message("m-00000000dead", "hi"), "m-000000000001", json(), 260));
    EXPECT_EQ(named(row.get(), "ChatName"), "已离开");
    auto* avatar = row->findChild<AvatarView*>();
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->picture().cacheKey(), AvatarView::texture_for("C01").cacheKey());
    EXPECT_EQ(avatar->size(), QSize(42, 42));
    // The row made in Chinese must change its text in place when the locale changes. The second
    // row, made after the switch, checks that the same text is also picked at creation.
    I18n::set_locale("en");
    EXPECT_EQ(named(row.get(), "ChatName"), "Left the room");
    std::unique_ptr<QWidget> made_in_english(ChatRow::make(message("m-00000000dead", "hi"), "m-1", json(), 260));
    EXPECT_EQ(named(made_in_english.get(), "ChatName"), "Left the room");
}

TEST_F(ChatRows, OwnTextHasNoAvatarAndItsHeadLineInsideTheBlueBubble) {
    // The row counts as the player's own because the message's sender equals the second argument.
    std::unique_ptr<QWidget> row(
        ChatRow::make(message("m-000000000001", "马上到，等我一下"), "m-000000000001", json::object(), 260));
    EXPECT_EQ(row->findChild<AvatarView*>(), nullptr);
    EXPECT_EQ(named(row.get(), "ChatName"), "你");
    auto* bubble = row->findChild<Panel*>("ChatBubble");
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->style().color, UiKit::BLUE_SOFT);
    // Time and name both sit inside the bubble here, whereas another player's name stands outside
    // it.
    EXPECT_TRUE(bubble->isAncestorOf(row->findChild<Caption*>("ChatTime")));
    EXPECT_TRUE(bubble->isAncestorOf(row->findChild<Caption*>("ChatName")));
    EXPECT_EQ(named(row.get(), "ChatTime"), ChatRow::time_stamp(1767225600.0));
    EXPECT_EQ(ChatRow::time_stamp(1767225600.0).size(), 5);
}

TEST_F(ChatRows, OthersTextShowsAvatarNameUnchangedAndWrapsAtTheCap) {
    // 400 letters without a space offer no place to break a line, so this also checks that a
    // single long word cannot push the text past the cap.
    const std::string long_text(400, 'w');
    std::unique_ptr<QWidget> row(ChatRow::make(message("m-000000000002", "hello there " + long_text), "m-1", maya, 200));
    EXPECT_NE(row->findChild<AvatarView*>(), nullptr);
    EXPECT_EQ(named(row.get(), "ChatName"), "Maya <b>");
    auto* bubble = row->findChild<Panel*>("ChatBubble");
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->style().color, UiKit::WHITE);
    EXPECT_FALSE(bubble->isAncestorOf(row->findChild<Caption*>("ChatName")));
    EXPECT_EQ(row->findChild<Caption*>("ChatText")->width(), 200);
    std::unique_ptr<QWidget> dark(ChatRow::make(message("m-000000000002", "ok"), "m-1", maya, 200, true));
    EXPECT_EQ(dark->findChild<Caption*>("ChatText")->color(), UiKit::WHITE);
    // The cap is only an upper limit: a short text keeps its own narrow width instead of filling
    // all 200 px.
    EXPECT_LT(dark->findChild<Caption*>("ChatText")->width(), 60);
}

// This test has no expectations. It lays out text and sticker rows from another player and from
// the player, plus one from a sender who left, and saves them as one picture. The page's layout
// makes the rows its children, so they are freed with it.
TEST_F(ChatRows, LookByEye) {
    QWidget page;
    UiKit::apply_theme(&page);
    page.setAutoFillBackground(true);
    page.setPalette(QPalette(UiKit::CREAM));
    auto* column = new QVBoxLayout(&page);
    column->addWidget(ChatRow::make(message("m-000000000002", "今晚谁来打麻将？"), "m-1", maya, 240));
    column->addWidget(ChatRow::make(message("m-1", "我来！马上到，等我一下"), "m-1", json::object(), 240));
    column->addWidget(ChatRow::make(message("m-000000000002", "E13", "sticker"), "m-1", maya, 240));
    column->addWidget(ChatRow::make(message("m-1", "E09", "sticker"), "m-1", json::object(), 240));
    column->addWidget(ChatRow::make(message("m-gone", "再见"), "m-1", json(), 240));
    page.resize(380, 520);
    save_grab(&page, "chat_rows");
}

class Bubbles : public ::testing::Test {
protected:
    // The layer has the same origin and size as the screen, so seat positions can be compared
    // directly with bubble positions. The middle seat has its centre at x = 180 + 60 / 2 = 210 and
    // its top at 120; the left seat's centre is at x = 20.
    Bubbles() {
        screen.resize(400, 700);
        layer = new QWidget(&screen);
        layer->resize(screen.size());
        left_seat = new QWidget(&screen);
        left_seat->setGeometry(0, 300, 40, 60);
        middle_seat = new QWidget(&screen);
        middle_seat->setGeometry(180, 120, 60, 80);
        screen.show();
    }
    static json chat(const std::string& sender, const std::string& text, const std::string& kind = "text") {
        return {{"sender", sender}, {"kind", kind}, {"text", text}, {"time", 0}};
    }
    QWidget screen;
    QWidget* layer;
    QWidget* left_seat;
    QWidget* middle_seat;
    BubbleRegistry registry;
};

TEST_F(Bubbles, TextsAreCutAt24CharactersWithoutSplittingAnEmoji) {
    EXPECT_EQ(SpeechBubble::cut_text(QString(30, 'a')), QString(24, 'a') + "…");
    EXPECT_EQ(SpeechBubble::cut_text(QString(24, 'b')), QString(24, 'b'));
    // Each 🎮 takes two QChars, so a cut at 24 QChars would leave half of the first one. Counting
    // whole characters keeps 23 letters and one emoji.
    const QString emoji_at_cut = QString(23, 'c') + "🎮🎮";
    EXPECT_EQ(SpeechBubble::cut_text(emoji_at_cut), QString(23, 'c') + "🎮…");
    // This text is 25 QChars long but only 24 characters, so it is not cut.
    EXPECT_EQ(SpeechBubble::cut_text(QString(23, 'd') + "🎮"), QString(23, 'd') + "🎮");
    std::unique_ptr<SpeechBubble> bubble(SpeechBubble::make(chat("m-1", std::string(30, 'x'))));
    EXPECT_EQ(bubble->text(), QString(24, 'x') + "…");
    EXPECT_TRUE(bubble->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(Bubbles, OneBubblePerSenderOthersStaySideBySide) {
    // QPointer turns null once its bubble is deleted, so the test can check the replaced bubble
    // without touching freed memory.
    QPointer<SpeechBubble> first = SpeechBubble::attach(layer, 12, middle_seat, chat("m-a", "你好"), registry);
    ASSERT_TRUE(first);
    QPointer<SpeechBubble> other = SpeechBubble::attach(layer, 12, left_seat, chat("m-b", "hi"), registry);
    QPointer<SpeechBubble> second = SpeechBubble::attach(layer, 12, middle_seat, chat("m-a", "E13", "sticker"), registry);
    // No event loop has run since the second attach, so the old bubble must be deleted at once and
    // not left for later. The other sender's bubble is untouched.
    EXPECT_TRUE(first.isNull());
    ASSERT_TRUE(second && other);
    EXPECT_EQ(registry.value("m-a"), second);
    EXPECT_EQ(registry.value("m-b"), other);
    EXPECT_TRUE(second->is_sticker());
    // Box bottom 6 above the seat's top, centred over it, tail at the seat's centre.
    const QRectF box = second->box_geometry();
    EXPECT_NEAR(box.bottom(), 120 - 6, 1);
    EXPECT_NEAR(box.center().x(), 210, 1);
    EXPECT_NEAR(second->tail_x(), box.width() / 2, 1);
    // Without a seat to point at, attach makes no bubble and returns null.
    EXPECT_EQ(SpeechBubble::attach(layer, 12, nullptr, chat("m-c", "x"), registry), nullptr);
    save_grab(&screen, "speech_bubbles");
}

TEST_F(Bubbles, BubblesStayInsideTheEdgesBelowTheSafeTopAndPointAtTheSeat) {
    SpeechBubble* edge = SpeechBubble::attach(layer, 12, left_seat, chat("m-a", std::string(30, 'M')), registry);
    ASSERT_NE(edge, nullptr);
    // Centred over x = 20 the box would run off the screen, so it is held 8 px from the edge. The
    // seat's centre is then 20 - 8 = 12 from the box's left side, and the tail stops at 16.
    EXPECT_NEAR(edge->box_geometry().left(), 8, 1);
    EXPECT_NEAR(edge->tail_x(), 16, 0.01);  // the seat's centre (20) is closer to the corner
    auto* right_seat = new QWidget(&screen);
    right_seat->setGeometry(370, 400, 30, 40);
    SpeechBubble* right = SpeechBubble::attach(layer, 12, right_seat, chat("m-b", "long enough text here!"), registry);
    EXPECT_NEAR(right->box_geometry().right(), 400 - 8, 1);
    // The mirrored case: the seat's centre at 385 is only 7 px from the box's right side at 392,
    // so the tail again stops 16 px from the corner.
    EXPECT_NEAR(right->tail_x(), right->box_geometry().width() - 16, 0.01);
    auto* top_seat = new QWidget(&screen);
    top_seat->setGeometry(200, 10, 40, 40);
    SpeechBubble* high = SpeechBubble::attach(layer, 47, top_seat, chat("m-c", "top"), registry);
    // The seat's top is at 10, which leaves no room above it. The box is pushed down to 8 px below
    // the safe top of 47, that is to y = 55.
    EXPECT_NEAR(high->box_geometry().top(), 47 + 8, 1);
}

TEST_F(Bubbles, ABubblePopsStaysAboutFourAndAHalfSecondsAndFreesItself) {
    QPointer<SpeechBubble> bubble = SpeechBubble::attach(layer, 12, middle_seat, chat("m-a", "hi"), registry);
    ASSERT_TRUE(bubble);
    auto* life = bubble->life();
    // The life is a pop of 180 ms, a stay of 4000 ms and a fade of 350 ms, 4530 ms together. The
    // test moves the animation's time by hand, so it does not wait.
    EXPECT_EQ(life->totalDuration(), 180 + 4000 + 350);
    EXPECT_NEAR(bubble->scale(), 0.6, 1e-6);
    life->setCurrentTime(90);
    EXPECT_GT(bubble->scale(), 0.6);
    life->setCurrentTime(2000);
    EXPECT_NEAR(bubble->scale(), 1.0, 1e-6);
    EXPECT_NEAR(bubble->fade(), 1.0, 1e-6);
    // The fade begins at 180 + 4000 = 4180, and 175 ms is half of its 350, so about half the
    // opacity is left.
    life->setCurrentTime(4180 + 175);
    EXPECT_NEAR(bubble->fade(), 0.5, 0.05);
    life->setCurrentTime(4530);
    // Deferred deletes are not run by ordinary event handling outside an event loop, so they are
    // sent explicitly. The life pointer must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(bubble.isNull());
}

}  // namespace
