#!/usr/bin/env python3
# The viewer started as automation starts programs, on a pseudo-terminal of its own with nobody
# there: a refused c ends at once with status 1 and never asks for Enter. Told by the menu's entry
# that a person watches its terminal (ROESSLER_PAUSE_ON_FAILURE=1), it keeps a refusal on screen
# until Enter, which a line typed ahead or the end of input gives too.
# Usage: tests/launchers.py VIEWER
import os
import pty
import select
import shlex
import subprocess
import sys
import tempfile
import time

viewer = sys.argv[1]
refusal = "c must be 2<c<20 !"
prompt = "Press Enter"
hang = 60  # seconds: a row ends in well under one; this only catches a wait
failures = 0


def check(what, got, want):
    global failures
    if got == want:
        print(f"ok: {what}")
    else:
        print(f"FAILED: {what}: got {got!r}, want {want!r}")
        failures += 1


def run(command, stdin=subprocess.DEVNULL, env=None):
    """The command's status and output; status None when it was still running after `hang`."""
    p = subprocess.Popen(command, stdin=stdin, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                         env=env, start_new_session=True)
    try:
        out, _ = p.communicate(timeout=hang)
        return p.returncode, out.decode(errors="replace")
    except subprocess.TimeoutExpired:
        os.killpg(p.pid, 9)
        out, _ = p.communicate()
        return None, out.decode(errors="replace")


def silent_pipe(command):
    """The command with standard input from a pipe that stays open and says nothing."""
    read_end, write_end = os.pipe()
    try:
        return run(command, stdin=read_end)
    finally:
        os.close(read_end)
        os.close(write_end)


def tmux_detached(command):
    """The command in a detached tmux session of the row's own server; its status once its pane
    is dead (remain-on-exit keeps the pane, and so the status), or "ended" when the pane has been
    dead for two seconds and tmux still tells no status (tmux 3.3 loses it now and then, when
    the pane's terminal closes before its process is reaped). No output: tmux may not have
    drawn the last of it when a pane ends at once, and the end is what the row is about."""
    with tempfile.TemporaryDirectory() as folder:
        socket, conf = os.path.join(folder, "socket"), os.path.join(folder, "tmux.conf")
        with open(conf, "w") as f:
            f.write("set -g remain-on-exit on\n")
        tmux = ["tmux", "-S", socket, "-f", conf]
        subprocess.run(tmux + ["new-session", "-d", "-s", "row", shlex.join(command)], check=True)
        try:
            status, dead_since = None, None
            deadline = time.monotonic() + hang
            while status is None and time.monotonic() < deadline:
                dead = subprocess.run(tmux + ["display", "-p", "-t", "row",
                                              "#{pane_dead} #{pane_dead_status}"],
                                      capture_output=True, text=True).stdout.split()
                now = time.monotonic()
                if dead[:1] == ["1"] and len(dead) == 2:  # dead, and its status known
                    status = int(dead[1])
                elif dead[:1] == ["1"] and now - (dead_since := dead_since or now) > 2:
                    status = "ended"
                else:
                    time.sleep(0.1)
            return status, None
        finally:
            subprocess.run(tmux + ["kill-server"], stderr=subprocess.DEVNULL)


script = ["script", "-qec"]
pty_spawn = [sys.executable, "-c", "import os, pty, sys; "
             "sys.exit(os.waitstatus_to_exitcode(pty.spawn(sys.argv[1:])))"]
pty_fork = [sys.executable, "-c", """
import os, pty, sys
pid, fd = pty.fork()
if pid == 0:
    os.execv(sys.argv[1], sys.argv[1:])
while True:  # as pexpect reads: to the end of output
    try:
        data = os.read(fd, 1024)
    except OSError:
        break
    if not data:
        break
    sys.stdout.buffer.write(data)
sys.exit(os.waitstatus_to_exitcode(os.waitpid(pid, 0)[1]))
"""]
launchers = [
    ("script, input from /dev/null", lambda c: run(script + [shlex.join(c), "/dev/null"])),
    ("script, a silent pipe", lambda c: silent_pipe(script + [shlex.join(c), "/dev/null"])),
    ("Python's pty.spawn", lambda c: run(pty_spawn + c)),
    ("a pty.fork read to its end", lambda c: run(pty_fork + c)),
    ("setsid -c under script",
     lambda c: run(script + [shlex.join(["setsid", "-w", "-c"] + c), "/dev/null"])),
    ("a detached tmux session", tmux_detached),
]
os.environ.pop("ROESSLER_PAUSE_ON_FAILURE", None)  # untold, unless a row says so
for name, launch in launchers:
    status, out = launch([viewer, "30"])
    # Where tmux tells no status, the pane's end within seconds shows that nothing waited.
    check(f"{name}: ended within seconds, with the refusal's status where told (got {status!r})",
          status in (1, "ended"), True)
    if out is not None:
        check(f"{name}: the refusal shown", refusal in out, True)
        check(f"{name}: no wait for Enter", prompt in out, False)


def on_terminal(args, typed):
    """The viewer, told to keep a failure on screen, on a pseudo-terminal: types `typed`, reads
    until the prompt shows (or the end); returns (its pid, the terminal, what it showed)."""
    pid, fd = pty.fork()
    if pid == 0:
        os.environ["ROESSLER_PAUSE_ON_FAILURE"] = "1"
        os.execv(viewer, [viewer] + args)
    os.write(fd, typed.encode())
    shown = b""
    deadline = time.monotonic() + hang
    while prompt.encode() not in shown and time.monotonic() < deadline:
        if select.select([fd], [], [], 0.1)[0]:
            try:
                data = os.read(fd, 1024)
            except OSError:
                break
            if not data:
                break
            shown += data
    return pid, fd, shown.decode(errors="replace")


def end_of(pid, fd):
    """The viewer's status once it ends, None if it still runs after `hang`."""
    deadline = time.monotonic() + hang
    while time.monotonic() < deadline:
        done, status = os.waitpid(pid, os.WNOHANG)
        if done:
            os.close(fd)
            return os.waitstatus_to_exitcode(status)
        time.sleep(0.05)
    os.kill(pid, 9)
    os.waitpid(pid, 0)
    os.close(fd)
    return None


# A refused c at the prompt stays until Enter: the line that answered the prompt is not it.
pid, fd, shown = on_terminal([], "30\n")
check("told: the refusal and the prompt", refusal in shown and prompt in shown, True)
time.sleep(1)
check("told: still waiting a second later", os.waitpid(pid, os.WNOHANG)[0], 0)
os.write(fd, b"\n")
check("told: Enter ends it, with the refusal's status", end_of(pid, fd), 1)
# A line typed ahead of the prompt answers it.
pid, fd, shown = on_terminal([], "30\n\n")
check("told: an Enter typed ahead ends it, with the refusal's status", end_of(pid, fd), 1)
# The end of input answers it (script sends it when its own input ends).
told = dict(os.environ, ROESSLER_PAUSE_ON_FAILURE="1")
status, out = run(script + [shlex.join([viewer, "30"]), "/dev/null"], env=told)
check("told: the end of input ends it, with the refusal's status", status, 1)
check("told: the prompt was shown", prompt in out, True)
# A success never waits.
status, out = run(script + [shlex.join([viewer, "--version"]), "/dev/null"], env=told)
check("told: --version ends at once with 0", status, 0)
check("told: no prompt after a success", prompt in out, False)

print(f"launchers: {failures} failed")
sys.exit(1 if failures else 0)
