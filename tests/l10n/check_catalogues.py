#!/usr/bin/python3
"""Checks that each catalogue is complete and consistent with its English source texts.

    check_catalogues.py CATALOGUE...

A catalogue is a Qt Linguist file (.ts, read with ElementTree) or a gettext one (.po, read with
polib). Every entry must be translated, finished and in use (no unfinished, fuzzy, obsolete or
vanished entry); a translation must hold exactly the placeholders of its source (%1, %2, %n) and
its numbers ("18", "0 to 36"); a text with plural forms must have as many as its language has,
and a .po file's header must say that many; a desktop entry's keyword list must stay a list.
Prints every fault and exits with 1 if there is any."""
import re
import sys
import xml.etree.ElementTree as ET

import polib

# How many plural forms each language has, as Qt counts them (numerus forms: Turkish keeps a
# noun after a number in the singular, so it has one) and as gettext does (Plural-Forms).
QT_PLURAL_FORMS = {"de": 2, "es": 2, "fr": 2, "it": 2, "pl": 3, "pt_BR": 2, "ru": 3, "tr": 1}
GETTEXT_PLURAL_FORMS = {"de": 2, "es": 2, "fr": 2, "it": 2, "pl": 3, "pt_BR": 2, "ru": 3, "tr": 2}


def placeholders(text):
    return sorted(re.findall(r"%(?:\d+|n)", text))


def numbers(text):
    """The numbers written in digits, placeholders left out."""
    return sorted(re.findall(r"(?<![%\d])\d+", text))


def text_faults(source, translation):
    """What is wrong with one translation of source, as messages."""
    if not translation.strip():
        return ["%r is not translated" % source]
    faults = []
    if placeholders(translation) != placeholders(source):
        faults.append(
            "%r has the placeholders %s, its source %r %s"
            % (translation, placeholders(translation), source, placeholders(source))
        )
    if numbers(translation) != numbers(source):
        faults.append(
            "%r has the numbers %s, its source %r %s"
            % (translation, numbers(translation), source, numbers(source))
        )
    if source.endswith(";") and "\n" not in source:
        items = translation.split(";")
        if not translation.endswith(";") or not all(items[:-1]):
            faults.append(
                "keyword list %r is not a list ending in ';' like %r" % (translation, source)
            )
    return faults


def language_of(path):
    match = re.search(r"(?:zentavo_)?([a-z]{2}(?:_[A-Z]{2})?)\.(?:ts|po)$", path)
    return match.group(1) if match else None


def ts_faults(path, language):
    """The faults of a Qt Linguist catalogue, as (where, message)."""
    root = ET.parse(path).getroot()
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source")
            where = "%s [%s] %r" % (path, name, source)
            translation = message.find("translation")
            kind = translation.get("type")
            if kind:
                yield where, "the entry is %s" % kind
            if message.get("numerus") == "yes":
                forms = [f.text or "" for f in translation.findall("numerusform")]
                expected = QT_PLURAL_FORMS[language]
                if len(forms) != expected:
                    yield where, "%d plural forms, not %d" % (len(forms), expected)
            else:
                forms = [translation.text or ""]
            for form in forms:
                for text in text_faults(source, form):
                    yield where, text


def po_faults(path, language):
    """The faults of a gettext catalogue, as (where, message)."""
    catalogue = polib.pofile(path)
    expected = GETTEXT_PLURAL_FORMS[language]
    match = re.match(r"\s*nplurals\s*=\s*(\d+)\s*;", catalogue.metadata.get("Plural-Forms", ""))
    if not match or int(match.group(1)) != expected:
        yield path, "the header does not give %d plural forms" % expected
    # The catalogue lists its obsolete entries (#~) among the others.
    for entry in catalogue:
        where = "%s %r" % (path, entry.msgid[:40])
        if entry.obsolete:
            yield where, "the entry is obsolete"
        if entry.fuzzy:
            yield where, "the entry is fuzzy"
        if entry.msgid_plural:
            forms = [entry.msgstr_plural[i] for i in sorted(entry.msgstr_plural)]
            if len(forms) != expected:
                yield where, "%d plural forms, not %d" % (len(forms), expected)
            # Every form holds the plural's placeholders: a language's first form serves other
            # numbers than one too (Russian: 21, 31, ...).
            source = entry.msgid_plural
        else:
            forms, source = [entry.msgstr], entry.msgid
        for form in forms:
            for text in text_faults(source, form):
                yield where, text


def catalogue_faults(path):
    language = language_of(path)
    if language not in QT_PLURAL_FORMS:
        return [(path, "no language of the program")]
    read = ts_faults if path.endswith(".ts") else po_faults
    try:
        return list(read(path, language))
    except (OSError, ValueError, ET.ParseError) as error:
        return [(path, "cannot be read: %s" % error)]


def main():
    paths = sys.argv[1:]
    faults = [fault for path in paths for fault in catalogue_faults(path)]
    for where, message in faults:
        print("FAIL: %s: %s" % (where, message), file=sys.stderr)
    if faults:
        sys.exit(1)
    print("%d catalogues complete" % len(paths))


if __name__ == "__main__":
    main()
