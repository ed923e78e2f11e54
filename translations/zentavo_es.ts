<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en">
<context>
    <name>BoardAccessibility</name>
    <message>
        <source>Board</source>
        <extracomment>The roulette board: the panel that holds the numbers 0 to 36.</extracomment>
        <translation>Tablero</translation>
    </message>
</context>
<context>
    <name>FormAccessibility</name>
    <message>
        <source>%1 of %2</source>
        <extracomment>How far a prediction is: %1 of its %2 numbers are lit (&quot;12 of 18&quot;).</extracomment>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>full</source>
        <extracomment>The emotion-control gauge, once it reads 100 percent.</extracomment>
        <translation>lleno</translation>
    </message>
</context>
<context>
    <name>FormAnnouncements</name>
    <message>
        <source>Board cleared.</source>
        <extracomment>Told when the ClearField command leaves the board empty, with no prediction running.</extracomment>
        <translation>Tablero despejado.</translation>
    </message>
    <message>
        <source>Prediction: none.</source>
        <extracomment>Told when a prediction ends having lit no number, its lists being empty.</extracomment>
        <translation>Predicción: ningún número.</translation>
    </message>
    <message>
        <source>Prediction: %1.</source>
        <extracomment>Told when a prediction ends: %1 is the numbers it lit, in board order (&quot;0, 2, 3, 8&quot;). &quot;Prediction&quot; is what a screen reader calls the progress bar.</extracomment>
        <translation>Predicción: %1.</translation>
    </message>
    <message numerus="yes">
        <source>Hit on %1. Hits: %2. Emotion control: %n percent, full.</source>
        <extracomment>A hit on a lit number, the gauge now full: %1 is the number, %2 the hit count, %n the gauge&apos;s percentage. &quot;Emotion control:&quot; is the gauge&apos;s name, as translated for it.</extracomment>
        <translation>
            <numerusform>Acierto en el número %1. Aciertos: %2. Control emocional: %n por ciento, lleno.</numerusform>
            <numerusform>Acierto en el número %1. Aciertos: %2. Control emocional: %n por ciento, lleno.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Hit on %1. Hits: %2. Emotion control: %n percent.</source>
        <extracomment>A hit on a lit number: %1 is the number, %2 the hit count, %n the gauge&apos;s percentage. &quot;Emotion control:&quot; is the gauge&apos;s name, as translated for it.</extracomment>
        <translation>
            <numerusform>Acierto en el número %1. Aciertos: %2. Control emocional: %n por ciento.</numerusform>
            <numerusform>Acierto en el número %1. Aciertos: %2. Control emocional: %n por ciento.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Hit. Hits: %1. Emotion control: %n percent, full.</source>
        <extracomment>A hit by the WinClick command, the gauge now full: %1 is the hit count, %n the gauge&apos;s percentage. &quot;Emotion control:&quot; is the gauge&apos;s name, as translated for it.</extracomment>
        <translation>
            <numerusform>Acierto. Aciertos: %1. Control emocional: %n por ciento, lleno.</numerusform>
            <numerusform>Acierto. Aciertos: %1. Control emocional: %n por ciento, lleno.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Hit. Hits: %1. Emotion control: %n percent.</source>
        <extracomment>A hit by the WinClick command: %1 is the hit count, %n the gauge&apos;s percentage. &quot;Emotion control:&quot; is the gauge&apos;s name, as translated for it.</extracomment>
        <translation>
            <numerusform>Acierto. Aciertos: %1. Control emocional: %n por ciento.</numerusform>
            <numerusform>Acierto. Aciertos: %1. Control emocional: %n por ciento.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FormDescription</name>
    <message>
        <source>Zentavo, roulette predictor, version 1.5</source>
        <extracomment>The banner&apos;s picture, which shows the program&apos;s name.</extracomment>
        <translation>Zentavo, predicciones de ruleta, versión 1.5</translation>
    </message>
    <message>
        <source>Prediction</source>
        <extracomment>The progress bar that fills as a prediction lights its 18 numbers.</extracomment>
        <translation>Predicción</translation>
    </message>
    <message>
        <source>Hits: %1</source>
        <extracomment>The hit count: %1 is the number of hits the label shows (&quot;Hits: 3&quot;).</extracomment>
        <translation>Aciertos: %1</translation>
    </message>
    <message>
        <source>Numbers of phase 1</source>
        <extracomment>The list of the numbers that phase 1 of a prediction draws from (0 to 12); phase 2 draws from 13 to 24, phase 3 from 25 to 36.</extracomment>
        <translation>Números de la fase 1</translation>
    </message>
    <message>
        <source>Numbers of phase 2</source>
        <translation>Números de la fase 2</translation>
    </message>
    <message>
        <source>Numbers of phase 3</source>
        <translation>Números de la fase 3</translation>
    </message>
    <message>
        <source>Numbers left in phase 1</source>
        <extracomment>The list of the numbers of phase 1 not yet drawn in the running prediction.</extracomment>
        <translation>Números restantes de la fase 1</translation>
    </message>
    <message>
        <source>Numbers left in phase 2</source>
        <translation>Números restantes de la fase 2</translation>
    </message>
    <message>
        <source>Numbers left in phase 3</source>
        <translation>Números restantes de la fase 3</translation>
    </message>
    <message>
        <source>Emotion control:</source>
        <extracomment>The emotion-control gauge, which a hit raises by 5 points: its label&apos;s caption &quot;Emotion control:&quot; stays English on screen, while a screen reader calls the gauge by this name (the hit sentences place it themselves).</extracomment>
        <translation>Control emocional:</translation>
    </message>
</context>
</TS>
