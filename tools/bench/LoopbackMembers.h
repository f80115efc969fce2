#pragma once
// Members of the loopback benchmarks: plain WebSockets on 127.0.0.1 that find their answer by its
// request id in the text. Members of a real room parse what they get on their own devices; here
// they share the host's thread, so they parse nothing and the host's cost is what is measured.
// Frames run back to back, or paced 16.7 ms apart as in the app.
#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <atomic>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QThread>
#include <QWebSocket>
#include <benchmark/benchmark.h>

#include "FrameClock.h"

namespace jz::bench {

using Clock = std::chrono::steady_clock;

constexpr auto FRAME = std::chrono::microseconds(16667);

// Socket events until the next frame is due (at once when `paced` is off), then the frame.
inline void step(FrameClock& frames, bool paced = false) {
    static Clock::time_point next = Clock::now();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    } while (paced && Clock::now() < next);
    next = paced ? std::max(next + FRAME, Clock::now()) : Clock::now();
    frames.frame();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class LoopbackMembers {
public:
    explicit LoopbackMembers(int count) : _waiting(count) {
        _thread.start();
        _home.moveToThread(&_thread);
        on_members(
            [this, count] {
                for (int i = 0; i < count; ++i) {
                    _sockets.push_back(std::make_unique<QWebSocket>());
                    QObject::connect(_sockets[i].get(), &QWebSocket::textMessageReceived,
                                     [this, i](const QString& text) { take(i, text.toStdString()); });
                }
            },
            Qt::BlockingQueuedConnection);
    }
    ~LoopbackMembers() {
        on_members(
            [this] {
                for (auto& socket : _sockets) socket->abort();
                _sockets.clear();
            },
            Qt::BlockingQueuedConnection);
        _thread.quit();
        _thread.wait();
    }

    int size() const { return int(_waiting.size()); }

    // Each member in turn (one address may hold only a few handshakes at once) opens, sends its
    // `hello` and waits for a text containing `welcome`; false unless all got it within 10 s.
    bool enter(FrameClock& frames, int port, const std::function<std::string(int)>& hello, const std::string& welcome) {
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        for (int i = 0; i < size(); ++i) {
            std::atomic<bool> in = false;
            on_members(
                [this, i, port, text = hello(i), welcome, &in] {
                    QWebSocket& socket = *_sockets[i];
                    QObject::connect(
                        &socket, &QWebSocket::connected, &socket,
                        [&socket, text] { socket.sendTextMessage(QString::fromStdString(text)); },
                        Qt::SingleShotConnection);
                    _welcome = [&in, welcome](const std::string& got) {
                        if (got.find(welcome) != std::string::npos) in = true;
                    };
                    _entering = i;
                    socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)));
                },
                Qt::BlockingQueuedConnection);
            while (!in && Clock::now() < deadline) step(frames);
            on_members([this] { _welcome = nullptr; }, Qt::BlockingQueuedConnection);
            if (!in) return false;
        }
        return true;
    }

    // Member `i` sends `text` and waits for the text that carries `request_id`; a member may wait
    // for several answers at once, which come in the order it sent.
    void send(int i, const std::string& text, const std::string& request_id) {
        ++_pending;
        on_members(
            [this, i, text, needle = "\"requestId\":\"" + request_id + "\""] {
                _waiting[i].push_back({needle, Clock::now()});
                _sockets[i]->sendTextMessage(QString::fromStdString(text));
            },
            Qt::QueuedConnection);
    }
    // Frames until every member has its answer; false after 5 s.
    bool wait(FrameClock& frames, bool paced) {
        const auto limit = Clock::now() + std::chrono::seconds(5);
        while (_pending > 0 && Clock::now() < limit) step(frames, paced);
        return _pending == 0;
    }

    // Median and 99th percentile of the round trips, in microseconds.
    void report(benchmark::State& state) {
        std::lock_guard lock(_samples_mutex);
        std::sort(_samples_us.begin(), _samples_us.end());
        if (_samples_us.empty()) return;
        state.counters["median_us"] = _samples_us[_samples_us.size() / 2];
        state.counters["p99_us"] = _samples_us[std::min(_samples_us.size() - 1, _samples_us.size() * 99 / 100)];
    }

private:
    struct Waiting {
        std::string needle;
        Clock::time_point sent;
    };

    void on_members(std::function<void()> work, Qt::ConnectionType type) {
        QMetaObject::invokeMethod(&_home, std::move(work), type);
    }

    // On the members' thread.
    void take(int i, const std::string& text) {
        if (_welcome && i == _entering) _welcome(text);
        std::deque<Waiting>& waiting = _waiting[i];
        if (waiting.empty() || text.find(waiting.front().needle) == std::string::npos) return;
        {
            std::lock_guard lock(_samples_mutex);
            _samples_us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - waiting.front().sent).count());
        }
        waiting.pop_front();
        --_pending;
    }

    QThread _thread;
    QObject _home;
    // Used on the members' thread only.
    std::vector<std::unique_ptr<QWebSocket>> _sockets;
    std::vector<std::deque<Waiting>> _waiting;
    std::function<void(const std::string&)> _welcome;
    int _entering = -1;
    std::mutex _samples_mutex;
    std::vector<double> _samples_us;
    std::atomic<int> _pending = 0;
};

}  // namespace jz::bench
