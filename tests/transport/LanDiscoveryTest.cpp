// Discovery logic on an in-memory network (nothing leaves the process), plus real UDP sockets
// on 127.0.0.1 with test ports; no test sends to a broadcast or private address.
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <QUdpSocket>
#include <gtest/gtest.h>

#include "FrameClock.h"
#include "JsonRead.h"
#include "ManualClock.h"
#include "DiscoveryNetwork.h"
#include "LanDiscovery.h"
#include "RoomBeacon.h"
#include "UdpDatagramSocket.h"
#include "FakeDiscoveryNetwork.h"
#include "FramePump.h"

namespace {

using jz::json;
using jz::LanDiscovery;

// Checks LanDiscovery in three ways: its static parsing and address helpers, a listener or
// advertiser on fake sockets, and two instances talking over real loopback sockets. In the fake
// setup hear() puts a datagram in the listener's inbox, and at() sets the time and runs one frame,
// in which the object reads, sends and reports. Each rooms_changed list lands in reports, so the
// tests count reports to learn when one was sent. Nothing queued takes effect before a frame runs,
// so the order is queue, at(), check.
json beacon(const std::string& code, const std::string& name, int humans = 1, int capacity = 4, int port = 8787) {
    return {{"app", "jorvizet"}, {"v", 1},           {"roomId", code}, {"roomName", name},
            {"humans", humans},  {"capacity", capacity}, {"game", "mahjong"}, {"port", port}};
}

using jz::test::FakeNetwork;

// Never bound for real: the in-memory network only records them.
constexpr jz::DiscoveryPorts FAKE_PORTS{21986, 21985};

// Member order matters here: start and frames both use clock, and discovery is built on frames, so
// each is declared after what it needs and destroyed before it.
class Discovery : public ::testing::Test {
protected:
    // The raw pointer is taken before ownership moves into LanDiscovery. It stays valid as long as
    // discovery lives, and the tests use it to reach the sockets.
    Discovery() {
        auto owned = std::make_unique<FakeNetwork>();
        net = owned.get();
        discovery = std::make_unique<LanDiscovery>(frames, std::move(owned), FAKE_PORTS);
        QObject::connect(discovery.get(), &LanDiscovery::rooms_changed, [this](const json& rooms) {
            reports.push_back(rooms);
        });
    }
    // Needs a socket bound to the beacon port, so start_listening() must have succeeded first. The
    // datagram's source port 8786 differs from the 8787 inside the beacon, which shows that a
    // room's address is built from the beacon's port.
    void hear(const json& b, const std::string& sender) {
        net->bound_to(FAKE_PORTS.beacon)->inbox.push_back({jz::dump(b), sender, 8786});
    }
    // Takes a time in ms since the start of the test, not a step: at(2001) after at(2000) advances
    // the clock by 1. Times must therefore not go backwards within a test. Exactly one frame runs
    // per call.
    void at(int64_t t) {
        clock.advance(t - (clock.now_ms() - start));
        frames.frame();
    }

    jz::ManualClock clock;
    const int64_t start = clock.now_ms();
    jz::FrameClock frames{clock};
    // Not owned; discovery holds the network.
    FakeNetwork* net = nullptr;
    std::unique_ptr<LanDiscovery> discovery;
    std::vector<json> reports;
};

}  // namespace

TEST(LanDiscoveryParse, IgnoresBadBeaconsAndClampsFields) {
    const std::string sender = "192.168.1.8";
    auto parse = [&](const json& b) { return LanDiscovery::parse_beacon(jz::dump(b), sender); };
    // Takes the beacon by value, so every variant starts from an unchanged good one and differs in
    // a single field.
    auto with = [](json b, const char* key, json value) {
        b[key] = std::move(value);
        return b;
    };
    // The tab inside the name becomes one space and the outer spaces go. The address joins the
    // sender's IP with the beacon's port, 8790.
    const json good = beacon("K7QX", "  Mahjong\tnight  ", 3, 4, 8790);
    ASSERT_TRUE(parse(good));
    EXPECT_EQ(*parse(good), (json{{"roomId", "K7QX"}, {"roomName", "Mahjong night"}, {"humans", 3}, {"capacity", 4},
                                  {"game", "mahjong"}, {"address", "192.168.1.8:8790"}}));
    // One broken field per case: the room code must have the right length and characters, the port
    // must be a whole number in range, and number fields given as strings are refused. The last
    // case wraps a good beacon in an array, which is not an object.
    for (const json& bad : {with(good, "app", "other"), with(good, "v", 2), with(good, "v", "1"),
                            with(good, "roomId", "K7Q0"), with(good, "roomId", "K7QXY"), with(good, "roomId", 7),
                            with(good, "port", 80), with(good, "port", 65536), with(good, "port", 8787.5),
                            with(good, "port", "8787"), json::array({good})}) {
        EXPECT_FALSE(parse(bad)) << bad.dump();
    }
    EXPECT_FALSE(LanDiscovery::parse_beacon("{not json", sender));
    EXPECT_FALSE(LanDiscovery::parse_beacon(jz::dump(good), ""));  // sender unknown
    // A number equal to 1 is accepted even when written as a fraction, while the string "1" above
    // is not.
    EXPECT_TRUE(parse(with(good, "v", 1.0)));

    // 1024 characters are read, 1025 are not.
    json padded = good;
    padded["pad"] = "";
    // Measured with the empty pad already in place, so base includes its key and quotes. Each x
    // then adds one character, and base + (MAX - base) gives exactly the limit.
    const size_t base = jz::dump(padded).size();
    padded["pad"] = std::string(LanDiscovery::MAX_BEACON_CHARS - base, 'x');
    EXPECT_TRUE(parse(padded));
    padded["pad"] = std::string(LanDiscovery::MAX_BEACON_CHARS - base + 1, 'x');
    EXPECT_FALSE(parse(padded));

    // humans is clamped to 20 by itself and not to the room's capacity, which is clamped to 1 in
    // this same beacon.
    EXPECT_EQ((*parse(with(with(good, "humans", 50), "capacity", 0)))["humans"], 20);
    EXPECT_EQ((*parse(with(good, "capacity", 0)))["capacity"], 1);
    EXPECT_EQ((*parse(with(good, "capacity", 99)))["capacity"], 20);
    EXPECT_EQ((*parse(with(good, "humans", -3)))["humans"], 0);
    // An unknown game does not lose the room; it falls back to mahjong.
    EXPECT_EQ((*parse(with(good, "game", "chess")))["game"], "mahjong");
    EXPECT_EQ((*parse(with(good, "game", "aeroplane")))["game"], "aeroplane");
    // The name is cut to 24 characters.
    EXPECT_EQ((*parse(with(good, "roomName", std::string(30, 'n') + "\n")))["roomName"], std::string(24, 'n'));
}

// Both local addresses lie in one subnet, which must be listed once: loopback plus hosts 1 to 254
// makes 255 probes, so index n holds host n. The machine's own addresses stay in the list.
TEST(LanDiscoveryAddresses, ProbeAndBroadcastTargetsOfTheLocalSubnets) {
    const std::vector<std::string> local{"192.168.1.8", "192.168.1.20"};
    std::vector<std::string> probes = LanDiscovery::probe_addresses(local);
    ASSERT_EQ(probes.size(), 255u);
    EXPECT_EQ(probes[0], "127.0.0.1");
    EXPECT_EQ(probes[1], "192.168.1.1");
    EXPECT_EQ(probes[254], "192.168.1.254");
    EXPECT_EQ(LanDiscovery::broadcast_addresses(local), (std::vector<std::string>{"255.255.255.255", "192.168.1.255"}));
    // Without any local address a room on the same machine can still be found.
    EXPECT_EQ(LanDiscovery::probe_addresses({}), std::vector<std::string>{"127.0.0.1"});
    EXPECT_EQ(LanDiscovery::broadcast_addresses({"10.0.0.5", "172.20.10.2"}),
              (std::vector<std::string>{"255.255.255.255", "10.0.0.255", "172.20.10.255"}));
}

// humans is the number of entries in members, here two empty objects. Passing the result through
// parse_beacon keeps the sending and receiving sides in step: a field renamed on one side only
// fails here.
TEST(RoomBeaconRecord, BuiltFromTheSnapshot) {
    json snapshot{{"roomId", "K7QX"}, {"roomName", "Friday"}, {"capacity", 6}, {"game", "monopoly"},
                  {"members", json::array({json::object(), json::object()})}};
    json b = jz::RoomBeacon::from_snapshot(snapshot, 8788);
    EXPECT_EQ(b, (json{{"app", "jorvizet"}, {"v", 1}, {"roomId", "K7QX"}, {"roomName", "Friday"}, {"humans", 2},
                       {"capacity", 6}, {"game", "monopoly"}, {"port", 8788}}));
    auto heard = LanDiscovery::parse_beacon(jz::dump(b), "10.0.0.5");
    ASSERT_TRUE(heard);
    EXPECT_EQ((*heard)["address"], "10.0.0.5:8788");
}

// Tries both orders of arrival, since a room on this machine can be heard through loopback and
// through its LAN address, and other devices can only use the latter.
TEST_F(Discovery, LoopbackNeverReplacesALanAddress) {
    ASSERT_TRUE(discovery->start_listening());
    hear(beacon("K7QX", "lan first"), "192.168.1.8");
    at(0);
    ASSERT_EQ(reports.size(), 1u);
    hear(beacon("K7QX", "lan first"), "127.0.0.1");
    at(100);
    EXPECT_EQ(reports.size(), 1u);  // nothing changed
    EXPECT_EQ(discovery->room_list()[0]["address"], "192.168.1.8:8787");

    hear(beacon("M2PQ", "loop first"), "127.0.0.1");
    at(200);
    ASSERT_EQ(reports.size(), 2u);
    hear(beacon("M2PQ", "loop first"), "192.168.1.9");
    at(300);
    ASSERT_EQ(reports.size(), 3u);  // reported at once
    // Index 1, because "lan first" sorts before "loop first".
    EXPECT_EQ(reports.back()[1]["address"], "192.168.1.9:8787");
}

// Separates two causes of a report: a change in the set of rooms is reported in the same frame,
// other changes wait for the periodic report. The times are chosen so that only one cause applies
// at each step.
TEST_F(Discovery, ExpiryAndPeriodicReports) {
    ASSERT_TRUE(discovery->start_listening());
    hear(beacon("K7QX", "b"), "192.168.1.8");
    hear(beacon("M2PQ", "A"), "192.168.1.9");
    at(0);
    ASSERT_EQ(reports.size(), 1u);
    // The beacon named "b" was heard first, so the list is sorted by name and not by arrival.
    EXPECT_EQ(reports[0][0]["roomName"], "A");  // plain character order
    EXPECT_EQ(reports[0][0]["seen"], start);

    hear(beacon("K7QX", "b", 1, 8), "192.168.1.8");  // only the capacity changed
    at(500);
    EXPECT_EQ(reports.size(), 1u);
    at(2000);
    EXPECT_EQ(reports.size(), 1u);
    // The periodic report needs more than 2000 ms since the last one: the frame at 2000 is too
    // early, 2001 is not.
    at(2001);  // the periodic report carries the new capacity
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1][1]["capacity"], 8);

    // Refreshes K7QX at 4000, so that only M2PQ expires in the next frames.
    hear(beacon("K7QX", "b", 1, 8), "192.168.1.8");
    at(4000);  // M2PQ was last heard at 0: 4000 ms is not yet too old
    ASSERT_EQ(reports.size(), 2u);
    // M2PQ is now 4001 ms old and is dropped. The last report was at 2001, exactly 2000 ms ago, so
    // this one comes from the expiry and not from the period.
    at(4001);
    ASSERT_EQ(reports.size(), 3u);
    ASSERT_EQ(reports[2].size(), 1u);
    EXPECT_EQ(reports[2][0]["roomId"], "K7QX");
    // 2001 ms after the report at 4001, so this is a periodic one.
    at(6002);
    ASSERT_EQ(reports.size(), 4u);
    // Only 1999 ms after the last report, so again the expiry alone causes it.
    at(8001);  // K7QX (heard at 4000) goes too, at once
    ASSERT_EQ(reports.size(), 5u);
    EXPECT_EQ(reports[4], json::array());
    at(10002);  // reports go on while listening, also with an empty list
    EXPECT_EQ(reports.size(), 6u);

    // Stopping clears the rooms and ends the periodic reports, even after a long wait.
    discovery->stop_listening();
    EXPECT_EQ(discovery->room_list(), json::array());
    at(20000);
    EXPECT_EQ(reports.size(), 6u);
}

TEST_F(Discovery, ProbesFromTheListenerEveryTwoSeconds) {
    ASSERT_TRUE(discovery->start_listening());
    // Probes leave through the listening socket itself, so the answers come back to the port it
    // reads.
    auto listener = net->bound_to(FAKE_PORTS.beacon);
    at(0);  // the first round goes out in the first frame
    ASSERT_EQ(listener->sent.size(), 2u);
    EXPECT_EQ(listener->sent[0], std::make_tuple(std::string("JORVIZET_PROBE"), std::string("10.0.0.1"), FAKE_PORTS.probe));
    at(1999);
    EXPECT_EQ(listener->sent.size(), 2u);
    // A probe round is due at exactly 2000 ms, unlike the periodic report, which needs one more.
    // Each round sends one probe to each of the fake network's two targets.
    at(2000);
    EXPECT_EQ(listener->sent.size(), 4u);
    EXPECT_TRUE(discovery->start_listening());  // already listening
    EXPECT_EQ(net->sockets.size(), 1u);
}

TEST_F(Discovery, ListenerFallsBackToAFreePortOrFails) {
    net->taken.insert(FAKE_PORTS.beacon);
    ASSERT_TRUE(discovery->start_listening());
    // 40000 is the port the fake network hands out when asked for any free one.
    EXPECT_EQ(net->sockets.back()->bound, 40000);
    discovery->stop_listening();
    // The beacon port is still marked as taken, so now both the first choice and the fallback
    // fail.
    net->any_port_fails = true;
    EXPECT_FALSE(discovery->start_listening());
    EXPECT_FALSE(discovery->is_listening());
}

TEST_F(Discovery, BeaconRoundsAndProbeAnswers) {
    discovery->advertise(beacon("K7QX", "room"));
    auto probe_server = net->bound_to(FAKE_PORTS.probe);
    ASSERT_TRUE(probe_server);
    // The beacon sender is the first socket opened and the probe server the second; later checks
    // rely on this order.
    auto sender = net->sockets[0];
    at(0);
    ASSERT_EQ(sender->sent.size(), 1u);
    EXPECT_EQ(std::get<1>(sender->sent[0]), "10.255.255.255");
    // Beacons go to the beacon port, where listeners wait, and probes go to the probe port.
    EXPECT_EQ(std::get<2>(sender->sent[0]), FAKE_PORTS.beacon);
    EXPECT_EQ(jz::parse_json(std::get<0>(sender->sent[0]))->at("roomId"), "K7QX");
    at(999);
    EXPECT_EQ(sender->sent.size(), 1u);
    at(1000);
    EXPECT_EQ(sender->sent.size(), 2u);

    // Only the last of the four is answered: the others have the wrong case, a trailing space, or
    // no sender to reply to.
    probe_server->inbox.push_back({"jorvizet_probe", "10.0.0.7", 50000});
    probe_server->inbox.push_back({"JORVIZET_PROBE ", "10.0.0.7", 50000});
    probe_server->inbox.push_back({"JORVIZET_PROBE", "", 0});
    probe_server->inbox.push_back({"JORVIZET_PROBE", "10.0.0.7", 50000});
    // Called after the probes were queued but before a frame reads them, so the answer already
    // carries the new name.
    discovery->advertise(beacon("K7QX", "renamed", 2));  // the new beacon answers from now on
    at(1100);
    ASSERT_EQ(probe_server->sent.size(), 1u);
    EXPECT_EQ(std::get<1>(probe_server->sent[0]), "10.0.0.7");
    EXPECT_EQ(std::get<2>(probe_server->sent[0]), 50000);
    EXPECT_EQ(jz::parse_json(std::get<0>(probe_server->sent[0]))->at("roomName"), "renamed");
    EXPECT_EQ(net->sockets.size(), 2u);  // advertise reuses the open sockets

    discovery->stop_advertising();
    EXPECT_FALSE(sender->open);
    EXPECT_FALSE(probe_server->open);
    at(5000);
    // Still two: advertising again at 1100 did not bring a beacon round forward, and after the
    // stop none follows.
    EXPECT_EQ(sender->sent.size(), 2u);
}

TEST_F(Discovery, SenderGivenUpAfterThreeFailedRoundsWhileProbeAnswersGoOn) {
    // The fake network's only beacon target, so every round fails completely.
    net->unreachable.insert("10.255.255.255");
    discovery->advertise(beacon("K7QX", "room"));
    auto sender = net->sockets[0];
    auto probe_server = net->bound_to(FAKE_PORTS.probe);
    at(0);
    at(1000);
    EXPECT_TRUE(sender->open);
    at(2000);  // third failed round
    EXPECT_FALSE(sender->open);
    // The probe server has its own socket and lives on without the sender.
    probe_server->inbox.push_back({"JORVIZET_PROBE", "10.0.0.7", 50000});
    at(3000);
    EXPECT_EQ(probe_server->sent.size(), 1u);

    net->unreachable.clear();
    // Advertising again is what brings back a sender that was given up.
    discovery->advertise(beacon("K7QX", "room"));
    ASSERT_EQ(net->sockets.size(), 3u);  // a new sender; the probe server stays
    at(4000);
    EXPECT_EQ(net->sockets[2]->sent.size(), 1u);
}

// A taken probe port does not stop advertising. The server is tried again on the next advertise()
// call.
TEST_F(Discovery, ProbeServerRetriedWhenItsPortWasTaken) {
    net->taken.insert(FAKE_PORTS.probe);
    discovery->advertise(beacon("K7QX", "room"));
    EXPECT_FALSE(net->bound_to(FAKE_PORTS.probe));
    at(0);
    EXPECT_EQ(net->sockets[0]->sent.size(), 1u);  // beacons still go out
    net->taken.clear();
    discovery->advertise(beacon("K7QX", "room"));
    EXPECT_TRUE(net->bound_to(FAKE_PORTS.probe));
}

namespace {

// Real UDP sockets, every datagram to 127.0.0.1 only.
class LoopbackNetwork final : public jz::DiscoveryNetwork {
public:
    std::unique_ptr<jz::DatagramSocket> open_socket() override { return std::make_unique<jz::UdpDatagramSocket>(); }
    // Both target lists hold only loopback, so a host and a finder in this process reach each
    // other and nobody else.
    std::vector<std::string> beacon_targets() override { return {"127.0.0.1"}; }
    std::vector<std::string> probe_targets() override { return {"127.0.0.1"}; }
};

class LoopbackDiscovery : public ::testing::Test {
protected:
    // Each call builds a separate instance with its own network. The instances share one clock and
    // one frame source, so a single pump drives both ends.
    std::unique_ptr<LanDiscovery> make(jz::DiscoveryPorts ports) {
        return std::make_unique<LanDiscovery>(frames, std::make_unique<LoopbackNetwork>(), ports);
    }
    jz::ManualClock clock;
    jz::FrameClock frames{clock};
    jz::test::FramePump pump{frames};
};

}  // namespace

TEST_F(LoopbackDiscovery, AdvertiserAndListenerFindEachOther) {
    // Each loopback test has its own pair of ports, so a socket left from another test cannot
    // interfere.
    const jz::DiscoveryPorts ports{21000, 21001};
    auto host = make(ports);
    auto finder = make(ports);
    json last;
    QObject::connect(finder.get(), &LanDiscovery::rooms_changed, [&](const json& rooms) { last = rooms; });
    host->advertise(beacon("K7QX", "loop", 2, 4, 8790));
    ASSERT_TRUE(finder->start_listening());
    // last stays null until the first report arrives, and a list may come before the room is
    // heard, so both its type and its size are checked.
    ASSERT_TRUE(pump.until([&] { return last.is_array() && last.size() == 1; }));
    EXPECT_EQ(last[0]["roomId"], "K7QX");
    EXPECT_EQ(last[0]["address"], "127.0.0.1:8790");
    EXPECT_EQ(last[0]["humans"], 2);
}

TEST_F(LoopbackDiscovery, ListenerOnAFreePortHearsProbeAnswers) {
    const jz::DiscoveryPorts ports{21020, 21021};
    QUdpSocket blocker;  // holds the beacon port: broadcasts cannot reach the listener
    // DontShareAddress makes the finder's own bind to this port fail, which forces it onto a free
    // port. The room can then only be found by the answer to its probe.
    ASSERT_TRUE(blocker.bind(QHostAddress::AnyIPv4, ports.beacon, QAbstractSocket::DontShareAddress));
    auto host = make(ports);
    auto finder = make(ports);
    json last;
    QObject::connect(finder.get(), &LanDiscovery::rooms_changed, [&](const json& rooms) { last = rooms; });
    host->advertise(beacon("M2PQ", "probed"));
    ASSERT_TRUE(finder->start_listening());
    ASSERT_TRUE(pump.until([&] { return last.is_array() && last.size() == 1; }));
    EXPECT_EQ(last[0]["roomName"], "probed");
}

TEST_F(LoopbackDiscovery, ProbeServerAnswersOnlyTheExactProbeText) {
    const jz::DiscoveryPorts ports{21010, 21011};
    auto host = make(ports);
    host->advertise(beacon("K7QX", "answer"));
    QUdpSocket asker;
    // Bound to a fixed port so that the server has an address to answer to.
    ASSERT_TRUE(asker.bind(QHostAddress::LocalHost, 21012));
    asker.writeDatagram(QByteArray("jorvizet_probe"), QHostAddress::LocalHost, ports.probe);
    // Long enough for a wrong reply to arrive; the exact text below shows that the server was
    // running all along.
    pump.for_ms(100);
    EXPECT_FALSE(asker.hasPendingDatagrams());
    asker.writeDatagram(QByteArray("JORVIZET_PROBE"), QHostAddress::LocalHost, ports.probe);
    ASSERT_TRUE(pump.until([&] { return asker.hasPendingDatagrams(); }));
    // Sized from the waiting datagram, because readDatagram drops whatever does not fit.
    QByteArray answer(int(asker.pendingDatagramSize()), 0);
    asker.readDatagram(answer.data(), answer.size());
    EXPECT_EQ(jz::parse_json(answer.toStdString())->at("roomName"), "answer");
}
