/*
 * Checks where ShareService puts an image and what it answers, on a faked desktop, phone or
 * Android device. Depending on the platform flags, the folders and whether a share bridge is
 * registered, an image is saved to Pictures, written to data/share, opened, or passed to the
 * bridge as a file. A test therefore arranges the device first and then makes the request. Answer
 * keeps the result, opener records what was shown or opened, and the files themselves are looked
 * up in the fixture's folder.
 */
#include "ShareService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "FakeDevice.h"

namespace jz::test {
namespace {

struct Answer {
    int calls = 0;
    bool ok = false;
    QString message;
    // The callback writes through this object's address. When one Answer serves several requests,
    // calls adds up while ok and message hold the latest result.
    ShareService::Done done() {
        return [this](bool success, QString text) {
            ++calls;
            ok = success;
            message = text;
        };
    }
};

// Answers every request as scripted, twice, and records what it was asked.
class FakeShare : public NativeShare {
public:
    // Static because the factory makes the bridge out of the test's reach. The values outlive a
    // test, so use_native_share sets the answer and clears the paths before each use.
    static inline bool ok = true;
    static inline QString message;
    static inline QStringList paths;
    static inline QString caption;
    void save_image(const QString& path) override {
        paths << path;
        emit saved(ok, message);
        // The second answer contradicts the first, so taking it by mistake would change ok and
        // message as well as the count.
        emit saved(!ok, "again");
    }
    void share_image(const QString& path, const QString& text) override {
        paths << path;
        caption = text;
        emit finished(ok, "wechat");
        emit finished(!ok, "again");
    }
};

class ShareServiceTest : public FakeDevice {
protected:
    ShareServiceTest() { image.fill(Qt::green); }
    void use_native_share(bool ok, const QString& message = {}) {
        FakeShare::ok = ok;
        FakeShare::message = message;
        FakeShare::paths.clear();
        device().natives.add(NativeBridges::SHARE, [] { return new FakeShare; });
    }
    void TearDown() override {
        // Objects released with deleteLater are destroyed here, before the base class takes the
        // device down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FakeDevice::TearDown();
    }
    QString pictures(const QString& name) { return folders.filePath("Pictures/JorviZet/" + name); }
    QString temporary(const QString& name) { return folders.filePath("data/share/" + name); }

    QImage image{12, 8, QImage::Format_RGB32};
};

TEST(ShareServiceNames, SafeNames) {
    const QString hundred(100, 'a');
    // Each character that is not accepted becomes one underscore: "../../x" gets six before the x,
    // and the tile emoji gets one although it fills two UTF-16 units. A suffix such as .jpeg is
    // replaced, but in "a/b.c/d" the dot is followed by a slash and does not start a suffix. The
    // limit of 60 characters does not include ".png".
    struct Case {
        QString given, safe;
    } cases[] = {{"mahjong_1700000000", "mahjong_1700000000.png"},
                 {"麻将！", "___.png"},
                 {"", "jorvizet.png"},
                 {hundred, QString(60, 'a') + ".png"},
                 {"card.jpeg", "card.png"},
                 {"../../x", "______x.png"},
                 {"a/b.c/d", "a_b_c_d.png"},
                 {"win-7 🀄", "win-7__.png"}};
    for (const Case& c : cases) EXPECT_EQ(ShareService::safe_file_name(c.given), c.safe) << c.given.toStdString();
}

TEST_F(ShareServiceTest, DesktopShareSavesIntoPicturesAndShowsIt) {
    Answer answer;
    // Without a share bridge, sharing on the desktop comes down to saving the picture and showing
    // it in the file manager.
    ShareService::share_image(image, "mahjong_1700000000", "caption", answer.done());
    EXPECT_EQ(answer.calls, 1);
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.message, "已保存到 图片/JorviZet");
    EXPECT_EQ(QImage(pictures("mahjong_1700000000.png")).size(), image.size());
    EXPECT_EQ(opener->shown, QStringList{pictures("mahjong_1700000000.png")});
    EXPECT_FALSE(ShareService::is_native_share());
}

TEST_F(ShareServiceTest, SavedNameNeverLeavesItsFolder) {
    Answer answer;
    ShareService::save_image(image, "../../x", answer.done());
    EXPECT_TRUE(answer.ok);
    EXPECT_TRUE(QFile::exists(pictures("______x.png")));
    // From Pictures/JorviZet the given name would lead two levels up, into the fixture's own
    // folder, so that is where a stray file would appear.
    EXPECT_EQ(QDir(folders.path()).entryList({"*.png"}, QDir::Files), QStringList());
}

TEST_F(ShareServiceTest, MobileSaveDoesNotOpenTheFileManager) {
    device().platform.mobile = true;
    Answer answer;
    ShareService::save_image(image, "card", answer.done());
    EXPECT_TRUE(answer.ok);
    EXPECT_TRUE(opener->shown.isEmpty());
}

TEST_F(ShareServiceTest, WithoutPicturesFolderSaveFallsBackToTheTemporaryFile) {
    // Without a Pictures folder the file goes to data/share, and the message gives its full path
    // because the user would not find it otherwise. With no data folder either, there is nowhere
    // left to write and the save fails.
    device().pictures_folder.clear();
    Answer answer;
    ShareService::save_image(image, "card", answer.done());
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.message, "已保存：" + temporary("card.png"));

    device().data_folder.clear();
    ShareService::save_image(image, "card", answer.done());
    EXPECT_EQ(answer.calls, 2);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.message, "保存失败");
}

TEST_F(ShareServiceTest, EmptyImageFailsBothWays) {
    Answer answer;
    ShareService::save_image(QImage(), "card", answer.done());
    // A QImage of 0 x 0 is null as well, so both requests start from an empty picture and give the
    // same message.
    ShareService::share_image(QImage(0, 0, QImage::Format_RGB32), "card", "", answer.done());
    EXPECT_EQ(answer.calls, 2);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.message, "图片生成失败");
}

TEST_F(ShareServiceTest, UnwritableTemporaryFolderFailsTheShare) {
    QFile blocker(folders.filePath("data"));
    // With a plain file named data in the way, data/share cannot be created and no temporary file
    // can be written.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the data folder should be
    Answer answer;
    ShareService::share_image(image, "card", "", answer.done());
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.message, "图片生成失败");
}

TEST_F(ShareServiceTest, NativeShareAnswers) {
    // A share that was not completed answers false with an empty message, so there is no error to
    // show. The text "wechat" from the bridge appears in neither message.
    struct Case {
        bool ok;
        bool completed;
        QString message;
    } cases[] = {{false, false, ""}, {true, true, "已分享"}};
    for (const Case& c : cases) {
        use_native_share(c.ok);
        Answer answer;
        ShareService::share_image(image, "card", "看我赢了", answer.done());
        EXPECT_EQ(answer.calls, 1);
        EXPECT_EQ(answer.ok, c.completed);
        EXPECT_EQ(answer.message, c.message);
        // The bridge is given the path of a temporary file, not the image itself.
        EXPECT_EQ(FakeShare::paths, QStringList{temporary("card.png")});
        EXPECT_EQ(FakeShare::caption, "看我赢了");
    }
    EXPECT_TRUE(ShareService::is_native_share());
    EXPECT_TRUE(opener->shown.isEmpty());
}

TEST_F(ShareServiceTest, NativeSaveAnswers) {
    // "permission_denied" has a text of its own, which tells the user what to change. Any other
    // code, such as "disk", is appended to the general failure message.
    struct Case {
        bool ok;
        QString message, text;
    } cases[] = {{true, "", "已保存到相册"},
                 {false, "permission_denied", "没有相册权限，请在系统设置中允许“添加照片”"},
                 {false, "disk", "保存失败：disk"}};
    for (const Case& c : cases) {
        use_native_share(c.ok, c.message);
        Answer answer;
        ShareService::save_image(image, "card", answer.done());
        EXPECT_EQ(answer.calls, 1);
        EXPECT_EQ(answer.ok, c.ok);
        EXPECT_EQ(answer.message, c.text);
        EXPECT_EQ(FakeShare::paths, QStringList{temporary("card.png")});
    }
    // After a native save no second copy is left in Pictures.
    EXPECT_FALSE(QFile::exists(pictures("card.png")));
}

TEST_F(ShareServiceTest, AndroidOpensTheTemporaryFile) {
    device().platform.android = device().platform.mobile = true;
    Answer answer;
    // No bridge is registered, so Android opens the temporary file in another app. Success means
    // only that it opened, and the message tells the user how to go on from there.
    ShareService::share_image(image, "card", "", answer.done());
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.message, "在打开的图片中点“分享”即可发到微信");
    EXPECT_EQ(opener->opened, QStringList{temporary("card.png")});

    opener->opens = false;
    // The file is written as before, but a refusal to open it fails the share.
    ShareService::share_image(image, "card", "", answer.done());
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.message, "无法打开图片");
}

TEST_F(ShareServiceTest, OldTemporaryFilesArePruned) {
    ASSERT_FALSE(ShareService::write_temporary(image, "old").isEmpty());
    ASSERT_FALSE(ShareService::write_temporary(image, "recent").isEmpty());
    QFile old(temporary("old.png"));
    // setFileTime needs an open file, and ReadWrite opens it without emptying it.
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
    old.close();

    // Writing a new file also clears out old ones by modification time: the one set back two days
    // goes, the one written just now stays.
    const QString path = ShareService::write_temporary(image, "new");
    EXPECT_EQ(path, temporary("new.png"));
    EXPECT_FALSE(QFile::exists(temporary("old.png")));
    EXPECT_TRUE(QFile::exists(temporary("recent.png")));
    // A later file of the same name replaces the earlier one.
    QImage larger(30, 20, QImage::Format_RGB32);
    larger.fill(Qt::black);
    ShareService::write_temporary(larger, "new");
    // 30 x 20 instead of 12 x 8 shows which of the two pictures is stored.
    EXPECT_EQ(QImage(path).size(), larger.size());
}

}  // namespace
}  // namespace jz::test
