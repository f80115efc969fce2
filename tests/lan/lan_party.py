"""A private LAN on one machine: a bridge and devices in network namespaces of their own.

The harness must run in a network namespace that has nothing but loopback (the test command
starts it under `unshare -n`); it refuses to build anything otherwise. Devices get addresses
from one private /24 that exists only on this bridge, and each device's own firewall drops and
counts anything addressed outside the bridge's subnet, so no packet can leave. Every process
the harness starts dies with it (parent-death signal), and the namespaces, links and bridge go
with the processes; `close` checks that nothing is left.
"""

import ctypes
import json
import os
import shutil
import signal
import subprocess
import threading
import time

SUBNET = "10.77.0"
BRIDGE = "jzlan0"
GATEWAY = SUBNET + ".254"
BEACON_PORT = 8786
PROBE_PORT = 8785
HOST_PORT = 8787

_libc = ctypes.CDLL("libc.so.6", use_errno=True)


def _die_with_parent():
    _libc.prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


def run(*args, stdin=None):
    """Runs a command of the harness's namespace; fails loudly."""
    done = subprocess.run(list(args), input=stdin, capture_output=True, text=True, timeout=30)
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(args)}: {done.stderr.strip()}")
    return done.stdout


def links():
    return [line.split(":")[1].strip().split("@")[0] for line in run("ip", "-o", "link", "show").splitlines()]


class Timeout(AssertionError):
    pass


class Device:
    """One namespace with one link on the bridge, and the programs running in it."""

    def __init__(self, lan, index):
        self.lan = lan
        self.index = index
        self.name = f"d{index}"
        self.ip = f"{SUBNET}.{10 + index}"
        self.data = os.path.join(lan.work, self.name)
        self.host_link = f"vh{index}"
        os.makedirs(self.data, exist_ok=True)
        self.holder = lan.spawn(["unshare", "-n", "sleep", "900"])
        self._wait_own_namespace()
        run("ip", "link", "add", self.host_link, "type", "veth", "peer", "name", f"vd{index}")
        run("ip", "link", "set", f"vd{index}", "netns", str(self.holder.pid))
        run("ip", "link", "set", self.host_link, "master", BRIDGE, "up")
        self.sh(f"sysctl -qw net.ipv6.conf.all.disable_ipv6=1 net.ipv6.conf.default.disable_ipv6=1 && "
                f"ip link set lo up && ip link set vd{index} name eth0 && "
                f"ip addr add {self.ip}/24 dev eth0 && ip link set eth0 up && "
                f"ip route add default via {GATEWAY}")
        self.nft(f"""
            table inet jzguard {{
              chain out {{
                type filter hook output priority 0; policy accept;
                oifname "lo" accept
                ip daddr {SUBNET}.0/24 accept
                ip daddr 255.255.255.255 accept
                meta nfproto ipv6 drop
                counter name escaped drop
              }}
              counter escaped {{ }}
            }}""")
        self.proc = None
        self.lines = []
        self._cond = threading.Condition()
        self._cursor = 0

    def _wait_own_namespace(self):
        own = os.readlink("/proc/self/ns/net")
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            try:
                if os.readlink(f"/proc/{self.holder.pid}/ns/net") != own:
                    return
            except FileNotFoundError:
                pass
            time.sleep(0.01)
        raise RuntimeError("device namespace did not appear")

    def enter(self):
        return ["nsenter", "-t", str(self.holder.pid), "-n", "--"]

    def sh(self, script):
        done = subprocess.run(self.enter() + ["sh", "-c", script], capture_output=True, text=True, timeout=30)
        if done.returncode != 0:
            raise RuntimeError(f"{self.name}: {script}: {done.stderr.strip()}")
        return done.stdout

    def nft(self, rules):
        done = subprocess.run(self.enter() + ["nft", "-f", "-"], input=rules, capture_output=True, text=True,
                              timeout=30)
        if done.returncode != 0:
            raise RuntimeError(f"{self.name}: nft: {done.stderr.strip()}")

    def _counter(self, table, name):
        out = self.sh(f"nft list counter inet {table} {name}")
        return int(out.split("packets")[1].split()[0])

    def escaped(self):
        """Packets this device tried to send outside the bridge's subnet."""
        return self._counter("jzguard", "escaped")

    def watch_beacons(self):
        """Counts the broadcast beacons that arrive (probe answers come from the probe port)."""
        self.nft(f"""
            table inet jzwatch {{
              counter beacons {{ }}
              chain in {{ type filter hook input priority -20; policy accept;
                          udp dport {BEACON_PORT} udp sport != {PROBE_PORT} counter name beacons; }}
            }}""")

    def beacons(self):
        return self._counter("jzwatch", "beacons")

    # --- Faults on this device's link ---

    def cut(self, outbound=True):
        """Drops everything arriving on the link and, unless told otherwise, everything leaving."""
        out = 'oifname "eth0" drop;' if outbound else ""
        self.nft(f"""
            table inet jzfault {{
              chain in {{ type filter hook input priority -10; policy accept; iifname "eth0" drop; }}
              chain out {{ type filter hook output priority -10; policy accept; {out} }}
            }}""")

    def lose(self, percent):
        """Drops `percent` % of the packets on the link in each direction."""
        self.nft(f"""
            table inet jzfault {{
              counter lost {{ }}
              counter carried {{ }}
              chain in {{ type filter hook input priority -10; policy accept;
                          iifname "eth0" counter name carried numgen random mod 100 < {percent} counter name lost drop; }}
              chain out {{ type filter hook output priority -10; policy accept;
                           oifname "eth0" counter name carried numgen random mod 100 < {percent} counter name lost drop; }}
            }}""")

    def lost(self):
        """Packets dropped by `lose`, and all the packets it saw."""
        return self._counter("jzfault", "lost"), self._counter("jzfault", "carried")

    def block_beacons(self):
        """Drops broadcast beacons on arrival; probe answers (from the probe port) still pass."""
        self.nft(f"""
            table inet jzfault {{
              counter beacons {{ }}
              chain in {{ type filter hook input priority -10; policy accept;
                          udp dport {BEACON_PORT} udp sport != {PROBE_PORT} counter name beacons drop; }}
            }}""")

    def beacons_blocked(self):
        return self._counter("jzfault", "beacons")

    def heal(self):
        self.sh("nft delete table inet jzfault 2>/dev/null || true")

    # --- The device program ---

    def start(self, nickname, resume=False):
        args = [self.lan.device_bin, f"--data={self.data}", f"--name={nickname}"]
        if resume:
            args.append("--resume")
        self.proc = self.lan.spawn(self.enter() + args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   stderr=open(os.path.join(self.lan.work, f"{self.name}.err"), "ab"))
        self.lines = []
        self._cursor = 0
        log = open(os.path.join(self.lan.work, f"{self.name}.log"), "a")
        threading.Thread(target=self._read, args=(self.proc, log), daemon=True).start()
        self.expect(lambda l: l["ev"] == "ready", 20)
        return self

    def _read(self, proc, log):
        for raw in proc.stdout:
            log.write(raw.decode(errors="replace"))
            log.flush()
            try:
                line = json.loads(raw)
            except ValueError:
                continue
            line["at"] = time.monotonic()
            with self._cond:
                self.lines.append(line)
                self._cond.notify_all()

    def send(self, cmd, **fields):
        fields["cmd"] = cmd
        self.proc.stdin.write((json.dumps(fields) + "\n").encode())
        self.proc.stdin.flush()

    def call(self, cmd, timeout=10, **fields):
        """Sends a command and returns its result record."""
        mark = len(self.lines)
        self.send(cmd, **fields)
        return self.expect(lambda l: l["ev"] == "result" and l["cmd"] == cmd, timeout, since=mark)["result"]

    def state(self):
        mark = len(self.lines)
        self.send("state")
        return self.expect(lambda l: l["ev"] == "state", 10, since=mark)

    def expect(self, match, timeout, since=None):
        """The first line from `since` (default: after the last expected one) that matches."""
        start = self._cursor if since is None else since
        deadline = time.monotonic() + timeout
        with self._cond:
            while True:
                for i in range(start, len(self.lines)):
                    if match(self.lines[i]):
                        self._cursor = i + 1
                        return self.lines[i]
                start = len(self.lines)
                left = deadline - time.monotonic()
                if left <= 0:
                    raise Timeout(f"{self.name}: nothing matched within {timeout} s; last lines: "
                                  f"{[json.dumps(l)[:160] for l in self.lines[-5:]]}")
                self._cond.wait(left)

    def mark(self):
        with self._cond:
            return len(self.lines)

    def seen(self, since=0):
        with self._cond:
            return list(self.lines[since:])

    def stop(self):
        """Quits the program by closing its input, as a harness that ends would."""
        if not self.proc:
            return
        self.proc.stdin.close()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self.proc = None

    def kill(self):
        if self.proc:
            self.proc.kill()
            self.proc.wait()
            self.proc = None


class Delay:
    """Delays both directions of a device's link by ms +- jitter: the link moves to a bridge of
    its own with tap A, tap B joins the LAN's bridge, and wirefilter carries frames between a
    hub on A and tap B."""

    def __init__(self, lan, device, ms, jitter):
        i = device.index
        self.side, self.tap_a, self.tap_b = f"jzside{i}", f"ta{i}", f"tb{i}"
        sock = os.path.join(lan.work, f"vde{i}")
        shutil.rmtree(sock, ignore_errors=True)
        run("ip", "link", "add", self.side, "type", "bridge")
        run("ip", "link", "set", self.side, "up")
        for tap in (self.tap_a, self.tap_b):
            run("ip", "tuntap", "add", "dev", tap, "mode", "tap")
        run("ip", "link", "set", self.tap_a, "master", self.side, "up")
        run("ip", "link", "set", device.host_link, "master", self.side)
        run("ip", "link", "set", self.tap_b, "master", BRIDGE, "up")
        log = open(os.path.join(lan.work, f"vde{i}.log"), "ab")
        # Both stay in the foreground, so they die with the harness.
        lan.spawn(["vde_switch", "--hub", "--tap", self.tap_a, "--sock", sock],
                  stdin=subprocess.PIPE, stdout=log, stderr=log)
        deadline = time.monotonic() + 10
        while not os.path.exists(os.path.join(sock, "ctl")):
            if time.monotonic() > deadline:
                raise RuntimeError("vde_switch did not start")
            time.sleep(0.05)
        lan.spawn(["wirefilter", "-v", f"{sock}:tap://{self.tap_b}", "-d", f"{ms}+{jitter}"],
                  stdin=subprocess.PIPE, stdout=log, stderr=log)


class Lan:
    def __init__(self, work, device_bin):
        self.work = work
        self.device_bin = device_bin
        self.devices = []
        self._procs = []

    def __enter__(self):
        extra = [name for name in links() if name != "lo"]
        if extra:
            raise SystemExit(f"refusing to build a LAN beside real links {extra}: run under unshare -n")
        shutil.rmtree(self.work, ignore_errors=True)
        os.makedirs(self.work)
        run("ip", "link", "set", "lo", "up")
        run("sysctl", "-qw", "net.ipv6.conf.all.disable_ipv6=1", "net.ipv6.conf.default.disable_ipv6=1")
        run("ip", "link", "add", BRIDGE, "type", "bridge")
        run("ip", "addr", "add", f"{GATEWAY}/24", "dev", BRIDGE)
        run("ip", "link", "set", BRIDGE, "up")
        # The harness's own namespace sends and takes nothing on the bridge: it only switches frames.
        run("nft", "-f", "-", stdin=f"""
            table inet jzgate {{
              chain in {{ type filter hook input priority 0; policy drop; iifname "lo" accept; }}
              chain out {{ type filter hook output priority 0; policy drop; oifname "lo" accept; }}
            }}""")
        return self

    def spawn(self, args, **kw):
        proc = subprocess.Popen(args, preexec_fn=_die_with_parent, **kw)
        self._procs.append(proc)
        return proc

    def device(self):
        dev = Device(self, len(self.devices) + 1)
        self.devices.append(dev)
        return dev

    def devices_up(self, count):
        return [self.device() for _ in range(count)]

    def __exit__(self, kind, value, trace):
        try:
            self.close()
        except AssertionError as fault:
            if kind is None:
                raise
            print(f"also: {fault}")  # the scenario's own failure goes first
        return False

    def close(self):
        """Ends every process, removes every link, and checks that nothing is left."""
        # Device programs quit when their input ends; one that does not end cleanly crashed.
        crashed = []
        for dev in self.devices:
            if dev.proc and dev.proc.stdin:
                try:
                    dev.proc.stdin.close()
                except OSError:
                    pass
        for dev in self.devices:
            if dev.proc:
                try:
                    code = dev.proc.wait(10)
                except subprocess.TimeoutExpired:
                    code = "no exit"
                if code != 0:
                    crashed.append(f"{dev.name}: {code}")
        for proc in reversed(self._procs):
            if proc.poll() is None:
                proc.send_signal(signal.SIGTERM)
        deadline = time.monotonic() + 10
        for proc in self._procs:
            try:
                proc.wait(max(0.1, deadline - time.monotonic()))
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
        for name in links():
            if name != "lo":
                subprocess.run(["ip", "link", "del", name], capture_output=True)
        subprocess.run(["nft", "delete", "table", "inet", "jzgate"], capture_output=True)
        left = [name for name in links() if name != "lo"]
        alive = [p.pid for p in self._procs if os.path.exists(f"/proc/{p.pid}")]
        own = os.readlink("/proc/self/ns/net")
        foreign = []
        for pid in os.listdir("/proc"):
            if pid.isdigit() and int(pid) in {p.pid for p in self._procs}:
                try:
                    if os.readlink(f"/proc/{pid}/ns/net") != own:
                        foreign.append(pid)
                except OSError:
                    pass
        if left or alive or foreign:
            raise AssertionError(f"left behind: links {left}, processes {alive}, namespaces {foreign}")
        if crashed:
            raise AssertionError(f"device programs did not quit cleanly: {crashed} (see their .err files)")
        print(f"cleanup: {len(self._procs)} processes ended, {len(self.devices)} namespaces and the bridge removed")
