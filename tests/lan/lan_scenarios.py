"""LAN party scenarios: real devices on a private bridge, with discovery, joins and faults.

    unshare -n -- python3 lan_scenarios.py SCENARIO --device lan_device --app jorvizet --work DIR

Each scenario builds its own LAN (lan_party.Lan), fails with an AssertionError, and always
removes what it built.
"""

import argparse
import os
import statistics
import sys
import time

from lan_party import HOST_PORT, Delay, Lan, Timeout
from picture import Picture

ROOM_NAME = "LAN Party"


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def host_room(host, name="Host", capacity=8, visible=True):
    host.start(name)
    room = host.call("create", roomName=ROOM_NAME, capacity=capacity, visible=visible)
    check(room["ok"], f"the host could not create its room: {room}")
    check(room["address"] == f"{host.ip}:{HOST_PORT}", f"the host serves at {room['address']}, not its LAN address")
    return room


def join(guest, how, room, host, name):
    guest.start(name)
    mark = guest.mark()
    began = time.monotonic()
    if how == "code":
        result = guest.call("join_code", code=room["roomId"])
    elif how == "address":
        result = guest.call("join_address", text=f"{host.ip}:{HOST_PORT}")
    else:
        result = guest.call("join_address", text=f"jorvizet://join?room={room['roomId']}&host={host.ip}:{HOST_PORT}")
    check(result.get("ok"), f"{guest.name}: join by {how} refused: {result}")
    entered = guest.expect(lambda l: l["ev"] in ("entered", "join_failed"), 15, since=mark)
    check(entered["ev"] == "entered", f"{guest.name}: join by {how} failed: {entered}")
    return entered, time.monotonic() - began


def members_of(device, count, timeout=10, since=0):
    """Waits until the device's room shows `count` members (from line `since` on)."""
    return device.expect(lambda l: l["ev"] == "room" and len(l["members"]) == count, timeout, since=since)


def check_consecutive(device, since, what):
    """Every numbered event from the device's join on arrived once and in order; the snapshot
    that a join or a resume may bring restarts the count at its own number."""
    expected = None
    for line in device.seen(since):
        if line["ev"] != "rx" or not isinstance(line.get("seq"), int):
            continue
        if line["type"] == "ROOM_SNAPSHOT":
            expected = line["seq"] + 1
            continue
        if line["type"] in ("JOIN_ACCEPTED", "JOIN_REJECTED", "COMMAND_RESULT", "AVATAR_DATA", "MJ_VIEW"):
            continue
        check(expected is not None, f"{device.name}: event {line['seq']} before any snapshot ({what})")
        check(line["seq"] == expected, f"{device.name}: event {line['seq']} where {expected} was due ({what})")
        expected += 1
    return expected - 1 if expected else 0


def chats_of(device, since=0):
    return [(l["sender"], l["text"]) for l in device.seen(since) if l["ev"] == "chat"]


def quiet_until(device, host, timeout=15):
    """Waits until the device has taken every event the host numbered."""
    deadline = time.monotonic() + timeout
    while True:
        want = host.state()["lastSeq"]
        have = device.state()["lastSeq"]
        if have == want:
            return have
        check(time.monotonic() < deadline, f"{device.name} stays at event {have}, the host is at {want}")
        time.sleep(0.3)


def chat_round(devices, per_device, tag):
    """Every device says `per_device` lines, interleaved; returns the lines in sending order."""
    lines = []
    for n in range(per_device):
        for dev in devices:
            text = f"{tag} {dev.name} #{n}"
            check(dev.call("chat", text=text).get("ok"), f"{dev.name}: chat refused")
            lines.append(text)
        time.sleep(0.7)  # five lines per three seconds is the room's chat limit per member
    return lines


def check_chats(devices, marks, lines, host):
    """Each device saw each line exactly once, all in one order: the host's."""
    deadline = time.monotonic() + 20
    while True:
        seen = {dev.name: [t for _, t in chats_of(dev, marks[dev.name]) if t in lines] for dev in devices}
        if all(len(s) >= len(lines) for s in seen.values()) or time.monotonic() > deadline:
            break
        time.sleep(0.2)
    order = seen[host.name]
    check(sorted(order) == sorted(lines), f"the host's chat is {order}")
    for dev in devices:
        check(seen[dev.name] == order, f"{dev.name} saw the chat as {seen[dev.name]}, the host as {order}")


# --- Scenarios ---

def discovery(lan):
    host, *guests = lan.devices_up(6)
    second = lan.device()
    room = host_room(host)
    for guest in guests:
        guest.watch_beacons()
        guest.start(f"Guest {guest.index}")
    began = time.monotonic()
    for guest in guests:
        guest.send("nearby")

    def listed(line, humans=None):
        return line["ev"] == "nearby" and any(
            r["roomId"] == room["roomId"] and (humans is None or r["humans"] == humans) for r in line["rooms"])

    for guest in guests:
        line = guest.expect(listed, 3)
        entry = next(r for r in line["rooms"] if r["roomId"] == room["roomId"])
        check(entry == {**entry, "roomName": ROOM_NAME, "humans": 1, "capacity": 8, "game": "mahjong",
                        "address": f"{host.ip}:{HOST_PORT}"}, f"{guest.name} lists {entry}")
    print(f"listed on 5 devices after {time.monotonic() - began:.2f} s")
    time.sleep(2.5)  # beacons every second
    for guest in guests:
        check(guest.beacons() >= 2, f"{guest.name} heard {guest.beacons()} beacons")

    # A second room on the same network: listed beside the first under a code of its own.
    second.start("Second host")
    other = second.call("create", roomName="Another Room", capacity=4, visible=True)
    check(other["roomId"] != room["roomId"], f"both rooms drew the code {room['roomId']}")
    for guest in guests:
        guest.expect(lambda l: l["ev"] == "nearby" and {r["roomId"] for r in l["rooms"]} ==
                     {room["roomId"], other["roomId"]}, 4)

    joiner = guests[0]
    joiner.send("join_code", code=room["roomId"])
    joiner.expect(lambda l: l["ev"] == "entered", 10)
    check(joiner.state()["hostAddress"] == f"{host.ip}:{HOST_PORT}", "the code led to the other room")
    began = time.monotonic()
    for guest in guests[1:]:
        guest.expect(lambda l: listed(l, humans=2), 4)
    print(f"member count 2 listed after {time.monotonic() - began:.2f} s")

    host.call("leave")
    gone_from = time.monotonic()
    for guest in guests[1:]:
        guest.expect(lambda l: l["ev"] == "nearby" and not any(r["roomId"] == room["roomId"] for r in l["rooms"]), 7)
    gone = time.monotonic() - gone_from
    print(f"gone from the lists after {gone:.2f} s")
    check(gone > 2.0, f"the room vanished after {gone:.2f} s, before its expiry")
    for dev in lan.devices:
        check(dev.escaped() == 0, f"{dev.name} sent {dev.escaped()} packets outside the bridge's subnet")


def joins(lan):
    host, *guests = lan.devices_up(8)
    room = host_room(host)
    guests[0].block_beacons()
    deadline = time.monotonic() + 3
    while guests[0].beacons_blocked() == 0:  # beacons arrive and are dropped: only a probe finds the room
        check(time.monotonic() < deadline, "no beacon reached the guest to be dropped")
        time.sleep(0.1)
    ways = ["code", "address", "link", "code", "address", "link", "code"]
    for guest, how in zip(guests, ways):
        _, took = join(guest, how, room, host, f"Guest {guest.index}")
        print(f"{guest.name} joined by {how} in {took:.2f} s")
        if guest is guests[0]:
            check(took < 4.0, f"the code search took {took:.2f} s")
    everyone = [host] + guests
    for dev in everyone:
        members_of(dev, 8)

    marks = {dev.name: dev.mark() for dev in everyone}
    lines = chat_round(everyone, 2, "hello")
    check_chats(everyone, marks, lines, host)

    for guest in guests:
        check(guest.call("ready", ready=True).get("ok"), f"{guest.name}: ready refused")
    host.expect(lambda l: l["ev"] == "room" and sum(m["ready"] for m in l["members"]) == 7, 10, since=0)
    refused = host.call("start")
    check(refused.get("error") == "mahjong_max_four_players", f"start with 8 members: {refused}")

    mark = host.mark()
    for guest in guests[1:]:
        guest.call("leave")
    members_of(host, 2, 10, since=mark)
    playing = [host, guests[0]]
    started = host.call("start")
    check(started.get("ok"), f"start refused: {started}")
    guests[0].expect(lambda l: l["ev"] == "game_started", 10)
    check(host.call("fast").get("ok"), "no mahjong match on the host")
    for dev in playing:
        dev.call("autoplay", on=True)
    check(host.call("begin").get("ok"), "the hand did not begin")
    began = time.monotonic()
    for dev in playing:
        dev.expect(lambda l: l["ev"] == "game_over", 90)
    print(f"the hand played to its end in {time.monotonic() - began:.1f} s")
    check(host.call("end_game").get("ok"), "the match did not end")
    guests[0].expect(lambda l: l["ev"] == "game_ended", 10)
    for dev in lan.devices:
        check(dev.escaped() == 0, f"{dev.name} sent packets outside the bridge's subnet")


def loss(lan):
    host, lossy, steady = lan.devices_up(3)
    room = host_room(host)
    lossy.lose(10)
    join(lossy, "address", room, host, "Lossy")
    join(steady, "address", room, host, "Steady")
    mark = {dev.name: dev.mark() for dev in (host, lossy, steady)}
    lines = chat_round([host, lossy, steady], 5, "lossy")
    for _ in range(10):
        check(host.call("burst", count=20).get("ok"), "the burst was refused")
        lossy.call("ready", ready=True)
        time.sleep(0.2)
    check_chats([host, lossy, steady], mark, lines, host)
    last = quiet_until(lossy, host, 30)
    check(last == check_consecutive(lossy, 0, "10 % loss"), "the lossy guest's events have a gap")
    check(not any(l["ev"] == "left" or l.get("state") == "reconnecting" for l in lossy.seen()),
          "the lossy guest lost its room")
    # To the room's end: its closing is the last numbered event.
    host.call("leave")
    left = lossy.expect(lambda l: l["ev"] == "left", 10)
    check(left["reason"] == "closed", f"the lossy guest left with {left}")
    last += 1
    check(check_consecutive(lossy, 0, "the close") == last, "the room's closing did not arrive in order")
    lost, carried = lossy.lost()
    check(lost >= 5 and 0.04 <= lost / carried <= 0.2, f"{lost} of {carried} packets were lost")
    print(f"{lost} of {carried} packets lost; events up to {last} all arrived, in order, once")


def partition(lan):
    host, cut, other = lan.devices_up(3)
    room = host_room(host)
    join(cut, "address", room, host, "Cut")
    join(other, "address", room, host, "Other")
    member_id = cut.state()["memberId"]

    # A short cut: the socket rides it out; what was said meanwhile arrives once.
    mark = cut.mark()
    cut.cut()
    check(cut.call("chat", text="said during the cut").get("ok"), "chat refused during the cut")
    other.call("chat", text="heard during the cut")
    host.call("burst", count=10)
    time.sleep(5)
    cut.heal()
    cut.expect(lambda l: l["ev"] == "rx" and l["type"] == "COMMAND_RESULT", 15, since=mark)
    last = quiet_until(cut, host, 20)
    check(last == check_consecutive(cut, 0, "5 s cut"), "events were lost or doubled by the 5 s cut")
    said = [t for _, t in chats_of(host) if t == "said during the cut"]
    check(len(said) == 1, f"the host applied the chat sent during the cut {len(said)} times")

    # Longer than the silence limit, and only the host's side lost: the chat reaches the host,
    # its answer does not; the guest reconnects, resumes with a replay and sends the chat again,
    # which the host answers from its memory of results.
    mark = cut.mark()
    cut.cut(outbound=False)
    check(cut.call("chat", text="sent before the drop").get("ok"), "chat refused before the drop")
    cut.expect(lambda l: l["ev"] == "connection" and l["state"] == "reconnecting", 15, since=mark)
    host.call("burst", count=40)
    cut.heal()
    healed = time.monotonic()
    cut.expect(lambda l: l["ev"] == "connection" and l["state"] == "online", 15, since=mark)
    accepted = cut.expect(lambda l: l["ev"] == "rx" and l["type"] == "JOIN_ACCEPTED", 1, since=mark)
    check(accepted["resumed"], "the guest was not taken up again")
    chat_rid = next(l["rid"] for l in cut.seen(mark) if l["ev"] == "tx" and l["type"] == "CHAT_SEND")
    answer = cut.expect(lambda l: l["ev"] == "rx" and l["type"] == "COMMAND_RESULT" and l["rid"] == chat_rid, 10,
                        since=mark)
    check(answer["ok"], "the resent chat was refused")
    last = quiet_until(cut, host, 20)
    check(last == check_consecutive(cut, 0, "replay"), "the replay lost or doubled events")
    after = cut.seen(mark)
    check(not any(l["ev"] == "rx" and l["type"] == "ROOM_SNAPSHOT" for l in after), "a snapshot came instead of a replay")
    first_new = next(l for l in after if l["ev"] == "rx" and l["type"] == "ROOM_STATE")
    print(f"resumed with a replay; first replayed event {first_new['at'] - healed:.2f} s after the link returned")
    said = [t for _, t in chats_of(host) if t == "sent before the drop"]
    check(len(said) == 1, f"the host applied the resent chat {len(said)} times")
    check(len([l for l in after if l["ev"] == "tx" and l["rid"] == chat_rid]) == 2, "the chat was not sent again")
    check(cut.state()["memberId"] == member_id, "the guest came back as someone else")

    # Past the event log: a snapshot instead of the replay.
    mark = cut.mark()
    cut.cut()
    cut.expect(lambda l: l["ev"] == "connection" and l["state"] == "reconnecting", 15, since=mark)
    host.call("burst", count=320)
    cut.heal()
    cut.expect(lambda l: l["ev"] == "connection" and l["state"] == "online", 15, since=mark)
    cut.expect(lambda l: l["ev"] == "rx" and l["type"] == "ROOM_SNAPSHOT", 5, since=mark)
    last = quiet_until(cut, host, 20)
    check(last == check_consecutive(cut, 0, "snapshot"), "events after the snapshot were lost or doubled")
    check(cut.state()["memberId"] == member_id, "the guest came back as someone else")


def grace(lan):
    host, cut = lan.devices_up(2)
    room = host_room(host)
    join(cut, "address", room, host, "Cut")
    member_id = cut.state()["memberId"]
    check(host.call("start").get("ok"), "start refused")
    host.expect(lambda l: l["ev"] == "room" and any(s["memberId"] == member_id for s in l["seats"]), 5, since=0)
    mark = cut.mark()
    began = time.monotonic()
    cut.cut()
    left = cut.expect(lambda l: l["ev"] == "left", 50, since=mark)
    check(left["reason"] == "host_lost", f"the guest left with {left}")
    gave_up = time.monotonic() - began
    check(any(l["ev"] == "notice" for l in cut.seen(mark)), "no lost-host notice")
    host_mark = 0
    host.expect(lambda l: l["ev"] == "room" and len(l["members"]) == 1 and l["gameActive"] and
                all(s["memberId"] != member_id for s in l["seats"]), 50, since=host_mark)
    removed = time.monotonic() - began
    print(f"the guest gave up after {gave_up:.1f} s; the host gave its seat to the AI after {removed:.1f} s")
    # The host notices a silent link after its idle limit (15 s), then keeps the seat 60 s.
    check(70 <= removed <= 82, f"the seat went to the AI after {removed:.1f} s")
    check(38 <= gave_up <= 46, f"the guest gave the host up after {gave_up:.1f} s")
    cut.heal()
    entered, _ = join(cut, "address", room, host, "Cut")
    check(entered["memberId"] != member_id, "the returning guest got its old member back")
    members_of(host, 2, 10)


def host_loss(lan):
    host, stays, restarts = lan.devices_up(3)
    room = host_room(host)
    join(stays, "address", room, host, "Stays")
    join(restarts, "address", room, host, "Restarts")
    ids = {dev.name: dev.state()["memberId"] for dev in (stays, restarts)}
    marks = {dev.name: dev.mark() for dev in (stays, restarts)}
    host.cut()
    began = time.monotonic()
    for dev in (stays, restarts):
        dev.expect(lambda l: l["ev"] == "connection" and l["state"] == "reconnecting", 15, since=marks[dev.name])
    noticed = time.monotonic() - began
    check(8 <= noticed <= 14, f"the guests noticed the lost host after {noticed:.1f} s")
    # One guest's app is closed while the host is away and started again: its saved session
    # brings it back.
    restarts.kill()
    restarts.start("Restarts", resume=True)
    time.sleep(3)
    host.heal()
    healed = time.monotonic()
    stays.expect(lambda l: l["ev"] == "connection" and l["state"] == "online", 10, since=marks[stays.name])
    entered = restarts.expect(lambda l: l["ev"] == "entered", 15, since=0)
    back = time.monotonic() - healed
    check(back <= 5, f"the guests came back {back:.1f} s after the host")
    check(entered["memberId"] == ids[restarts.name], "the restarted guest did not resume its member")
    check(any(l["ev"] == "rx" and l["type"] == "JOIN_ACCEPTED" and l["resumed"] for l in restarts.seen()),
          "the saved session was not used")
    check(stays.state()["memberId"] == ids[stays.name], "the staying guest came back as someone else")
    members_of(host, 3, 5)
    for dev in (stays, restarts):
        quiet_until(dev, host, 15)
    print(f"lost host noticed after {noticed:.1f} s; back {back:.1f} s after it returned")


def delay(lan):
    host, slow, fast = lan.devices_up(3)
    room = host_room(host)
    Delay(lan, slow, 100, 50)
    join(slow, "code", room, host, "Slow")
    join(fast, "address", room, host, "Fast")
    marks = {dev.name: dev.mark() for dev in (host, slow, fast)}
    lines = chat_round([host, slow, fast], 3, "delayed")
    check_chats([host, slow, fast], marks, lines, host)
    for dev in (slow, fast):
        rtts = []
        for i in range(20):
            mark = dev.mark()
            dev.send("ready", ready=i % 2 == 0)
            rtts.append(dev.expect(lambda l: l["ev"] == "rx" and l["type"] == "COMMAND_RESULT", 10, since=mark)["rttMs"])
        rtts.sort()
        print(f"{dev.name}: command round trip p50 {statistics.median(rtts):.1f} ms, max {rtts[-1]:.1f} ms")
        if dev is slow:
            check(statistics.median(rtts) >= 150, f"the delayed link answers in {statistics.median(rtts):.1f} ms")
    mark = slow.mark()
    slow.cut()
    host.call("burst", count=6)
    time.sleep(5)
    slow.heal()
    last = quiet_until(slow, host, 20)
    check(last == check_consecutive(slow, 0, "delay"), "the delayed guest lost or doubled events")
    check(not any(l["ev"] == "left" for l in slow.seen(mark)), "the delayed guest left")


def _app_env(device):
    return dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=device.data,
                XDG_DATA_HOME=os.path.join(device.data, "data"), XDG_CONFIG_HOME=os.path.join(device.data, "config"))


def screens(lan):
    """The real app on two devices of one room: the host's landscape room with six members and a
    guest's portrait room with its chat bubble, saved as pictures and checked."""
    host, *guests = lan.devices_up(6)
    host_png = os.path.join(lan.work, "lan_host_room.png")
    guest_png = os.path.join(lan.work, "lan_guest_room.png")
    log = open(os.path.join(lan.work, "apps.log"), "ab")
    host_app = lan.spawn(host.enter() + [lan.app_bin, "--page=host", "--name=LAN Party", "-qwindowgeometry",
                                         "1280x720", "--shot=" + host_png, "--quit_after=22"],
                         env=_app_env(host), stdout=log, stderr=log)
    first = guests[0].start("Guest 2")
    deadline = time.monotonic() + 20
    while True:  # until the host app has opened its room
        first.call("join_address", text=f"{host.ip}:{HOST_PORT}")
        if first.expect(lambda l: l["ev"] in ("entered", "join_failed"), 10)["ev"] == "entered":
            break
        check(time.monotonic() < deadline, "the host app never opened its room")
        time.sleep(0.5)
    guest_app = lan.spawn(guests[4].enter() + [lan.app_bin, "--page=join", f"--join={host.ip}:{HOST_PORT}",
                                               "--say=Ready to play? 🎮", "--shot=" + guest_png, "--quit_after=10"],
                          env=_app_env(guests[4]), stdout=log, stderr=log)
    guest_began = time.monotonic()
    for guest in guests[1:4]:
        join(guest, "address", {}, host, f"Guest {guest.index}")
    members_of(guests[0], 6, 15)
    # A bubble lives four seconds: this one is said shortly before the guest's picture.
    time.sleep(max(0.0, guest_began + 8.5 - time.monotonic()))
    check(guests[0].call("chat", text="Hello from Guest 2!").get("ok"), "chat refused")
    for app in (guest_app, host_app):
        check(app.wait(40) == 0, "an app did not quit cleanly after its picture")
    host_shot, guest_shot = Picture(host_png), Picture(guest_png)
    check(host_shot.width > host_shot.height, f"the host's room is {host_shot.width}x{host_shot.height}")
    check(guest_shot.height > guest_shot.width, f"the guest's room is {guest_shot.width}x{guest_shot.height}")
    for shot in (host_shot, guest_shot):
        check(shot.colours() > 8, f"{shot.path} is blank")
    print(f"pictures: {host_png} and {guest_png}")


SCENARIOS = {f.__name__: f for f in (discovery, joins, loss, partition, grace, host_loss, delay, screens)}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    parser.add_argument("--device", required=True)
    parser.add_argument("--app", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    began = time.monotonic()
    failed = 0
    try:
        with Lan(args.work, args.device) as lan:
            lan.app_bin = args.app
            SCENARIOS[args.scenario](lan)
    except (AssertionError, Timeout) as fault:
        print(f"FAILED: {fault}")
        failed = 1
    print(f"{args.scenario}: {time.monotonic() - began:.1f} s")
    print(f"{1 - failed} passed, {failed} failed")
    return failed


if __name__ == "__main__":
    sys.exit(main())
