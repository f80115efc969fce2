/*
 * Runs the camera scan as a small state machine: start asks for permission, then waits for a feed
 * and for its first picture, and tick moves these waits on. While scanning, tick hands a picture
 * to a decode task and a later tick collects the text, so signals are emitted on the widget's side
 * and not by the worker. stop ends every phase and raises `_session`, which makes a result still
 * on its way worthless.
 */
#include "QrScanner.h"

#include <QHideEvent>
#include <cmath>
#include <limits>

#include "QrCameraPreview.h"
#include "QrDecoder.h"
#include "QrMultimediaCameras.h"

namespace jz {

namespace {

bool same_columns(const QTransform& a, const QTransform& b) {
    auto near = [](double x, double y) { return std::abs(x - y) < 1e-3; };
    return near(a.m11(), b.m11()) && near(a.m12(), b.m12()) && near(a.m21(), b.m21()) && near(a.m22(), b.m22());
}

}  // namespace

QrScanner::QrScanner(FrameClock& frames, QrCameraService* cameras, QrDecodeTask::Decode decode, QWidget* parent)
    : QWidget(parent), FrameNode(frames), _cameras(cameras), _decode(std::move(decode)) {
    // The default service is a child of this widget and goes with it.
    if (!_cameras) _cameras = new QrMultimediaCameras(this);
    if (!_decode) _decode = &QrDecoder::decode_image;
    _preview = new QrCameraPreview(this);
    _preview->hide();
    connect(_cameras, &QrCameraService::permission_answered, this, &QrScanner::on_permission);
}

QrScanner::~QrScanner() { release_feed(); }

void QrScanner::report(const char* text) { emit status_changed(QString::fromUtf8(text)); }

void QrScanner::start() {
    if (_active || _phase != Phase::Idle || !_cameras) return;
    _done = false;
    if (_cameras->permission() != QrCameraService::Permission::Granted) {
        // Set before the request, because on_permission drops answers in any other phase and the
        // answer may come from inside the call.
        _phase = Phase::AwaitPermission;
        report(ASK_PERMISSION_TEXT);
        _cameras->request_permission();
        return;
    }
    open_feeds();
}

void QrScanner::on_permission(bool granted) {
    if (_phase != Phase::AwaitPermission) return;
    _phase = Phase::Idle;
    if (!granted || !isVisible()) {
        report(NO_PERMISSION_TEXT);
        return;
    }
    open_feeds();
}

void QrScanner::open_feeds() {
    _cameras->set_monitoring(true);
    if (_cameras->feeds().isEmpty()) {
        _phase = Phase::AwaitFeeds;
        // tick calls choose_feed when a feed turns up or this time is reached; with still no feed,
        // that reports NO_FEED_TEXT.
        _wait_until = now() + FEED_WAIT_MS;
        report(OPENING_TEXT);
        return;
    }
    choose_feed();
}

void QrScanner::choose_feed() {
    // Every early return below leaves the scanner idle, so start can be tried again.
    _phase = Phase::Idle;
    if (!isVisible() || !_cameras) return;
    const QList<QrCameraFeed*> feeds = _cameras->feeds();
    // The first feed is the fallback when none faces back.
    QrCameraFeed* chosen = feeds.isEmpty() ? nullptr : feeds.first();
    for (QrCameraFeed* feed : feeds)
        if (feed->position() == QrCameraFeed::Position::Back) {
            chosen = feed;
            break;
        }
    if (!chosen) {
        report(NO_FEED_TEXT);
        return;
    }
    if (!chosen->activate()) {
        // A failed feed is closed at once, since `_feed` is not set yet and release_feed would not
        // reach it.
        chosen->deactivate();
        report(NO_CAMERA_TEXT);
        return;
    }
    _feed = chosen;
    if (_feed->data_type() == QrCameraFeed::DataType::None) {
        _phase = Phase::AwaitPicture;
        _frames_waited = 0;
        return;
    }
    begin_scanning();
}

void QrScanner::begin_scanning() {
    _preview->set_feed(_feed);
    _preview->set_ycbcr(_feed->data_type() == QrCameraFeed::DataType::YCbCr);
    // NaN is near no number, so same_columns fails and sync_orientation applies the feed's
    // orientation even if it equals that of the last run.
    const double impossible = std::numeric_limits<double>::quiet_NaN();
    _applied = QTransform(impossible, impossible, impossible, impossible, 0, 0);
    sync_orientation();
    _active = true;
    _has_frame = false;
    _started = _last_frame = now();
    _phase = Phase::Scanning;
    report(SCANNING_TEXT);
}

void QrScanner::tick(int64_t now_ms) {
    if (collect_result()) return;  // a receiver of `detected` may have freed the scanner
    switch (_phase) {
        case Phase::AwaitFeeds:
            if (!isVisible()) _phase = Phase::Idle;
            else if (!_cameras || !_cameras->feeds().isEmpty() || now_ms >= _wait_until) choose_feed();
            break;
        case Phase::AwaitPicture:
            if (!isVisible() || !_feed) {
                release_feed();
                _phase = Phase::Idle;
            } else if (_feed->data_type() != QrCameraFeed::DataType::None || ++_frames_waited >= PICTURE_WAIT_FRAMES) {
                begin_scanning();
            }
            break;
        case Phase::Scanning: take_frame(now_ms); break;
        case Phase::Idle:
        case Phase::AwaitPermission: break;
    }
}

void QrScanner::take_frame(qint64 t) {
    // `_busy` allows one decode at a time, and `_done` holds off new ones after a reported text
    // until resume.
    if (!_active || _busy || _done) return;
    if (t - _last_frame < SCAN_INTERVAL_MS) return;
    _last_frame = t;
    const QImage picture = _feed ? _feed->picture(0) : QImage();
    // Pictures up to 8 pixels wide count as no picture yet. Only a camera that has never given a
    // usable one times out; later gaps just skip a turn.
    if (picture.isNull() || picture.width() <= 8) {
        if (!_has_frame && t - _started > NO_FRAME_TIMEOUT_MS) {
            stop();
            report(NO_CAMERA_TEXT);
        }
        return;
    }
    // Stored first, because sync_orientation may lay out the preview from it.
    _frame_size = picture.size();
    sync_orientation();
    if (!_has_frame) {
        _has_frame = true;
        layout_preview();
        _preview->show();
        if (picture.format() == QImage::Format_Grayscale8 || picture.format() == QImage::Format_Alpha8)
            _preview->set_ycbcr(true);
    }
    QrDecoder::_ensure_tables();
    _task = QrDecodeTask::start(picture, _decode);
    _busy = _task != nullptr;
    // Compared in collect_result, so a text read before a stop is not reported in the next scan.
    _task_session = _session;
}

bool QrScanner::collect_result() {
    if (!_task) return false;
    const std::optional<std::string> text = _task->result();
    if (!text) return false;
    _task.reset();
    // Cleared even when the result is dropped below, or no further picture would be taken.
    _busy = false;
    if (text->empty() || _done || !_active || _task_session != _session) return false;
    // Set before the signal, so a receiver that calls resume has the last word.
    _done = true;
    emit detected(QString::fromStdString(*text));
    return true;
}

void QrScanner::stop() {
    _active = false;
    _phase = Phase::Idle;
    // The running task is not cancelled; it keeps `_busy` set until tick collects and drops its
    // result.
    ++_session;
    _preview->hide();
    _preview->set_feed(nullptr);
    release_feed();
}

void QrScanner::resume() { _done = false; }

void QrScanner::release_feed() {
    if (_feed) _feed->deactivate();
    _feed = nullptr;
}

void QrScanner::sync_orientation() {
    if (!_feed) return;
    const QTransform t = _feed->orientation();
    const QTransform columns(t.m11(), t.m12(), t.m21(), t.m22(), 0, 0);
    if (same_columns(columns, _applied)) return;
    _applied = columns;
    // A matrix with almost no determinant cannot be inverted, so the preview stays unturned.
    _effective = std::abs(columns.determinant()) < 0.001 ? QTransform() : columns;
    _preview->set_inverse_orientation(_effective.inverted());
    layout_preview();
}

void QrScanner::layout_preview() {
    QSizeF frame = _frame_size.isEmpty() ? QSizeF(16, 9) : QSizeF(_frame_size);
    if (std::abs(_effective.m12()) > 0.5) frame.transpose();  // a quarter turn
    // The larger scale fills the widget and lets the picture overhang. A 1280 x 720 picture turned
    // a quarter in a 300 x 600 widget becomes 720 x 1280, scale 0.46875, size 338 x 600, placed at
    // x = -19.
    const double scale = std::max(width() / frame.width(), height() / frame.height());
    const QSize size(int(std::round(frame.width() * scale)), int(std::round(frame.height() * scale)));
    _preview->setGeometry((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(), size.height());
}

void QrScanner::resizeEvent(QResizeEvent*) { layout_preview(); }

void QrScanner::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    stop();
}

}  // namespace jz
