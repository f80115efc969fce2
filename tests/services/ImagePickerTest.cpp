/*
 * Runs ImagePicker::pick against scripted sources on a faked device and checks that a pick gives
 * one answer: either an image or an error code. FakeDevice supplies the platform flags, the
 * recording file chooser, the registry of native bridges and a folder for test files. These decide
 * which way a pick goes, so a test sets them before the call. Picked collects the answer, and
 * FakePicker stands in for the platform's own picker.
 */
#include "ImagePicker.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>

#include "FakeDevice.h"

namespace jz::test {
namespace {

struct Picked {
    int calls = 0;
    QImage image;
    QString error;
    // The callback writes through this object's address, so the Picked must stay where it is until
    // the answer has come.
    ImagePicker::Done done() {
        return [this](QImage picked, QString failure) {
            ++calls;
            image = picked;
            error = failure;
        };
    }
};

// Answers as scripted when asked, then a second time to prove that only the first counts.
class FakePicker : public NativePhotoPicker {
public:
    static inline QString script;
    // Static because the registry makes the picker through a factory and the test never holds the
    // instance. It counts calls of pick_image, and use_native_picker sets it back to 0.
    static inline int made = 0;
    void pick_image() override {
        ++made;
        if (script == "image") {
            QImage image(4, 3, QImage::Format_RGB32);
            image.fill(Qt::red);
            QByteArray jpeg;
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            // The picker hands over encoded bytes, so ImagePicker has to decode them. JPEG loses
            // detail, but the size 4 x 3 survives and can be compared.
            image.save(&buffer, "JPEG");
            emit image_picked(jpeg);
        } else if (script == "garbage") {
            emit image_picked("not a jpeg");
        } else if (script == "cancel") {
            emit cancelled();
        } else {
            // Any other script is itself the failure code, so "x" should reach the caller as the
            // error "x".
            emit failed(script);
        }
        emit failed("second answer");
        emit cancelled();
    }
};

class ImagePickerTest : public FakeDevice {
protected:
    QString write_file(const QString& name, const QByteArray& bytes) {
        const QString path = folders.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    void use_native_picker(const QString& script) {
        FakePicker::script = script;
        FakePicker::made = 0;
        device().natives.add(NativeBridges::PHOTO_PICKER, [] { return new FakePicker; });
    }
};

TEST_F(ImagePickerTest, DialogAnswersImageCancelOrDecodeFailure) {
    QImage picture(8, 6, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    const QString png = folders.filePath("photo.png");
    ASSERT_TRUE(picture.save(png));
    const QString text = write_file("notes.png", "this is no picture");

    // An empty list and a list with one empty path both count as a cancel. A missing file and a
    // text file named .png both end as decode_failed.
    struct Case {
        QStringList answer;
        QString error;
    } cases[] = {{{png}, ""}, {{}, "cancelled"}, {{""}, "cancelled"}, {{text}, "decode_failed"},
                 {{folders.filePath("missing.jpg")}, "decode_failed"}};
    for (const Case& c : cases) {
        chooser->answer = c.answer;
        Picked picked;
        ImagePicker::pick(nullptr, picked.done());
        EXPECT_EQ(picked.calls, 1);
        EXPECT_EQ(picked.error, c.error) << c.answer.join(",").toStdString();
        EXPECT_EQ(picked.image.isNull(), !c.error.isEmpty());
    }
    EXPECT_EQ(ImagePicker::error_text("decode_failed"), "无法读取这张图片");
}

TEST_F(ImagePickerTest, DialogRequestFollowsThePlatform) {
    device().platform.native_file_dialog = true;
    ImagePicker::pick(nullptr, [](QImage, QString) {});
    device().platform.android = device().platform.mobile = true;
    ImagePicker::pick(nullptr, [](QImage, QString) {});
    device().platform.native_file_dialog = false;
    ImagePicker::pick(nullptr, [](QImage, QString) {});
    ASSERT_EQ(chooser->requests.size(), 3u);
    EXPECT_EQ(chooser->requests[0].title, "选择图片");
    EXPECT_TRUE(chooser->requests[0].native);
    EXPECT_EQ(chooser->requests[0].filter, ImagePicker::FILTERS);
    EXPECT_EQ(chooser->requests[1].filter, "image/*");
    EXPECT_FALSE(chooser->requests[2].native);
    EXPECT_EQ(chooser->requests[2].filter, ImagePicker::FILTERS);
}

TEST_F(ImagePickerTest, IosWithoutNativePickerIsUnsupportedAtOnce) {
    device().platform.ios = device().platform.mobile = true;
    Picked picked;
    // No photo picker has been added to the natives, so the pick must end inside this call and
    // leave the chooser unasked.
    ImagePicker::pick(nullptr, picked.done());
    EXPECT_EQ(picked.calls, 1);
    EXPECT_EQ(picked.error, "unsupported");
    EXPECT_TRUE(chooser->requests.empty());
    EXPECT_EQ(ImagePicker::error_text("unsupported"), "当前版本暂不支持从相册选择图片");
}

TEST_F(ImagePickerTest, NativePickerAnswersOnceOnEveryPath) {
    struct Case {
        QString script, error;
    } cases[] = {{"image", ""}, {"garbage", "decode_failed"}, {"cancel", "cancelled"}, {"x", "x"}};
    for (const Case& c : cases) {
        use_native_picker(c.script);
        device().platform.ios = true;  // the native picker comes first
        Picked picked;
        ImagePicker::pick(nullptr, picked.done());
        // No event loop runs here, so objects released with deleteLater would linger. Their
        // deletion is delivered by hand before the answers are counted, which also catches a late
        // second answer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(FakePicker::made, 1);
        EXPECT_EQ(picked.calls, 1) << c.script.toStdString();
        EXPECT_EQ(picked.error, c.error);
        if (c.error.isEmpty()) EXPECT_EQ(picked.image.size(), QSize(4, 3));
    }
    EXPECT_TRUE(chooser->requests.empty());
    // A code without a text of its own is shown inside the general failure message.
    EXPECT_EQ(ImagePicker::error_text("x"), "选择图片失败（x）");
}

}  // namespace
}  // namespace jz::test
