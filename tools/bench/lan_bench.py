"""Benchmarks over a private LAN of devices in their own network namespaces (tests/lan/lan_party.py):
command round trips for 1 guest and for 19 (a full room of 20), with and without 100 ms +- 50 ms on the guests' link,
and the time from a cut link's return to a resumed guest's first new room event.

    unshare -n -- python3 tools/bench/lan_bench.py --bench build-bench/tools/bench/LanRoundTripBench \\
        [--device build-test/tests/lan/lan_device] [--work /tmp/lan-bench]

Without --device the resume figure is left out.
"""

import argparse
import os
import statistics
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "lan"))

from lan_party import HOST_PORT, Delay, Lan  # noqa: E402


def round_trips(lan, bench, label):
    host, guest = lan.devices[0], lan.devices[1]
    out = subprocess.run(guest.enter() + [bench, "--benchmark_counters_tabular=true"],
                         env=dict(os.environ, JZ_LAN_HOST=f"{host.ip}:{HOST_PORT}"),
                         capture_output=True, text=True, timeout=240)
    print(f"--- {label}")
    print(out.stdout.strip())
    if out.returncode != 0:
        raise SystemExit(out.stderr)


def resume_times(lan, device_bin, repeats):
    """Cuts a guest's link past the silence limit while the host keeps numbering events, then
    times the first new event after the link returns."""
    lan.device_bin = device_bin
    host, guest = lan.devices[2], lan.devices[3]
    host.start("Host")
    host.call("create", roomName="Bench", capacity=8, visible=False)
    guest.start("Guest")
    guest.call("join_address", text=f"{host.ip}:{HOST_PORT}")
    guest.expect(lambda l: l["ev"] == "entered", 15)
    times = []
    for _ in range(repeats):
        mark = guest.mark()
        guest.cut()
        guest.expect(lambda l: l["ev"] == "connection" and l["state"] == "reconnecting", 15, since=mark)
        host.call("burst", count=20)
        back = guest.mark()
        guest.heal()
        healed = time.monotonic()
        line = guest.expect(lambda l: l["ev"] == "rx" and l["type"] == "ROOM_STATE", 15, since=back)
        times.append(line["at"] - healed)
        guest.expect(lambda l: l["ev"] == "rx" and l.get("seq") == host.state()["lastSeq"], 15, since=back)
    print(f"--- link return to the resumed guest's first new event, {repeats} cuts: "
          f"median {statistics.median(times) * 1000:.0f} ms, max {max(times) * 1000:.0f} ms")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bench", required=True)
    parser.add_argument("--device")
    parser.add_argument("--work", default="/tmp/lan-bench")
    parser.add_argument("--repeats", type=int, default=5)
    args = parser.parse_args()
    with Lan(args.work, args.device) as lan:
        host, guest = lan.devices_up(2)
        server = lan.spawn(host.enter() + [args.bench], env=dict(os.environ, JZ_LAN_SERVE="1"),
                           stdin=subprocess.PIPE)
        time.sleep(1)
        round_trips(lan, args.bench, "over the bridge")
        Delay(lan, guest, 100, 50)
        round_trips(lan, args.bench, "with 100 ms +- 50 ms on the guests' link")
        server.stdin.close()
        if args.device:
            lan.devices_up(2)
            resume_times(lan, args.device, args.repeats)


if __name__ == "__main__":
    main()
