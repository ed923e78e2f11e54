#!/usr/bin/python3
"""Reads and drives the program's window through AT-SPI, as a screen reader does.

Run by accessibility_test.sh, in a session whose accessibility bus is switched on, once the
program's window is up. Exits with 0 when every check holds, and else prints what failed."""
import os
import sys
import time

import pyatspi
from gi.repository import GLib

CAPTION = "Zentavo 1.5"
HIT_LABEL = 7  # the hit count's place among the window's children
# What the window calls its controls and tells, in each language the test runs it in
# (accessibility_test.sh's LANGUAGE argument). The captions the window shows stay English in
# every language, and so do the names of the controls that show them.
TEXTS = {
    "en": {
        "banner": "Zentavo, roulette predictor, version 1.5",
        "board": "Board",
        "progress": "Prediction",
        "hits": "Hits: %d",
        "lists": [
            "Numbers of phase 1",
            "Numbers of phase 2",
            "Numbers of phase 3",
            "Numbers left in phase 1",
            "Numbers left in phase 2",
            "Numbers left in phase 3",
        ],
        "count": "%d of 18",
        "prediction": "Prediction: %s.",
        "first hit": "Hit on %d. Hits: 1. Emotion control: 5 percent.",
        "gauge": "Emotion control:",
    },
    "de": {
        "banner": "Zentavo, Roulette-Vorhersage, Version 1.5",
        "board": "Spielfeld",
        "progress": "Vorhersage",
        "hits": "Treffer: %d",
        "lists": [
            "Zahlen der Phase 1",
            "Zahlen der Phase 2",
            "Zahlen der Phase 3",
            "Verbleibende Zahlen der Phase 1",
            "Verbleibende Zahlen der Phase 2",
            "Verbleibende Zahlen der Phase 3",
        ],
        "count": "%d von 18",
        "prediction": "Vorhersage: %s.",
        "first hit": "Treffer auf der %d. Treffer: 1. Emotionskontrolle: 5 Prozent.",
        "gauge": "Emotionskontrolle:",
    },
}
TEXT = TEXTS[os.environ.get("ACCESSIBILITY_TEST_LANGUAGE", "en")]
# The window's children in order: role and name. The gauge's label is named by its caption, which
# stays English, and the gauge by its name in the language. The last drawn number is a label
# named by its caption ("Label2" at start), the hit count one named by what it counts and its
# caption. The
# window's notification comes last, nameless and hidden until the window tells something.
TREE = (
    [
        ("image", TEXT["banner"]),
        ("panel", TEXT["board"]),
        ("progress bar", TEXT["progress"]),
        ("label", "Emotion control:"),
        ("progress bar", TEXT["gauge"]),
        ("push button", "Re-calculate"),
        ("label", "Label2"),
        ("label", TEXT["hits"] % 0),
    ]
    + [("text", name) for name in TEXT["lists"]]
    + [
        ("push button", "ClearField"),
        ("push button", "Prediction"),
        ("push button", "WinClick"),
        ("notification", ""),
    ]
)

# Qt tells of a new value as a change of the accessible-value property.
VALUE_CHANGED = "object:property-change:accessible-value"
NAME_CHANGED = "object:property-change:accessible-name"
# The window tells something unasked by naming its notification and showing it.
SHOWN = "object:state-changed:showing"
events = []


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def pump(seconds):
    """Lets AT-SPI deliver events for a while."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.01)


def wait_for(condition, what, timeout=60):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        result = condition()
        if result:
            return result
        pump(0.1)
    fail("timed out waiting for " + what)


def app():
    for candidate in pyatspi.Registry.getDesktop(0):
        if candidate is not None and candidate.name == "zentavo":
            return candidate
    return None


def children(accessible):
    accessible.clearCache()
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def name(accessible):
    accessible.clearCache()
    return accessible.name


def states(accessible):
    accessible.clearCache()
    return accessible.getState()


def value(accessible):
    v = accessible.queryValue()
    return v.currentValue, v.minimumValue, v.maximumValue


def actions(accessible):
    action = accessible.queryAction()
    return [action.getName(i) for i in range(action.nActions)]


def related(accessible, relation):
    return [r.getTarget(0) for r in accessible.getRelationSet() if r.getRelationType() == relation]


def lit(board):
    return sorted(
        int(number.name)
        for number in children(board)
        if states(number).contains(pyatspi.STATE_CHECKED)
    )


def check_tree(frame):
    if frame.getRoleName() != "frame" or frame.name != CAPTION:
        fail(
            "the window is %s %r, not a frame named %r" % (frame.getRoleName(), frame.name, CAPTION)
        )
    found = [(c.getRoleName(), c.name) for c in children(frame)]
    if found != TREE:
        fail("the window holds %s, not %s" % (found, TREE))
    kids = children(frame)
    board, progress, label6, gauge = kids[1], kids[2], kids[3], kids[4]
    notification = kids[-1]
    if states(notification).contains(pyatspi.STATE_SHOWING):
        fail("the notification shows before the window told anything")

    numbers = children(board)
    found = [(n.getRoleName(), n.name) for n in numbers]
    if found != [("check box", str(n)) for n in range(37)]:
        fail("the board holds %s" % found)
    for number in numbers:
        if states(number).contains(pyatspi.STATE_CHECKED):
            fail("number %s is lit at start" % number.name)
        if states(number).contains(pyatspi.STATE_FOCUSABLE):
            fail("number %s takes the focus" % number.name)
        if actions(number) != ["Press", "Toggle"]:
            fail("number %s has the actions %s" % (number.name, actions(number)))

    if value(progress) != (0, 0, 18) or progress.description != TEXT["count"] % 0:
        fail("the progress reads %s, %r" % (value(progress), progress.description))
    if value(gauge) != (0, 0, 100) or gauge.description:
        fail("the gauge reads %s, %r" % (value(gauge), gauge.description))
    if [t.name for t in related(gauge, pyatspi.RELATION_LABELLED_BY)] != [label6.name]:
        fail("the gauge is not labelled by its label")
    if [t.getRoleName() for t in related(label6, pyatspi.RELATION_LABEL_FOR)] != ["progress bar"]:
        fail("the gauge's label labels nothing")
    # Whenever the screen reader came, it finds the window active and the focus in the first
    # list, where the focus starts.
    if not states(frame).contains(pyatspi.STATE_ACTIVE):
        fail("the window is not active")
    if not states(kids[8]).contains(pyatspi.STATE_FOCUSED):
        fail("the focus is not in %s" % kids[8].name)
    return board, progress, gauge, kids[HIT_LABEL], notification


def count(event_type, source=None):
    return sum(1 for e in events if e.type == event_type and (source is None or e.source == source))


def told(notification):
    """What the window told since the last call: the notification's name at each time it
    showed, read when the event came, and then all events forgotten."""
    said = [
        e.source_name
        for e in events
        if e.type == SHOWN and e.source == notification and e.detail1 == 1
    ]
    named = count(NAME_CHANGED, notification)
    events.clear()
    if named != len(said):
        fail("the notification showed %d times and was named %d times" % (len(said), named))
    return said


class Event:
    """An event as it came, with its source's name at that time."""

    def __init__(self, event):
        self.type, self.source, self.detail1 = event.type, event.source, event.detail1
        self.source_name = name(event.source)


def on_event(event):
    events.append(Event(event))


def main():
    application = wait_for(app, "the program on the accessibility bus")
    frame = wait_for(
        lambda: next((w for w in children(application) if w.name == CAPTION), None), "the window"
    )
    # The controls outside the client area are made once Qt sees the client.
    wait_for(lambda: len(children(frame)) == len(TREE), "every control in the tree")
    board, progress, gauge, hits, notification = check_tree(frame)

    # Listening starts once the program answers on the bus. Qt asks for the listeners when its
    # bridge starts and only then follows new ones, so a listener that comes in between is never
    # sent anything; a reader that was there before, or comes later, is.
    pyatspi.Registry.registerEventListener(
        on_event, "object:state-changed:checked", NAME_CHANGED, VALUE_CHANGED, SHOWN
    )
    pump(0.5)

    # Number 17's action is a click on an unlit number: a prediction.
    children(board)[17].queryAction().doAction(0)
    wait_for(
        lambda: value(progress)[0] == 18 and len(lit(board)) == 18,
        "a whole prediction (progress %s, lit %s)" % (value(progress), lit(board)),
    )
    pump(0.5)
    if count("object:state-changed:checked") < 18:
        fail("%d lit state changes sent for 18 lit numbers" % count("object:state-changed:checked"))
    if count(VALUE_CHANGED, progress) < 18:
        fail("the progress sent %d value changes" % count(VALUE_CHANGED, progress))
    expected = [TEXT["prediction"] % ", ".join(map(str, lit(board)))]
    if told(notification) != expected:
        fail(
            "the window told %s at the end of a prediction, not %s" % (told(notification), expected)
        )

    # A lit number's Toggle, as its Press, is a click on its lit overlay: a hit, then a new
    # prediction.
    first = lit(board)[0]
    children(board)[first].queryAction().doAction(1)
    wait_for(
        lambda: name(hits) == TEXT["hits"] % 1 and value(gauge)[0] == 5,
        "a recorded hit (count %r, gauge %s)" % (name(hits), value(gauge)),
    )
    wait_for(
        lambda: value(progress)[0] == 18 and len(lit(board)) == 18, "the prediction after the hit"
    )
    pump(0.5)
    if count(NAME_CHANGED, hits) < 1:
        fail("the hit count sent no name change")
    expected = [TEXT["first hit"] % first, TEXT["prediction"] % ", ".join(map(str, lit(board)))]
    said = told(notification)
    if said != expected:
        fail("the window told %s for a hit, not %s" % (said, expected))
    print(
        "accessible tree: %d controls, 37 numbers; prediction and hit read and performed"
        % len(TREE)
    )


main()
