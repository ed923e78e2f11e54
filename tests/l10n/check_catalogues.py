#!/usr/bin/python3
"""Checks that each catalogue is complete and consistent with its English source texts.

    check_catalogues.py CATALOGUE...

A catalogue is a Qt Linguist file (.ts) or a gettext one (.po). Every entry must be translated,
finished and in use (no unfinished, fuzzy, obsolete or vanished entry); a translation must hold
exactly the placeholders of its source (%1, %2, %n) and its numbers ("18", "0 to 36"); a text
with plural forms must have as many as its language has; a desktop entry's keyword list must
stay a list. Prints every fault and exits with 1 if there is any."""
import re
import sys
import xml.etree.ElementTree as ET

# How many plural forms each language has, as Qt counts them (numerus forms: Turkish keeps a
# noun after a number in the singular, so it has one) and as gettext does (Plural-Forms).
QT_PLURAL_FORMS = {"de": 2, "es": 2, "fr": 2, "it": 2, "pl": 3, "pt_BR": 2, "ru": 3, "tr": 1}
GETTEXT_PLURAL_FORMS = {"de": 2, "es": 2, "fr": 2, "it": 2, "pl": 3, "pt_BR": 2, "ru": 3, "tr": 2}
faults = []


def fault(where, message):
    faults.append("%s: %s" % (where, message))


def placeholders(text):
    return sorted(re.findall(r"%(?:\d+|n)", text))


def numbers(text):
    """The numbers written in digits, placeholders left out."""
    return sorted(re.findall(r"(?<![%\d])\d+", text))


def check_text(where, source, translation):
    if not translation.strip():
        fault(where, "%r is not translated" % source)
        return
    if placeholders(translation) != placeholders(source):
        fault(where, "%r has the placeholders %s, its source %r %s" % (
            translation, placeholders(translation), source, placeholders(source)))
    if numbers(translation) != numbers(source):
        fault(where, "%r has the numbers %s, its source %r %s" % (
            translation, numbers(translation), source, numbers(source)))
    if source.endswith(";") and "\n" not in source:
        items = translation.split(";")
        if not translation.endswith(";") or not all(items[:-1]):
            fault(where, "keyword list %r is not a list ending in ';' like %r" % (
                translation, source))


def language_of(path):
    match = re.search(r"(?:zentavo_)?([a-z]{2}(?:_[A-Z]{2})?)\.(?:ts|po)$", path)
    return match.group(1) if match else None


def check_ts(path, language):
    root = ET.parse(path).getroot()
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source")
            where = "%s [%s] %r" % (path, name, source)
            translation = message.find("translation")
            kind = translation.get("type")
            if kind:
                fault(where, "the entry is %s" % kind)
            if message.get("numerus") == "yes":
                forms = [f.text or "" for f in translation.findall("numerusform")]
                if len(forms) != QT_PLURAL_FORMS[language]:
                    fault(where, "%d plural forms, not %d" % (len(forms),
                                                             QT_PLURAL_FORMS[language]))
                for form in forms:
                    check_text(where, source, form)
            else:
                check_text(where, source, translation.text or "")


def po_entries(path):
    """The entries of a .po file as (flags, msgid, msgstr, obsolete)."""
    entries = []
    for block in open(path, encoding="utf-8").read().split("\n\n"):
        lines = [line for line in block.split("\n") if line]
        obsolete = any(line.startswith("#~") for line in lines)
        flags = " ".join(line for line in lines if line.startswith("#,"))
        fields, key = {}, None
        for line in lines:
            line = line[3:] if line.startswith("#~ ") else line
            match = re.match(r'^(msgid|msgstr|msgid_plural|msgstr\[\d\]) "(.*)"$', line)
            if match:
                key = match.group(1)
                fields[key] = match.group(2)
            elif line.startswith('"') and key:
                fields[key] += line[1:-1]
        if "msgid" in fields:
            decode = lambda s: s.replace('\\"', '"').replace("\\n", "\n")
            entries.append((flags, decode(fields["msgid"]), decode(fields.get("msgstr", "")),
                            obsolete))
    return entries


def check_po(path, language):
    entries = po_entries(path)
    header = next((e for e in entries if e[1] == ""), None)
    match = header and re.search(r"Plural-Forms: nplurals=(\d+);", header[2])
    if not match or int(match.group(1)) != GETTEXT_PLURAL_FORMS[language]:
        fault(path, "the header does not give %d plural forms" %
              GETTEXT_PLURAL_FORMS[language])
    for flags, msgid, msgstr, obsolete in entries:
        if msgid == "":
            continue
        where = "%s %r" % (path, msgid[:40])
        if obsolete:
            fault(where, "the entry is obsolete")
        if "fuzzy" in flags:
            fault(where, "the entry is fuzzy")
        check_text(where, msgid, msgstr)


def main():
    for path in sys.argv[1:]:
        language = language_of(path)
        if language not in QT_PLURAL_FORMS:
            fault(path, "no language of the program")
        elif path.endswith(".ts"):
            check_ts(path, language)
        else:
            check_po(path, language)
    for line in faults:
        print("FAIL: " + line, file=sys.stderr)
    if faults:
        sys.exit(1)
    print("%d catalogues complete" % len(sys.argv[1:]))


main()
