#!/usr/bin/python3
"""What Orca would speak for the program, read from Orca's debug log.

Run by screen_reader_test.sh in a session with the accessibility bus and an X display:

    screen_reader_test.py PROGRAM WORK LANGUAGE

Orca runs with no speech engine: it cannot reach any speech server, so it only logs each
utterance ("SPEECH OUTPUT: '...'"). The program is started several times with Orca running
first, at the normal size and maximised, and once before Orca. Exits with 0 when every check
holds, and else prints what failed and what Orca said."""
import os
import re
import subprocess
import sys
import time

import pyatspi

CAPTION = "Zentavo 1.5"
# What Orca says, in each language the test runs in (LANGUAGE, set for Orca and the program
# alike): its own words, the roles as the program's toolkit names them, and the program's names
# and messages. The captions the window shows stay English in every language, and so do the
# names of the controls that show them.
SPEECH = {
    "en": {
        "reader on": "Screen reader on.",
        "caption": CAPTION + " frame.",
        "focus": "Numbers of phase 1 text.",
        "prediction button": "Prediction push button.",
        "clear button": "ClearField push button.",
        "notification": "notification ",
        "cleared": "Board cleared.",
        "prediction": "Prediction: ",
        "hit on": "Hit on %d. Hits: %d. Emotion control: %d percent.",
        "hit": "Hit. Hits: %d. Emotion control: %d percent.",
        "full hit": "Hit. Hits: %d. Emotion control: %d percent, full.",
        "hits": "Hits: ",
    },
    "de": {
        "reader on": "Bildschirmleser an.",
        "caption": CAPTION + " Rahmen.",
        "focus": "Zahlen der Phase 1 Text.",
        "prediction button": "Prediction Druckknopf.",
        "clear button": "ClearField Druckknopf.",
        "notification": "Benachrichtigung ",
        "cleared": "Spielfeld geleert.",
        "prediction": "Vorhersage: ",
        "hit on": "Treffer auf der %d. Treffer: %d. Emotionskontrolle: %d Prozent.",
        "hit": "Treffer. Treffer: %d. Emotionskontrolle: %d Prozent.",
        "full hit": "Treffer. Treffer: %d. Emotionskontrolle: %d Prozent, voll.",
        "hits": "Treffer: ",
    },
}
program, work, language = sys.argv[1], sys.argv[2], sys.argv[3]
SAY = SPEECH[language]
SPOKEN_CAPTION = SAY["caption"]
# The window's children that the test presses or reads, by their place.
BOARD, WIN_CLICK = 1, 16
# What each run of Orca said, in order.
speech_logs = []
processes = {}


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    spoken = Speech().said()
    print("Orca said:\n  " + "\n  ".join(spoken[-60:]), file=sys.stderr)
    for name, proc in processes.items():
        if proc.poll() is None:
            proc.kill()
    app_log = os.path.join(work, "program.log")
    if os.path.exists(app_log):
        sys.stderr.write("program: " + open(app_log, errors="replace").read())
    sys.exit(1)


def wait_for(condition, what, timeout=60):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        result = condition()
        if result:
            return result
        time.sleep(0.1)
    fail("timed out waiting for " + what)


class Speech:
    """The utterances in Orca's log, in order."""

    LINE = re.compile(r"^SPEECH OUTPUT: '(.*)'(?: voice=\S+)?$")

    def said(self):
        said = []
        for path in speech_logs:
            if os.path.exists(path):
                with open(path, errors="replace") as log:
                    said += [m.group(1) for m in map(self.LINE.search, log) if m]
        return said

    def mark(self):
        return len(self.said())

    def since(self, mark):
        return self.said()[mark:]

    def wait(self, pattern, since, what, timeout=60):
        """The first utterance after mark that pattern matches (re.search), waited for."""
        regex = re.compile(pattern)
        return wait_for(
            lambda: next((m for m in map(regex.search, self.since(since)) if m), None),
            what,
            timeout,
        )


speech = Speech()


def set_reader(enabled):
    """What a desktop does when the screen reader is switched on or off."""
    subprocess.run(
        [
            "dbus-send",
            "--session",
            "--print-reply",
            "--dest=org.a11y.Bus",
            "/org/a11y/bus",
            "org.freedesktop.DBus.Properties.Set",
            "string:org.a11y.Status",
            "string:ScreenReaderEnabled",
            "variant:boolean:" + ("true" if enabled else "false"),
        ],
        check=True,
        stdout=subprocess.DEVNULL,
    )


def start_orca():
    """Orca with its own settings, no braille and no speech server. Orca's output log for its
    regression tests (the logger "speech") goes to a file of its own, line by line; its debug
    log, which slows it down manyfold, only when SCREEN_READER_TEST_DEBUG is set."""
    set_reader(True)
    env = dict(
        os.environ,
        GSETTINGS_BACKEND="memory",
        SPEECHD_ADDRESS="unix_socket:" + os.path.join(work, "no-speech-server"),
        SPEECHD_CMD="/bin/false",
    )
    run = len(speech_logs) + 1
    log = os.path.join(work, "speech-%d.log" % run)
    speech_logs.append(log)
    launcher = os.path.join(work, "orca_launcher.py")
    # Orca's own launcher, without its refusal to start while the user runs another Orca
    # outside this session.
    with open(launcher, "w") as f:
        f.write(
            "import builtins, logging, runpy, sys\n"
            "handler = logging.FileHandler(sys.argv.pop(1))\n"
            "handler.setFormatter(logging.Formatter('%(message)s'))\n"
            "logging.getLogger('speech').addHandler(handler)\n"
            "launcher = runpy.run_path('/usr/bin/orca', run_name='orca_launcher')\n"
            "names = launcher['main'].__globals__\n"
            "names['otherOrcas'] = lambda: []\n"
            "names['open'] = lambda name, mode='r': builtins.open(name, mode, buffering=1)\n"
            "sys.exit(launcher['main']())\n"
        )
    prefs = os.path.join(work, "orca-settings")
    os.makedirs(prefs, exist_ok=True)
    command = ["/usr/bin/python3", launcher, log, "-u", prefs, "-d", "braille"]
    if os.environ.get("SCREEN_READER_TEST_DEBUG"):
        command += ["--debug-file", os.path.join(work, "orca-debug-%d.log" % run)]
    processes["orca"] = subprocess.Popen(
        command,
        env=env,
        stdout=subprocess.DEVNULL,
        stderr=open(os.path.join(work, "orca.err"), "w"),
    )
    # Orca says so once it listens to events.
    wait_for(
        lambda: "SPEECH OUTPUT: '%s'" % SAY["reader on"] in log_text(log)
        or processes["orca"].poll() is not None,
        "Orca to start",
    )
    if processes["orca"].poll() is not None:
        fail("Orca ended at start: " + open(os.path.join(work, "orca.err")).read())


def log_text(path):
    if not os.path.exists(path):
        return ""
    with open(path, errors="replace") as log:
        return log.read()


def stop_orca():
    orca = processes.pop("orca")
    orca.terminate()
    try:
        orca.wait(30)
    except subprocess.TimeoutExpired:
        orca.kill()
        orca.wait()
    set_reader(False)


def start_program(*args):
    processes["program"] = subprocess.Popen(
        [program, *args],
        stdout=open(os.path.join(work, "program.log"), "w"),
        stderr=subprocess.STDOUT,
    )
    return wait_for(window_id, "the window")


def window_id():
    found = subprocess.run(
        ["xdotool", "search", "--name", "^" + re.escape(CAPTION) + "$"],
        capture_output=True,
        text=True,
    ).stdout.split()
    return found[0] if found else None


def close_program(wid):
    program = processes.pop("program")
    subprocess.run(["wmctrl", "-i", "-c", wid], check=True)
    try:
        status = program.wait(30)
    except subprocess.TimeoutExpired:
        program.kill()
        fail("the program did not close")
    if status != 0:
        fail("the program ended with %d" % status)
    log = open(os.path.join(work, "program.log"), errors="replace").read()
    if re.search(r"ERROR: (Address|Leak)Sanitizer|runtime error", log):
        fail("the sanitizers reported errors")


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "100", *names], check=True)


def frame():
    """The window as AT-SPI shows it."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is None:
            continue
        app.clearCache()
        for window in app:
            if window is not None and window.name == CAPTION:
                return window
    return None


def child(index):
    window = wait_for(frame, "the window on the accessibility bus")
    window.clearCache()
    return window.getChildAtIndex(index)


def lit():
    board = child(BOARD)
    numbers = [board.getChildAtIndex(i) for i in range(board.childCount)]
    for number in numbers:
        number.clearCache()
    return [int(n.name) for n in numbers if n.getState().contains(pyatspi.STATE_CHECKED)]


def press(accessible):
    accessible.queryAction().doAction(0)


# Orca speaks a notification by its role and its name.
def notification(message):
    """A pattern for the notification that tells message, a literal text."""
    return "^" + re.escape(SAY["notification"] + message) + "$"


PREDICTION = "^" + re.escape(SAY["notification"] + SAY["prediction"]) + r"([\d, ]+)\.$"
CLEARED = notification(SAY["cleared"])


def check_prediction(mark, what):
    """Waits for the end of a prediction to be spoken and checks it against the board: the 18
    lit numbers in board order, in one utterance."""
    spoken = speech.wait(PREDICTION, mark, "the end of " + what + " to be spoken")
    numbers = [int(n) for n in spoken.group(1).split(", ")]
    if len(numbers) != 18 or numbers != lit():
        fail("%s was spoken as %s, and the board shows %s lit" % (what, numbers, lit()))
    return numbers


def count(pattern, utterances):
    return sum(1 for u in utterances if re.search(pattern, u))


def heard_start(mark, what):
    """Waits for Orca to speak the window's caption and then the control with the focus, the
    first list."""
    speech.wait("^" + re.escape(SPOKEN_CAPTION) + "$", mark, "the caption " + what)
    caption = speech.since(mark).index(SPOKEN_CAPTION)
    speech.wait("^" + re.escape(SAY["focus"]) + "$", mark + caption, "the focus " + what)


def launch(*args):
    """Starts the program and waits for Orca to speak its start."""
    mark = speech.mark()
    wid = start_program(*args)
    heard_start(mark, "at a start %s" % (args or "at the normal size",))
    return wid, mark


def play_from_the_keyboard():
    """The focus starts in the first list; Tab walks to the Prediction command, Space performs
    it; Shift+Tab goes back to ClearField, which empties the board."""
    wid, mark = launch()
    keys(*["Tab"] * 7)
    speech.wait("^" + re.escape(SAY["prediction button"]) + "$", mark, "the focus on Prediction")
    predicted = speech.mark()
    keys("space")
    first = check_prediction(predicted, "a prediction from the keyboard")

    cleared = speech.mark()
    keys("shift+Tab")
    speech.wait("^" + re.escape(SAY["clear button"]) + "$", cleared, "the focus on ClearField")
    keys("space")
    speech.wait(CLEARED, cleared, "the cleared board")
    if lit():
        fail("the board shows %s after ClearField" % lit())

    # A number's Press, as a screen reader performs it, starts the next prediction.
    pressed = speech.mark()
    press(child(BOARD).getChildAtIndex(17))
    check_prediction(pressed, "a prediction by a number's Press")
    close_program(wid)
    said = speech.since(mark)
    if count(PREDICTION, said) != 2 or count(CLEARED, said) != 1:
        fail("two predictions and a clear were not spoken once each")
    print("keyboard: %s" % first)


def play_hits():
    """A hit on a lit number, then the WinClick command up to the 20th hit."""
    hit_mark = speech.mark()
    press(child(BOARD).getChildAtIndex(4))
    check_prediction(hit_mark, "a prediction by a number's Press")
    number = lit()[0]
    hit_mark = speech.mark()
    press(child(BOARD).getChildAtIndex(number))
    speech.wait(notification(SAY["hit on"] % (number, 1, 5)), hit_mark, "the first hit")
    check_prediction(hit_mark, "the prediction after a hit")
    for hits in range(2, 21):
        mark = speech.mark()
        press(child(WIN_CLICK))
        told = SAY["full hit"] if hits == 20 else SAY["hit"]
        speech.wait(notification(told % (hits, 5 * hits)), mark, "hit %d" % hits)
        # As a player would, the next hit waits for the prediction that this one started.
        check_prediction(mark, "the prediction after hit %d" % hits)
    said = speech.since(hit_mark)
    hit_counts = r"\b" + re.escape(SAY["hits"]) + r"\d"
    if count(hit_counts, said) != 20 or count(PREDICTION, said) != 20:
        fail(
            "20 hits and their predictions were spoken %d and %d times"
            % (count(hit_counts, said), count(PREDICTION, said))
        )


def main():
    # Orca first: every start speaks the caption, at the normal size and maximised.
    start_orca()
    play_from_the_keyboard()
    for args in [(), (), ("--start=maximized",)]:
        wid, _ = launch(*args)
        close_program(wid)
    stop_orca()

    # Orca started once the window is up.
    wid = start_program()
    mark = speech.mark()
    start_orca()
    heard_start(mark, "once Orca starts later")
    play_hits()
    close_program(wid)
    stop_orca()
    print("Orca spoke the caption and the focus at 5 starts, 25 predictions, a clear and 20 hits")


main()
