00 ZIRRAK (Version 2.6) Hilfetext, deutsch. Jede Zeile beginnt mit ihrer Themennummer; ein
00 drittes Zeichen "ü" setzt die Zeile davor fort. Thema 0 zeigt kein Fenster.
01HAUPTFENSTER
01ZIRRAK erzeugt Wetter für FS95 und FS98. Wählen Sie zuerst mit den Knöpfen FS95 und FS98 Ihren Simulator, stellen Sie unter "Basic Weather Settings" Ihr Wunschwetter ein und drücken Sie "GO!". ZIRRAK kopiert Ihre Start-Flugdatei (die .STN-Datei unter Configuration - Configure STN-File) auf seine Arbeitsdatei ZIRRAK.STN und schreibt das neue Wetter in diese Kopie. Laden Sie danach ZIRRAK.STN im Simulator.
01Die Befehle:
01ü  GO!  -  erzeugt Zufallswetter. Je nach Einstellung "Airports" wählen Sie vorher die Flugrichtung oder Start- und Zielflughafen.
01ü  Real Weather  -  nimmt das Wetter aus einer heruntergeladenen Wetterberichtsdatei (METAR- oder SA-Meldungen). Dafür brauchen Sie Start- und Zielflughafen.
01ü  Random Airports  -  ZIRRAK lost Start- und Zielflughafen für Sie aus. Legen Sie zuerst die kleinste und die größte Entfernung fest (10 bis 15000 km); dann drücken Sie im Flughafenfenster "Random Departure" und "Random Destination".
01ü  Create new Weather  -  erscheint, nachdem das Flughafenfenster offen war: neues Wetter für dieselben Flughäfen.
01ü  More Areas  -  schaltet das Live-Wetter ein und aus (Lampe ON/OFF). Mit Live-Wetter plant ZIRRAK eine Route mit bis zu 50 Flughäfen und schickt alle 3 Sekunden wechselndes Wetter an den laufenden Simulator.
01ü  Basic Weather Settings  -  Tageszeit, Jahreszeit, Wolken, Sicht, Wind, Gewitter, Maßeinheiten, Zahl der Wettergebiete und Herkunft der Flughäfen.
01ü  Advanced Weather Settings  -  Schauer, Wetteränderungen und Mindestsicht des Live-Wetters (nur bei More Areas ON).
01ü  Snow Options  -  Schneefall (keiner, leicht, mittel, stark), Größe des Schneegebiets und welche Flughäfen Schnee bekommen. Mit Schnee stellt ZIRRAK Winter ein und legt Schneeszenerie um Ihre Flughäfen.
01ü  Exit  -  beendet ZIRRAK. Starten Sie dann den Simulator.
01Jedes Wetterfenster kann seinen Wetterbericht drucken. Ist kein Drucker eingerichtet, wird der Ausdruck als PDF-Datei im ZIRRAK-Ordner gespeichert, und ZIRRAK nennt Ihnen ihren Namen.
01Fordert ZIRRAK Sie auf, zirrak26.cfg zu aktualisieren, starten Sie setupzir in Ihrem ZIRRAK-Ordner: Ihre Einstellungen bleiben erhalten, fehlende werden ergänzt.
02FLUGHAFENFENSTER
02Hier wählen Sie Start- und Zielflughafen. Wählen Sie links zuerst Laufwerk und Ordner Ihrer Szeneriedateien. Ein Klick auf eine Szeneriedatei (*.BGL) oder eine ZIRRAK-Flughafenliste (*.ZLT) liest deren Flughäfen in die Liste; "List all airports in this directory" liest alle Dateien des Ordners (das kann etwas dauern). Mit "Add to airport list" kommen die Flughäfen weiterer Dateien zur Liste hinzu; "No heading info" liest die Flughäfen ohne Pistenrichtung.
02Klicken Sie einen Flughafen in der Liste an und drücken Sie "Departure" oder "Destination". Unter der Liste stehen Positionen, Höhen, ATIS-Frequenzen und die Entfernung der Flughäfen. Die Entfernung bestimmt auch die Zahl der Wettergebiete: unter 60 km eines, bis 299 km zwei, darüber drei.
02Mit "OK" wird das Wetter erzeugt.
02Weitere Knöpfe:
02ü  Save Airport list as ZLT-file  -  speichert die Liste für das nächste Mal; eine ZLT-Datei liest sich viel schneller als Szeneriedateien.
02ü  Print Airport List  -  druckt alle Flughäfen der Liste.
02Bei Random Airports heißen die Knöpfe "Random Departure" und "Random Destination": ZIRRAK lost die Flughäfen aus der Liste aus, den Zielflughafen innerhalb der eingestellten Entfernung. Liegt kein Flughafen der Liste in diesem Bereich, sagt ZIRRAK es und fragt erneut nach der Entfernung; wählen Sie einen größeren Bereich oder lesen Sie eine größere Liste.
02Mit Live-Wetter (More Areas ON) planen Sie eine Route: Wählen Sie den nächsten Flughafen und drücken Sie "Select this airport" für jeden Halt Ihres Fluges (bis zu 50). "Show Weather Report" zeigt das Wetter jedes Halts. "End Selection" schließt die Route ab und öffnet das Live-Wetter-Fenster.
03GRUNDEINSTELLUNGEN
03Klicken Sie in jedem Rahmen ein Kästchen an. Die Einstellungen gelten sofort; "Save Settings" speichert sie auch für den nächsten Start, "Cancel" stellt die alten Einstellungen wieder her.
03ü  Time of Day, Season  -  Tages- und Jahreszeit: fest, zufällig oder nach Uhr und Datum Ihres Rechners.
03ü  Visibility, Weather conditions, Winds, Turbulence, Thunderstorms  -  wie gut oder schlecht das Wetter werden darf.
03ü  Weather Areas  -  ein, zwei oder drei Wettergebiete. Bei Flughäfen aus der Liste entscheidet deren Entfernung.
03ü  Units of Measure  -  Höhen in Metern oder Fuß.
03ü  Airports  -  "Departure from .STN-File": die Position Ihres Flugzeugs ist der Start; "Departure/Destination from list": beide Flughäfen aus dem Flughafenfenster; "Departure from .STN / Destination from list": die Flugzeugposition und ein Ziel aus der Liste.
03ü  Clouds  -  keine Wolken, eine oder zwei Schichten, zufällig oder FSClouds-Texturen.
03Mit "Use FSClouds" setzt ZIRRAK die zum Wetter passende FSClouds-Wolkentextur in Ihren Simulator ein. Beim ersten Ankreuzen fragt ZIRRAK nach Ihrem FSClouds-Ordner und dem Texturordner Ihres Simulators. "Stop using FSClouds" stellt die simulatoreigene Wolkentextur wieder her.
04FLUGRICHTUNG
04Ihr Start ist die Flugzeugposition Ihrer Flugdatei. Klicken Sie die Richtung an, in die Sie fliegen wollen, und wie weit das zweite und dritte Wettergebiet entfernt liegen sollen: nah (close), weit (far) oder sehr weit (very far). Drücken Sie dann "OK": ZIRRAK erzeugt das Wetter von Gebiet 1 und zeigt es; die anderen Gebiete folgen über die OK-Knöpfe der Wetterfenster.
05WETTERFENSTER
05Dieses Fenster zeigt das Wetter eines Wettergebiets (oder eines Orts Ihrer Route): Uhrzeit und Jahreszeit, Temperatur und Luftdruck, den Wind am Boden und in drei Schichten darüber, die untere und die obere Wolkenschicht, die Sicht und die Position.
05Mit "Change Values" ändern Sie das Wetter: Neben den Werten erscheinen Schieberegler, und jede Änderung wird sofort geschrieben. Die Wolkenarten lassen sich nicht ändern.
05"Print" fügt den Wetterbericht dieses Gebiets dem Ausdruck hinzu. Gedruckt wird nach dem Bericht des letzten Wetterfensters; drucken Sie den Bericht jedes gewünschten Fensters, bevor Sie dort "OK" drücken. Ist kein Drucker eingerichtet, wird der Ausdruck als PDF-Datei im ZIRRAK-Ordner gespeichert.
05"OK" führt zum nächsten Wettergebiet. Laden Sie nach dem letzten ZIRRAK.STN in Ihrem Simulator.
05"Change FSClouds Textures" (nur mit FSClouds) lässt Sie eine andere Wolkentextur von Hand wählen.
06FLUGDATEI
06Wählen Sie die Flugdatei (.STN), von der ZIRRAK ausgeht, meist LAST.STN im Ordner PILOTS Ihres Simulators. ZIRRAK ändert sie nie: Das Wetter wird in die Kopie ZIRRAK.STN im selben Ordner geschrieben, die Sie danach im Simulator laden.
06Achten Sie darauf, dass im Hauptfenster FS95 oder FS98 passend zu Ihrer Flugdatei gewählt ist.
07ECHTWETTER-DATEI
07Wählen Sie die heruntergeladene Wetterberichtsdatei: eine Datei mit der Endung .RWX, .HTM oder .TXT, die METAR- oder SA-Meldungen enthält. ZIRRAK erkennt die Art der Meldungen beim Anklicken der Datei, liest ihre Stationen und öffnet das Echtwetter-Fenster.
08ECHTWETTER
08Klicken Sie die Station an, deren Meldung das Wetter des oben genannten Gebiets liefern soll. Rechts steht die entschlüsselte Meldung. Drücken Sie dann "Next Airport" für das nächste Wettergebiet; das letzte Gebiet schließen Sie mit "OK" ab.
08Bei einem oder zwei Wettergebieten nimmt Gebiet 1 die Meldung des Zielflughafens und Gebiet 2 die des Startflughafens. Bei drei Gebieten nimmt Gebiet 1 eine Station unterwegs, Gebiet 2 den Start und Gebiet 3 das Ziel.
08Sie kennen die Stationskennung nicht? Geben Sie einen ICAO-Code oder einen Teil des Flughafennamens in das Suchfeld ein und drücken Sie "Search String"; "Next" zeigt den nächsten Treffer.
09WOLKENTEXTUREN
09Klicken Sie eine FSClouds-Textur in der Liste an, um zu lesen, wie sie aussieht, und drücken Sie "Change cloud texture to this FSClouds texture", um sie in Ihren Simulator zu übernehmen. "Restore default FS cloud texture" stellt die simulatoreigene Textur wieder her und beendet die Nutzung von FSClouds.
09Stellen Sie vor dem Wechsel der Wolkentexturen hier die Standard-Wolkeneinstellungen des Simulators mit den FSClouds-Batchdateien wieder her.
10ORDNER
10Wählen Sie den unten im Fenster erfragten Ordner: Ihren FSClouds-Ordner oder den Texturordner Ihres Simulators (den Ordner TEXTURE im Hauptordner des Simulators). Drücken Sie dann "OK".
11ERWEITERTE EINSTELLUNGEN
11Diese Einstellungen gehören zum Live-Wetter (More Areas ON).
11ü  Showers  -  ob Schauer kommen dürfen und ab welcher Wolkenbedeckung.
11ü  Weather Change Intervals  -  wie oft sich das Wetter unterwegs ändert, oder in zufälligen Abständen.
11ü  Weather Changes  -  normale oder deutliche Änderungen; "Barometer Change" lässt den Luftdruck sich langsam ändern.
11ü  Visibility  -  die geringste Sicht, die ZIRRAK erzeugen darf.
11"Save Settings" übernimmt und speichert sie; "Cancel" lässt alles, wie es war.
12LIVE-WETTER
12Drücken Sie "Start Creating Weather", starten Sie dann den Simulator und laden Sie ZIRRAK.STN. Alle 3 Sekunden schickt ZIRRAK das Wetter Ihrer Route an den Simulator und lässt es sanft von einem Flughafen zum nächsten übergehen; weit vom nächsten Flughafen entfernt ändert sich das Wetter unterwegs.
12"Stop Creating Weather" beendet das Live-Wetter und ZIRRAK. "Exit ZIRRAK" beendet das Programm. Beide stellen Ihre Wolkentextur wieder her, wenn FSClouds-Texturen benutzt werden.
13ROUTENWETTER
13Diese Liste enthält jeden Ort Ihrer Route, zuerst den Start. Klicken Sie einen Ort an und drücken Sie "Show Weather Report for highlighted Location", um sein Wetter zu sehen, zu ändern und zu drucken. Die Berichte mehrerer Orte kommen in einen Ausdruck, der beim Drücken von "Close" beginnt.
