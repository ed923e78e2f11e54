#!/usr/bin/python3
"""check_catalogues.py finds each kind of fault, and nothing in a complete catalogue: a table of
small catalogues, each complete or with one fault, and the line it must print for it.

    check_catalogues_test.py [CHECK_CATALOGUES]"""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = (
    sys.argv[1]
    if len(sys.argv) > 1
    else os.path.join(os.path.dirname(__file__), "check_catalogues.py")
)

PO_HEADER = """msgid ""
msgstr ""
"Language: de\\n"
"Content-Type: text/plain; charset=UTF-8\\n"
"Plural-Forms: nplurals=%d; plural=(n != 1);\\n"

"""
PO_COMPLETE = """msgid "18 numbers of 0 to 36"
msgstr "18 Zahlen von 0 bis 36"

msgid "roulette;casino;"
msgstr "Roulette;Kasino;Spielbank;"

msgid "%n hit"
msgid_plural "%n hits"
msgstr[0] "%n Treffer"
msgstr[1] "%n Treffer"
"""

TS = """<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>Form</name>
    %s
</context>
</TS>
"""
TS_COMPLETE = """<message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message numerus="yes">
        <source>Hits: %n</source>
        <translation>
            <numerusform>Treffer: %n</numerusform>
            <numerusform>Treffer: %n</numerusform>
        </translation>
    </message>"""


def po(entry, plurals=2):
    return PO_HEADER % plurals + PO_COMPLETE + "\n" + entry


def ts(message):
    return TS % (TS_COMPLETE + message)


def message(source, translation, kind=""):
    kind = ' type="%s"' % kind if kind else ""
    return "<message><source>%s</source><translation%s>%s</translation></message>" % (
        source,
        kind,
        translation,
    )


def numerus(*forms):
    forms = "".join("<numerusform>%s</numerusform>" % form for form in forms)
    return (
        '<message numerus="yes"><source>%%n percent</source><translation>%s</translation>'
        "</message>" % forms
    )


# File name, contents, and the fault it must report (None: none at all).
CASES = [
    ("de.po", po(""), None),
    ("de.po", po('msgid "Board"\nmsgstr ""\n'), "'Board' is not translated"),
    ("de.po", po('#, fuzzy\nmsgid "Board"\nmsgstr "Spielfeld"\n'), "the entry is fuzzy"),
    ("de.po", po('#~ msgid "Board"\n#~ msgstr "Spielfeld"\n'), "the entry is obsolete"),
    ("de.po", po('msgid "Hit on %1"\nmsgstr "Treffer"\n'), "'Treffer' has the placeholders []"),
    ("de.po", po('msgid "18 numbers"\nmsgstr "17 Zahlen"\n'), "has the numbers ['17']"),
    ("de.po", po('msgid "a;b;"\nmsgstr "a;b"\n'), "keyword list 'a;b' is not a list"),
    ("de.po", po('msgid "a;b;"\nmsgstr "a;;b;"\n'), "keyword list 'a;;b;' is not a list"),
    ("de.po", po("", plurals=3), "the header does not give 2 plural forms"),
    (
        "de.po",
        po('msgid "%n lit"\nmsgid_plural "%n lit"\nmsgstr[0] "%n an"\n'),
        "1 plural forms, not 2",
    ),
    (
        "de.po",
        po('msgid "%n lit"\nmsgid_plural "%n lit"\nmsgstr[0] "%n an"\nmsgstr[1] "an"\n'),
        "'an' has the placeholders []",
    ),
    ("de.po", po('msgid "Board"\nmsgstr "Spiel"feld"\n'), "cannot be read"),
    ("zentavo_de.ts", ts(""), None),
    ("zentavo_tr.ts", ts("").replace("<numerusform>Treffer: %n</numerusform>", "", 1), None),
    ("zentavo_de.ts", ts(message("Board", "Spielfeld", "unfinished")), "the entry is unfinished"),
    ("zentavo_de.ts", ts(message("Board", "Spielfeld", "vanished")), "the entry is vanished"),
    ("zentavo_de.ts", ts(message("Board", "Spielfeld", "obsolete")), "the entry is obsolete"),
    ("zentavo_de.ts", ts(message("Board", "")), "'Board' is not translated"),
    ("zentavo_de.ts", ts(message("%1 of %2", "%1 von %1")), "has the placeholders ['%1', '%1']"),
    ("zentavo_de.ts", ts(message("0 to 36", "0 bis 35")), "has the numbers ['0', '35']"),
    ("zentavo_de.ts", ts(numerus("%n Prozent")), "1 plural forms, not 2"),
    ("zentavo_de.ts", ts(numerus("%n Prozent", "Prozent")), "'Prozent' has the placeholders []"),
    ("zentavo_de.ts", ts(message("Board", "<b>")), "cannot be read"),
    ("zentavo_xx.ts", ts(""), "no language of the program"),
]


class CheckCataloguesTest(unittest.TestCase):
    def test_cases(self):
        with tempfile.TemporaryDirectory() as folder:
            for number, (name, contents, fault) in enumerate(CASES):
                with self.subTest(case=number, fault=fault):
                    os.makedirs(os.path.join(folder, str(number)))
                    path = os.path.join(folder, str(number), name)
                    with open(path, "w", encoding="utf-8") as file:
                        file.write(contents)
                    run = subprocess.run(
                        [sys.executable, CHECK, path], capture_output=True, text=True
                    )
                    failures = [line for line in run.stderr.splitlines() if line]
                    if fault is None:
                        self.assertEqual((run.returncode, failures), (0, []))
                    else:
                        self.assertEqual(run.returncode, 1, run.stderr)
                        self.assertEqual(len(failures), 1, run.stderr)
                        self.assertTrue(failures[0].startswith("FAIL: " + path), failures[0])
                        self.assertIn(fault, failures[0])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
