#pragma once
// Shows the live camera picture and reads QR codes from it: a frame at most every 300 ms, decoded on
// a worker thread one at a time; the first text is reported once until `resume`.
#include <QPointer>
#include <QWidget>
#include <memory>

#include "FrameNode.h"
#include "QrCameraService.h"
#include "QrDecodeTask.h"

namespace jz {

class QrCameraPreview;

class QrScanner : public QWidget, public FrameNode {
    Q_OBJECT
public:
    static constexpr qint64 SCAN_INTERVAL_MS = 300;
    static constexpr qint64 NO_FRAME_TIMEOUT_MS = 3000;
    static constexpr qint64 FEED_WAIT_MS = 2500;
    static constexpr int PICTURE_WAIT_FRAMES = 150;

    static constexpr const char* ASK_PERMISSION_TEXT = "请允许使用相机后再试";
    static constexpr const char* NO_PERMISSION_TEXT = "没有相机权限，可改用房间码或地址加入";
    static constexpr const char* OPENING_TEXT = "正在打开相机…";
    static constexpr const char* NO_FEED_TEXT = "此设备没有可用的相机，可改用房间码或地址加入";
    static constexpr const char* NO_CAMERA_TEXT =
        "无法打开相机，请在系统设置中允许“酷噜派对”使用相机；也可以从相册识别，或改用房间码/地址加入";
    static constexpr const char* SCANNING_TEXT = "将房主屏幕上的二维码放入框内";

    // Works on the frames of `frames`, with `cameras` (not owned; the system's when null) and
    // `decode` for each picture taken (QrDecoder::decode_image when empty).
    explicit QrScanner(FrameClock& frames, QrCameraService* cameras = nullptr, QrDecodeTask::Decode decode = {},
                       QWidget* parent = nullptr);
    ~QrScanner() override;

    void tick(int64_t now_ms) override;

    // Opens the camera and begins scanning; nothing while already scanning or starting.
    void start();
    // Stops scanning and closes the camera; also when the scanner leaves the screen.
    void stop();
    // Re-arms detection after a detected text was not used.
    void resume();
    bool active() const { return _active; }
    QrCameraPreview* preview() const { return _preview; }

signals:
    void detected(const QString& text);
    void status_changed(const QString& message);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    enum class Phase { Idle, AwaitPermission, AwaitFeeds, AwaitPicture, Scanning };

    void report(const char* text);
    void on_permission(bool granted);
    void open_feeds();
    void choose_feed();
    void begin_scanning();
    void take_frame(qint64 now);
    // True when it emitted `detected`.
    bool collect_result();
    void release_feed();
    void sync_orientation();
    void layout_preview();
    qint64 now() const { return now_ms(); }

    QPointer<QrCameraService> _cameras;
    QrDecodeTask::Decode _decode;
    QrCameraPreview* _preview = nullptr;
    QPointer<QrCameraFeed> _feed;

    Phase _phase = Phase::Idle;
    bool _active = false;
    bool _busy = false;
    bool _done = false;
    bool _has_frame = false;
    qint64 _wait_until = 0;
    int _frames_waited = 0;
    qint64 _started = 0;
    qint64 _last_frame = 0;
    QSize _frame_size;
    QTransform _applied;    // the feed's orientation as last applied
    QTransform _effective;  // what the preview turns by
    std::shared_ptr<QrDecodeTask> _task;
    // Results of tasks started before the last stop are dropped.
    int _session = 0;
    int _task_session = 0;
};

}  // namespace jz
