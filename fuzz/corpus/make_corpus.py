#!/usr/bin/env python3
"""Writes the fuzzers' seed corpora (one folder per fuzzer) from the edge cases of each input."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def write(fuzzer, name, data):
    folder = os.path.join(HERE, fuzzer)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("latin-1"))


def record(start, end, wave, channel, label="label", sep=""):
    return f"{label}\n{start}\n{end}\n{wave}\n{channel}\n{sep}\n"


DECIMALS = ["", "0", "-0", "+5", "5", "0x10", "inf", "nan", "1e400", "-1e400", "1e-400", "4.9e-324",
            "2e-324", "359999", "359999.0000001", "100.01", "  7", "\t\n\v\f\r3", "1.", ".5", ".", "e5",
            "1e", "1e+", "1e-", "12 s", "10 seconds", "--1", "+-1", "1.2.3", "1e5e5", "0.000000000001e12",
            "9" * 400, "0." + "0" * 400 + "1", "1e99999999999999999999", "1e-99999999999999999999",
            "2147483647.9", "-2147483648.5", "-2147483649", "1e12"]
for i, text in enumerate(DECIMALS):
    write("decimal", f"d{i:02d}", text)

two = record(10, 9, "Sound/Rozez_UZA/ten.wav", 0) + record(5, 4, "Sound/Rozez_UZA/five.wav", 1)
EVENTS = {
    "empty": "",
    "two-no-final-lf": two[:-1],
    "two-final-lf": two,
    "twenty-one": "".join(record(21 - k, 20 - k, "w.wav", 0) for k in range(21)),
    "inverted-third": two + record(5, 6, "c.wav", 0),
    "equal-window": record(5, 5, "c.wav", 0),
    "channel-2": record(4, 3, "a.wav", 2),
    "channel-minus-1": record(4, 3, "a.wav", -1),
    "channel-1e12": record(4, 3, "a.wav", "1e12"),
    "channel-fractions": record(4, 3, "a.wav", 1.9) + record(3, 2, "b.wav", 0.5),
    "path-49": record(4, 3, "p" * 49, 0) + record(2, 1, "b.wav", 0),
    "line-64k": "x" * (1 << 16) + "\n" + two,
    "crlf": two.replace("\n", "\r\n"),
    "lone-cr": two.replace("\n", "\r"),
    "nul-bytes": "lab\0el\n1\0 0\n0\n a\0b.wav\n0\n\n",
    "binary": bytes(range(256)) * 4,
    "no-sixth-line": "label\n4\n3\na.wav\n0\n",
    "ten-seconds": record("10 seconds", 9, "a.wav", 0),
}
for name, data in EVENTS.items():
    write("events_reader", name, data)

NAMES = ["good.txt", "GOOD.TXT", "sub\\nested.txt", "sub/nested.txt", "..\\secret.txt", "../secret.txt",
         ". .\\secret.txt", "sub\\..\\..\\secret.txt", "/etc/passwd", "\\secret.txt", "C:\\secret.txt",
         "", "n" * 30 + ".txt", "n" * 31 + ".txt", "missing.txt", "sub", "..", "...", "good.txt ",
         " good.txt"]
NAMES += ["fifo.txt", "FIFO.TXT", "zero.txt", "con.txt", "NUL", "good.txt.", "sub.\\nested.txt"]
for i, text in enumerate(NAMES):
    write("events_name", f"n{i:02d}", text)

# Host paths over the file fuzzer's private folder (host_file_fuzzer.cpp lists what it holds).
HOST_PATHS = ["Sound\\Rozez_UZA\\SoundEvents.txt", "sound\\rozez_uza\\soundevents.txt",
              "SOUND/ROZEZ_UZA/GOOD.TXT", "sound\\rozez_uza\\good.txt", "sound\\rozez_uza\\empty.txt",
              "sound\\rozez_uza\\sub\\nested.txt", "sound\\rozez_uza\\folder", "sound\\rozez_uza",
              "sound\\rozez_uza\\fifo", "sound\\rozez_uza\\fifo.txt", "sound\\rozez_uza\\link-good",
              "sound\\rozez_uza\\link-folder", "sound\\rozez_uza\\link-fifo", "sound\\rozez_uza\\link-null",
              "sound\\rozez_uza\\link-zero", "sound\\rozez_uza\\link-urandom", "sound\\rozez_uza\\link-tty",
              "sound\\rozez_uza\\dangling", "sound\\rozez_uza\\loop", "sound\\rozez_uza\\con.txt",
              "sound\\rozez_uza\\trail.", "sound\\rozez_uza\\good.txt ", "sound\\rozez_uza\\CON",
              "sound\\rozez_uza\\link-good\\x", "sound\\\\rozez_uza//SoundEvents.txt", "", "\\\\.\\pipe\\x",
              "sound\\" + "x" * 300, "\\".join(["a"] * 2100)]
for i, text in enumerate(HOST_PATHS):
    write("host_file", f"p{i:02d}", text)

# Host actions: four bytes each, op then three parameters (host_actions.h; ops in declaration order).
# Every run starts in a session of the harness's scenario (a "Rider" and a "Lander", the first with
# the focus).
ADD, INSERT, REMOVE, MOVE, REPLACE, ADD_MANY, REMOVE_ALL, FOCUS, OPEN, CLOSE, REDRAW, KEY, BUTTON, \
    CONFIRM, CANCEL, PILOT, STEP, BOUNDARY, SAVE, RESUME, RESTART = range(21)
REOPEN, NO_DISPLAY = 0, 1   # a resume's or restart's second byte: the host reopens the displays or not
RUN_STOP, NEXT, PREVIOUS, SELECT, INPUT, SOUND = range(6)
TEXT_10, TEXT_5, TEXT_2 = 5, 4, 7
STEP_1S, STEP_ZERO, STEP_TINY, STEP_LONG = 15, 0, 1, 22


def actions(*steps):
    return bytes(b for s in steps for b in (list(s) + [0, 0, 0])[:4])


setup = [(ADD, 1), (ADD, 3), (OPEN, 0), (REDRAW, 0)]
countdown = setup + [(KEY, 0, INPUT), (CONFIRM, TEXT_10, 0), (KEY, 0, NEXT), (KEY, 0, INPUT),
                     (CONFIRM, TEXT_5, 0), (KEY, 0, RUN_STOP)]
write("host_actions", "countdown-burn", actions(*countdown, *[(STEP, STEP_1S)] * 20))
write("host_actions", "boundaries", actions(*countdown, (BOUNDARY, 0, 4, 0), (BOUNDARY, 0, 4, 2),
                                            (BOUNDARY, 0, 0, 0), (BOUNDARY, 0, 0, 1), (BOUNDARY, 0, 1, 0),
                                            (BOUNDARY, 0, 3, 1), (STEP, STEP_ZERO)))
write("host_actions", "abort-by-pilot", actions(*countdown, *[(STEP, STEP_1S)] * 11, (PILOT, 0, 0, 0),
                                                *[(STEP, STEP_1S)] * 8, (BOUNDARY, 0, 2, 1)))
write("host_actions", "past-thirty", actions(*setup, (ADD_MANY, 11), (ADD_MANY, 11), (ADD_MANY, 11),
                                             (FOCUS, 33), (KEY, 0, RUN_STOP), (STEP, STEP_1S), (FOCUS, 2),
                                             (KEY, 0, RUN_STOP), (MOVE, 2, 31), (STEP, STEP_1S),
                                             (REMOVE_ALL,), (STEP, STEP_1S), (KEY, 0, RUN_STOP)))
write("host_actions", "list-changes", actions(*countdown, (STEP, STEP_1S), (INSERT, 0, 2), (MOVE, 0, 2),
                                              (REPLACE, 1, 5), (REMOVE, 0), (STEP, STEP_TINY),
                                              (STEP, STEP_LONG)))
write("host_actions", "events-files", actions(*setup, (KEY, 0, SOUND), (CONFIRM, 2, 1), (KEY, 0, SOUND),
                                              (CONFIRM, 3, 1), (KEY, 0, SOUND), (CONFIRM, 12, 1),
                                              (BUTTON, 0, 6, 0), (CONFIRM, 13, 1), (CANCEL,)))
# The host's sessions: a burn and a countdown saved, resumed (with and without a display afterwards) and
# run to their ends; a restart during a burn; a quicksave between steps; deletions before a resume.
write("host_actions", "resume-burn", actions(*countdown, *[(STEP, STEP_1S)] * 12, (SAVE,),
                                             (RESUME, 0, NO_DISPLAY), *[(STEP, STEP_1S)] * 6,
                                             (BOUNDARY, 0, 1, 0), (BOUNDARY, 0, 1, 1), (STEP, STEP_1S)))
write("host_actions", "resume-countdown", actions(*countdown, *[(STEP, STEP_1S)] * 4, (RESUME, 0, REOPEN),
                                                  (BOUNDARY, 0, 4, 0), (BOUNDARY, 0, 0, 0),
                                                  *[(STEP, STEP_1S)] * 8, (RESUME, 0, NO_DISPLAY),
                                                  *[(STEP, STEP_1S)] * 4))
write("host_actions", "resume-abort", actions(*countdown, *[(STEP, STEP_1S)] * 12, (KEY, 0, RUN_STOP),
                                              (STEP, STEP_1S), (RESUME, 0, REOPEN), (BOUNDARY, 0, 2, 0),
                                              (BOUNDARY, 0, 2, 2), (KEY, 0, RUN_STOP), *[(STEP, STEP_1S)] * 6))
write("host_actions", "restart-burn", actions(*countdown, *[(STEP, STEP_1S)] * 12, (RESTART, 0, NO_DISPLAY),
                                              *[(STEP, STEP_1S)] * 8, (OPEN, 0), (KEY, 0, RUN_STOP),
                                              (STEP, STEP_1S), (RESTART, 0, REOPEN), (STEP, STEP_1S)))
write("host_actions", "delete-then-resume", actions(*countdown, (STEP, STEP_1S), (ADD, 4), (REMOVE, 0, 1),
                                                    (REPLACE, 0, 5), (ADD, 2), (RESUME, 0, REOPEN),
                                                    *[(STEP, STEP_1S)] * 12))
# Long sequences: list churn around running countdowns and burns, the kind of run that only shows
# after hundreds of actions.
import random

churn = random.Random(12)
long_churn = list(countdown)
for k in range(700):
    op = churn.choice([ADD, INSERT, REMOVE, MOVE, REPLACE, FOCUS, KEY, KEY, CONFIRM, STEP, STEP, STEP,
                       REDRAW, PILOT, BUTTON, OPEN, CLOSE, ADD_MANY, CANCEL, BOUNDARY])
    long_churn.append((op, churn.randrange(256), churn.randrange(256), churn.randrange(256)))
write("host_actions", "long-churn", actions(*long_churn))
cycles = list(setup) + [(ADD_MANY, 11)]
for k in range(40):
    cycles += [(FOCUS, k % 13), (KEY, 0, INPUT), (CONFIRM, TEXT_2, 0), (KEY, 0, NEXT), (KEY, 0, INPUT),
               (CONFIRM, TEXT_2, 0), (KEY, 0, RUN_STOP), *[(STEP, STEP_1S)] * 3, (INSERT, k % 5, 1),
               (STEP, STEP_1S), (REMOVE, (k * 7) % 11), *[(STEP, STEP_1S)] * 2]
write("host_actions", "long-cycles", actions(*cycles))

SCENARIOS = {
    "good": '[run]\nduration = 20\nstep = 0.1\n\n[[vessel]]\nname = "Rider"\nfocus = true\n'
            'main = { count = 2, thrust = 1000, isp = 3000 }\n\n[[at]]\nt = 0\nkey = "S"\n\n'
            '[[expect]]\nt = 1\nstate = "countdown"\n',
    "unknown-key": '[run]\nspeed = 2\n',
    "unknown-table": '[flight]\nx = 1\n',
    "duration-negative": '[run]\nduration = -1\n',
    "step-zero": '[run]\nstep = 0\n',
    "step-and-rate": '[run]\nstep = 0.1\nsteps_per_second = 10\n',
    "nan": '[run]\nduration = nan\n',
    "inf": '[run]\nrefresh = inf\n',
    "text-for-number": '[run]\nduration = "ten"\n',
    "vessel-without-name": '[[vessel]]\nfocus = true\n',
    "count-too-big": '[[vessel]]\nname = "A"\nmain = { count = 65 }\n',
    "action-without-t": '[[vessel]]\nname = "A"\n[[at]]\nkey = "S"\n',
    "action-after-end": '[run]\nduration = 1\n[[vessel]]\nname = "A"\n[[at]]\nt = 5\nkey = "S"\n',
    "two-actions-one-entry": '[[vessel]]\nname = "A"\n[[at]]\nt = 0\nkey = "S"\ntype = "5"\n',
    "unknown-vessel": '[[vessel]]\nname = "A"\n[[at]]\nt = 0\nfocus = "B"\n',
    "lamp-without-lit": '[[vessel]]\nname = "A"\n[[expect]]\nt = 0\nlamp = "RUN"\n',
    "bad-lamp": '[[vessel]]\nname = "A"\n[[expect]]\nt = 0\nlamp = "FIRE"\nlit = true\n',
    "broken-toml": '[run\nduration = 1\n',
    "duplicate-key": '[run]\nduration = 1\nduration = 2\n',
    "binary": bytes(range(256)),
    "nul": '[run]\nduration = 1\0\n',
}
# Keys and headers of tens of thousands of parts: the TOML library's stack overflows on them unless
# the reader refuses them first. 30,000 parts: beyond the overflow in the sanitizer build.
deep = ".".join(["a"] * 30000)
vessel = '[[vessel]]\nname = "A"\ndry_mass = 1\n'
SCENARIOS.update({
    "deep-key": vessel + deep + " = 1\n",
    "deep-table": vessel + "[" + deep + "]\n",
    "deep-array-table": vessel + "[[" + deep + "]]\n",
    "deep-inline-key": vessel + "x = { y = 1, " + deep + " = 2 }\n",
    "deep-nested-inline": vessel + "x = " + "{ a.a.a.a.a.a.a.a = " * 250 + "1" + " }" * 250 + "\n",
    "deep-below-header": "[" + ".".join(["a"] * 40) + "]\n" + ".".join(["a"] * 40) + " = 1\n" + vessel,
    "key-of-64-parts": vessel + ".".join(["a"] * 64) + " = 1\n",
    "dots-in-strings": vessel + 'x = """\n' + deep[:2000] + '\n"""\n# ' + deep[:2000] + "\n",
})
for name, data in SCENARIOS.items():
    write("scenario", name, data)

# The module's block of a saved scenario, as a pilot may have edited it.
run = "state=burn coast=0 burn=4 main=50 hover=25 groups=main clock=burn cursor=4 highlight=00001"
BLOCKS = {
    "empty": "",
    "one-burn": f"  VERSION 1\n  VESSEL name=Rider-1 {run}\n",
    "countdown-and-abort": "  VERSION 1\n  VESSEL name=Rider%202 state=countdown coast=1.5 burn=10 main=100 hover=0 "
                           "groups=main+hover clock=coast cursor=4 highlight=00001 abort=2.5\n",
    "escaped-name": f"  VERSION 1\n  VESSEL name=R%253B {run}\n",
    "setup-settings": "  VERSION 1\n  VESSEL name=Rider-1 state=setup coast=359999 burn=0.1 main=0 hover=100 "
                      "groups=none clock=burn cursor=2 highlight=00100\n",
    "no-version": f"  VESSEL name=Rider-1 {run}\n",
    "later-version-more-fields": f"  VERSION 7\n  VESSEL name=Rider-1 {run} colour=red\n",
    "comment-and-end": f"  VERSION 1 ; saved\n  VESSEL name=Rider-1 {run}\nEND\n  VESSEL name=Rider%202 {run}\n",
    "second-of-its-name": f"  VERSION 1\n  VESSEL name=Rider-1 {run} index=2\n  VESSEL name= {run}\n",
    "out-of-range": "  VERSION 1\n  VESSEL name=Rider-1 state=burn coast=0 burn=1e999 main=-1 hover=25 groups=main "
                    "clock=burn cursor=9 highlight=2\n",
}
for name, data in BLOCKS.items():
    write("saved_block", name, data)
