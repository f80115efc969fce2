#pragma once
// Members of the loopback benchmarks: plain WebSockets on 127.0.0.1 that find their answer by its
// request id in the text. Members of a real room parse what they get on their own devices; here
// they share the host's thread, so they parse nothing and the host's cost is what is measured.
// Frames run back to back, or paced 16.7 ms apart as in the app.
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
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
    explicit LoopbackMembers(int count) : _sockets(count), _waiting(count), _sent(count) {
        for (int i = 0; i < count; ++i) {
            _sockets[i] = std::make_unique<QWebSocket>();
            QObject::connect(_sockets[i].get(), &QWebSocket::textMessageReceived,
                             [this, i](const QString& text) { take(i, text.toStdString()); });
        }
    }
    ~LoopbackMembers() {
        for (auto& socket : _sockets) socket->abort();
    }

    int size() const { return int(_sockets.size()); }

    // Each member in turn (one address may hold only a few handshakes at once) opens, sends its
    // `hello` and waits for a text containing `welcome`; false unless all got it within 10 s.
    bool enter(FrameClock& frames, int port, const std::function<std::string(int)>& hello, const std::string& welcome) {
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        for (int i = 0; i < size(); ++i) {
            QWebSocket& socket = *_sockets[i];
            bool in = false;
            auto opened = QObject::connect(&socket, &QWebSocket::connected,
                                           [&socket, &hello, i] { socket.sendTextMessage(QString::fromStdString(hello(i))); });
            _welcome = [&in, &welcome](const std::string& text) {
                if (text.find(welcome) != std::string::npos) in = true;
            };
            _entering = i;
            socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)));
            while (!in && Clock::now() < deadline) step(frames);
            QObject::disconnect(opened);
            _welcome = nullptr;
            if (!in) return false;
        }
        return true;
    }

    // Member `i` sends `text` and waits for the text that carries `request_id`.
    void send(int i, const std::string& text, const std::string& request_id) {
        _waiting[i] = "\"requestId\":\"" + request_id + "\"";
        ++_pending;
        _sent[i] = Clock::now();
        _sockets[i]->sendTextMessage(QString::fromStdString(text));
    }
    // Frames until every member has its answer; false after 5 s.
    bool wait(FrameClock& frames, bool paced) {
        const auto limit = Clock::now() + std::chrono::seconds(5);
        while (_pending > 0 && Clock::now() < limit) step(frames, paced);
        return _pending == 0;
    }

    // Median and 99th percentile of the round trips, in microseconds.
    void report(benchmark::State& state) {
        std::sort(_samples_us.begin(), _samples_us.end());
        if (_samples_us.empty()) return;
        state.counters["median_us"] = _samples_us[_samples_us.size() / 2];
        state.counters["p99_us"] = _samples_us[std::min(_samples_us.size() - 1, _samples_us.size() * 99 / 100)];
    }

private:
    void take(int i, const std::string& text) {
        if (_welcome && i == _entering) _welcome(text);
        if (_waiting[i].empty() || text.find(_waiting[i]) == std::string::npos) return;
        _waiting[i].clear();
        --_pending;
        _samples_us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - _sent[i]).count());
    }

    std::vector<std::unique_ptr<QWebSocket>> _sockets;
    std::vector<std::string> _waiting;
    std::vector<Clock::time_point> _sent;
    std::vector<double> _samples_us;
    std::function<void(const std::string&)> _welcome;
    int _entering = -1;
    int _pending = 0;
};

}  // namespace jz::bench
