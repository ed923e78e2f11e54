<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL" sourcelanguage="en">
<context>
    <name>BoardAccessibility</name>
    <message>
        <source>Board</source>
        <extracomment>The roulette board: the panel that holds the numbers 0 to 36.</extracomment>
        <translation>Plansza</translation>
    </message>
</context>
<context>
    <name>FormAccessibility</name>
    <message>
        <source>%1 of %2</source>
        <extracomment>How far a prediction is: %1 of its %2 numbers are lit (&quot;12 of 18&quot;).</extracomment>
        <translation>%1 z %2</translation>
    </message>
    <message>
        <source>full</source>
        <extracomment>The emotion-control gauge, once it reads 100 percent.</extracomment>
        <translation>pełny</translation>
    </message>
</context>
<context>
    <name>FormAnnouncements</name>
    <message>
        <source>Board cleared.</source>
        <extracomment>Told when the ClearField command leaves the board empty, with no prediction running.</extracomment>
        <translation>Plansza wyczyszczona.</translation>
    </message>
    <message>
        <source>Prediction: none.</source>
        <extracomment>Told when a prediction ends having lit no number, its lists being empty.</extracomment>
        <translation>Prognoza: brak liczb.</translation>
    </message>
    <message>
        <source>Prediction: %1.</source>
        <extracomment>Told when a prediction ends: %1 is the numbers it lit, in board order (&quot;0, 2, 3, 8&quot;). &quot;Prediction&quot; is what a screen reader calls the progress bar.</extracomment>
        <translation>Prognoza: %1.</translation>
    </message>
    <message numerus="yes">
        <source>Hit on %1. Hits: %2. Emotion control: %n percent, full.</source>
        <extracomment>A hit on a lit number, the gauge now full: %1 is the number, %2 the hit count, %n the gauge&apos;s percentage. &quot;Emotion control:&quot; is the gauge&apos;s name, as translated for it.</extracomment>
        <translation>
            <numerusform>Trafiona liczba %1. Trafienia: %2. Kontrola emocji: %n procent, pełny.</numerusform>
            <numerusform>Trafiona liczba %1. Trafienia: %2. Kontrola emocji: %n procent, pełny.</numerusform>
            <numerusform>Trafiona liczba %1. Trafienia: %2. Kontrola emocji: %n procent, pełny.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Hit on %1. Hits: %2. Emotion control: %n percent.</source>
        <extracomment>A hit on a lit number: %1 is the number, %2 the hit count, %n the gauge&apos;s percentage. &quot;Emotion control:&quot; is the gauge&apos;s name, as translated for it.</extracomment>
        <translation>
            <numerusform>Trafiona liczba %1. Trafienia: %2. Kontrola emocji: %n procent.</numerusform>
            <numerusform>Trafiona liczba %1. Trafienia: %2. Kontrola emocji: %n procent.</numerusform>
            <numerusform>Trafiona liczba %1. Trafienia: %2. Kontrola emocji: %n procent.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Hit. Hits: %1. Emotion control: %n percent, full.</source>
        <extracomment>A hit by the WinClick command, the gauge now full: %1 is the hit count, %n the gauge&apos;s percentage. &quot;Emotion control:&quot; is the gauge&apos;s name, as translated for it.</extracomment>
        <translation>
            <numerusform>Trafienie. Trafienia: %1. Kontrola emocji: %n procent, pełny.</numerusform>
            <numerusform>Trafienie. Trafienia: %1. Kontrola emocji: %n procent, pełny.</numerusform>
            <numerusform>Trafienie. Trafienia: %1. Kontrola emocji: %n procent, pełny.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Hit. Hits: %1. Emotion control: %n percent.</source>
        <extracomment>A hit by the WinClick command: %1 is the hit count, %n the gauge&apos;s percentage. &quot;Emotion control:&quot; is the gauge&apos;s name, as translated for it.</extracomment>
        <translation>
            <numerusform>Trafienie. Trafienia: %1. Kontrola emocji: %n procent.</numerusform>
            <numerusform>Trafienie. Trafienia: %1. Kontrola emocji: %n procent.</numerusform>
            <numerusform>Trafienie. Trafienia: %1. Kontrola emocji: %n procent.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FormDescription</name>
    <message>
        <source>Zentavo, roulette predictor, version 1.5</source>
        <extracomment>The banner&apos;s picture, which shows the program&apos;s name.</extracomment>
        <translation>Zentavo, prognozy do ruletki, wersja 1.5</translation>
    </message>
    <message>
        <source>Prediction</source>
        <extracomment>The progress bar that fills as a prediction lights its 18 numbers.</extracomment>
        <translation>Prognoza</translation>
    </message>
    <message>
        <source>Hits: %1</source>
        <extracomment>The hit count: %1 is the number of hits the label shows (&quot;Hits: 3&quot;).</extracomment>
        <translation>Trafienia: %1</translation>
    </message>
    <message>
        <source>Numbers of phase 1</source>
        <extracomment>The list of the numbers that phase 1 of a prediction draws from (0 to 12); phase 2 draws from 13 to 24, phase 3 from 25 to 36.</extracomment>
        <translation>Liczby fazy 1</translation>
    </message>
    <message>
        <source>Numbers of phase 2</source>
        <translation>Liczby fazy 2</translation>
    </message>
    <message>
        <source>Numbers of phase 3</source>
        <translation>Liczby fazy 3</translation>
    </message>
    <message>
        <source>Numbers left in phase 1</source>
        <extracomment>The list of the numbers of phase 1 not yet drawn in the running prediction.</extracomment>
        <translation>Pozostałe liczby fazy 1</translation>
    </message>
    <message>
        <source>Numbers left in phase 2</source>
        <translation>Pozostałe liczby fazy 2</translation>
    </message>
    <message>
        <source>Numbers left in phase 3</source>
        <translation>Pozostałe liczby fazy 3</translation>
    </message>
    <message>
        <source>Emotion control:</source>
        <extracomment>The emotion-control gauge, which a hit raises by 5 points: its label&apos;s caption &quot;Emotion control:&quot; stays English on screen, while a screen reader calls the gauge by this name (the hit sentences place it themselves).</extracomment>
        <translation>Kontrola emocji:</translation>
    </message>
</context>
</TS>
