<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>ADPInspector</name>
    <message>
        <source>The ADP package would unpack to %1, more than the %2 a package may have.</source>
        <translation>Das ADP-Paket würde sich auf %1 entpacken, mehr als die %2, die ein Paket haben darf.</translation>
    </message>
    <message>
        <source>The ADP package needs %1 to unpack, but only %2 are free in &quot;%3&quot;.</source>
        <translation>Das ADP-Paket braucht zum Entpacken %1, in „%3“ sind aber nur %2 frei.</translation>
    </message>
    <message>
        <source>no folder could be made beside the zip (%1)</source>
        <translation>neben der ZIP-Datei konnte kein Ordner angelegt werden (%1)</translation>
    </message>
    <message>
        <source>it unpacks to more than its listing declares</source>
        <translation>es entpackt sich zu mehr, als sein Inhaltsverzeichnis angibt</translation>
    </message>
    <message>
        <source>Could not move the unpacked package to &quot;%1&quot;: %2.</source>
        <translation>Das entpackte Paket konnte nicht nach „%1“ verschoben werden: %2.</translation>
    </message>
    <message>
        <source>The ADP&apos;s manifest.json is larger than %1; a manifest is only a few kilobytes.</source>
        <translation>Die manifest.json des ADP ist größer als %1; ein Manifest hat nur wenige Kilobyte.</translation>
    </message>
</context>
<context>
    <name>ADPInspectorError</name>
    <message>
        <source>Could not unzip the ADP package.</source>
        <translation>Das ADP-Paket konnte nicht entpackt werden.</translation>
    </message>
    <message>
        <source>Could not unzip the ADP package: %1.</source>
        <translation>Das ADP-Paket konnte nicht entpackt werden: %1.</translation>
    </message>
    <message>
        <source>No manifest.json was found in the ADP package.</source>
        <translation>Im ADP-Paket wurde keine manifest.json gefunden.</translation>
    </message>
    <message>
        <source>The ADP&apos;s manifest.json could not be parsed.</source>
        <translation>Die manifest.json des ADP konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The ADP package was not unpacked because &quot;%1&quot; already exists and could not be moved to the trash.</source>
        <translation>Das ADP-Paket wurde nicht entpackt, weil „%1“ schon existiert und nicht in den Papierkorb verschoben werden konnte.</translation>
    </message>
</context>
<context>
    <name>AppMenus</name>
    <message>
        <source>Vantor</source>
        <translation type="vanished">Vantor</translation>
    </message>
    <message>
        <source>About Vantor</source>
        <translation type="vanished">Über Vantor</translation>
    </message>
    <message>
        <source>Quit Vantor</source>
        <translation type="vanished">Vantor beenden</translation>
    </message>
    <message>
        <source>File</source>
        <translation type="vanished">Datei</translation>
    </message>
    <message>
        <source>New Source File</source>
        <translation type="vanished">Neue Quelldatei</translation>
    </message>
    <message>
        <source>Open Source File…</source>
        <translation type="vanished">Quelldatei öffnen …</translation>
    </message>
    <message>
        <source>Open Recent Source File</source>
        <translation type="vanished">Zuletzt geöffnete Quelldatei</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="vanished">Schließen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="vanished">Speichern</translation>
    </message>
    <message>
        <source>Save As…</source>
        <translation type="vanished">Speichern unter …</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="vanished">Bearbeiten</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="vanished">Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="vanished">Wiederherstellen</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation type="vanished">Ausschneiden</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="vanished">Kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="vanished">Einfügen</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="vanished">Alles auswählen</translation>
    </message>
    <message>
        <source>View</source>
        <translation type="vanished">Ansicht</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New Source File</source>
        <translation>&amp;Neue Quelldatei</translation>
    </message>
    <message>
        <source>&amp;Open Source File…</source>
        <translation>Quelldatei ö&amp;ffnen …</translation>
    </message>
    <message>
        <source>Open &amp;Recent Source File</source>
        <translation>&amp;Zuletzt geöffnete Quelldatei</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>&amp;Quit Vantor</source>
        <translation>Vantor &amp;beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Alles &amp;markieren</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Source</source>
        <translation>&amp;Quelle</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About Vantor</source>
        <translation>Über &amp;Vantor</translation>
    </message>
    <message>
        <source>Open &amp;Location…</source>
        <translation>&amp;Adresse öffnen …</translation>
    </message>
</context>
<context>
    <name>DocumentActions</name>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As…</source>
        <translation>Speichern &amp;unter …</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>&amp;Export JSON…</source>
        <translation>JSON e&amp;xportieren …</translation>
    </message>
    <message>
        <source>Export JSON</source>
        <translation>JSON exportieren</translation>
    </message>
    <message>
        <source>&amp;Validate</source>
        <translation>&amp;Prüfen</translation>
    </message>
    <message>
        <source>Copy &amp;JSON</source>
        <translation>&amp;JSON kopieren</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy the JSON of the source</source>
        <translation>Das JSON der Quelle kopieren</translation>
    </message>
    <message>
        <source>&amp;Field Help</source>
        <translation>&amp;Feldhilfe</translation>
    </message>
    <message>
        <source>Show help for the focused field</source>
        <translation>Hilfe zum ausgewählten Feld anzeigen</translation>
    </message>
    <message>
        <source>Show &amp;Findings</source>
        <translation>Befunde &amp;anzeigen</translation>
    </message>
    <message>
        <source>Show Findings</source>
        <translation>Befunde anzeigen</translation>
    </message>
    <message>
        <source>Check &amp;Links</source>
        <translation>&amp;Links prüfen</translation>
    </message>
    <message>
        <source>Ask every link of the source whether it can be fetched</source>
        <translation>Jeden Link der Quelle fragen, ob er sich abrufen lässt</translation>
    </message>
    <message>
        <source>&amp;Filter Apps</source>
        <translation>Apps &amp;filtern</translation>
    </message>
    <message>
        <source>Filter Apps</source>
        <translation>Apps filtern</translation>
    </message>
</context>
<context>
    <name>DocumentWindow</name>
    <message>
        <source>JSON (*.json)</source>
        <translation type="vanished">JSON (*.json)</translation>
    </message>
    <message>
        <source>Show Findings</source>
        <translation type="vanished">Befunde anzeigen</translation>
    </message>
    <message>
        <source>Filter Apps</source>
        <translation type="vanished">Apps filtern</translation>
    </message>
</context>
<context>
    <name>FileDownloadError</name>
    <message>
        <source>Download failed: HTTP %1.</source>
        <translation>Download fehlgeschlagen: HTTP %1.</translation>
    </message>
    <message>
        <source>Download error: %1.</source>
        <translation>Fehler beim Download: %1.</translation>
    </message>
    <message>
        <source>Download stopped: the file is larger than %1.</source>
        <translation>Download abgebrochen: Die Datei ist größer als %1.</translation>
    </message>
    <message>
        <source>Download stopped: there is not enough space on the disk.</source>
        <translation>Download abgebrochen: Auf dem Datenträger ist nicht genug Platz.</translation>
    </message>
    <message>
        <source>Download failed: too many redirects.</source>
        <translation>Download fehlgeschlagen: zu viele Weiterleitungen.</translation>
    </message>
    <message>
        <source>Download failed: the server redirected to “%1”, which is not followed.</source>
        <translation>Download fehlgeschlagen: Der Server leitete nach „%1“ weiter; dem wird nicht gefolgt.</translation>
    </message>
    <message>
        <source>Download cancelled.</source>
        <translation>Download abgebrochen.</translation>
    </message>
</context>
<context>
    <name>FileWriter</name>
    <message>
        <source>There is not enough space on the disk.</source>
        <translation>Auf dem Datenträger ist nicht genug Platz.</translation>
    </message>
</context>
<context>
    <name>HeldText</name>
    <message>
        <source>This text of %1 characters is too long to edit here and is kept as it is. Delete or Backspace clears it for a new text.</source>
        <translation>Dieser Text mit %1 Zeichen ist zu lang, um ihn hier zu bearbeiten, und bleibt, wie er ist. Entf oder Rücktaste leert das Feld für einen neuen Text.</translation>
    </message>
</context>
<context>
    <name>HostedSourceError</name>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>only http and https addresses can be downloaded</source>
        <translation>nur http- und https-Adressen können heruntergeladen werden</translation>
    </message>
    <message>
        <source>no connection to the server (%1)</source>
        <translation>keine Verbindung zum Server (%1)</translation>
    </message>
    <message>
        <source>the server answered with HTTP status %1</source>
        <translation>der Server antwortete mit dem HTTP-Status %1</translation>
    </message>
    <message>
        <source>it is larger than %1, more than a source can be</source>
        <translation>sie ist größer als %1, mehr, als eine Quelle sein kann</translation>
    </message>
    <message>
        <source>the server sent nothing for %1</source>
        <translation>der Server hat %1 lang nichts gesendet</translation>
    </message>
    <message>
        <source>the download took longer than %1</source>
        <translation>der Download dauerte länger als %1</translation>
    </message>
    <message>
        <source>the server redirected too many times</source>
        <translation>der Server hat zu oft weitergeleitet</translation>
    </message>
    <message>
        <source>the server redirected to “%1”, which is not followed</source>
        <translation>der Server leitete nach „%1“ weiter; dem wird nicht gefolgt</translation>
    </message>
    <message>
        <source>the server sent a web page, not a source&apos;s JSON</source>
        <translation>der Server sandte eine Webseite, nicht das JSON einer Quelle</translation>
    </message>
    <message>
        <source>the download was cancelled</source>
        <translation>der Download wurde abgebrochen</translation>
    </message>
    <message>
        <source>there is not enough memory to hold it</source>
        <translation>es ist nicht genug Speicher frei, um sie aufzunehmen</translation>
    </message>
</context>
<context>
    <name>IPAInspectorError</name>
    <message>
        <source>Could not read the .ipa file.</source>
        <translation>Die .ipa-Datei konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>No Payload/*.app found inside the .ipa.</source>
        <translation>In der .ipa-Datei wurde kein Payload/*.app gefunden.</translation>
    </message>
    <message>
        <source>No Info.plist found inside the app bundle.</source>
        <translation>Im App-Bundle wurde keine Info.plist gefunden.</translation>
    </message>
    <message>
        <source>The Info.plist could not be parsed.</source>
        <translation>Die Info.plist konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The app&apos;s Info.plist is not a property list (neither XML nor binary).</source>
        <translation>Die Info.plist der App ist keine Property List (weder XML noch binär).</translation>
    </message>
</context>
<context>
    <name>InputLimit</name>
    <message>
        <source>larger than %1 MiB, more than a source can be; not read</source>
        <translation>größer als %1 MiB, mehr, als eine Quelle sein kann; nicht gelesen</translation>
    </message>
</context>
<context>
    <name>JsonTypeName</name>
    <message>
        <source>null</source>
        <translation>null</translation>
    </message>
    <message>
        <source>a boolean</source>
        <translation>ein Wahrheitswert</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>eine Zahl</translation>
    </message>
    <message>
        <source>a string</source>
        <translation>ein Text</translation>
    </message>
    <message>
        <source>an array</source>
        <translation>ein Array</translation>
    </message>
    <message>
        <source>an object</source>
        <translation>ein Objekt</translation>
    </message>
    <message>
        <source>a value</source>
        <translation>ein Wert</translation>
    </message>
    <message>
        <source>an integer</source>
        <translation>eine ganze Zahl</translation>
    </message>
    <message>
        <source>an ISO 8601 date-time string</source>
        <translation>ein Datum mit Uhrzeit nach ISO 8601</translation>
    </message>
</context>
<context>
    <name>LinkCheck</name>
    <message>
        <source>%1: %2 answers without a Content-Type, not as an image (%3)</source>
        <translation>%1: %2 antwortet ohne Content-Type, nicht als Bild (%3)</translation>
    </message>
    <message>
        <source>%1: %2 answers with Content-Type %3, not an image (%4)</source>
        <translation>%1: %2 antwortet mit Content-Type %3, nicht mit einem Bild (%4)</translation>
    </message>
    <message>
        <source>%1: %2 answers %3 (%4)</source>
        <translation>%1: %2 antwortet mit %3 (%4)</translation>
    </message>
    <message>
        <source>%1: %2 did not answer in time (%3)</source>
        <translation>%1: %2 hat nicht rechtzeitig geantwortet (%3)</translation>
    </message>
    <message>
        <source>%1: %2 could not be reached: %3 (%4)</source>
        <translation>%1: %2 ist nicht erreichbar: %3 (%4)</translation>
    </message>
    <message>
        <source>%1: %2 has no secure connection: %3 (%4)</source>
        <translation>%1: %2 hat keine sichere Verbindung: %3 (%4)</translation>
    </message>
    <message>
        <source>%1: %2 redirects in a loop (%3)</source>
        <translation>%1: %2 leitet im Kreis weiter (%3)</translation>
    </message>
    <message>
        <source>%1: %2 redirects too many times (%3)</source>
        <translation>%1: %2 leitet zu oft weiter (%3)</translation>
    </message>
    <message>
        <source>%1: %2 redirects from https to http, which is not followed: %3 (%4)</source>
        <translation>%1: %2 leitet von https auf http weiter, dem nicht gefolgt wird: %3 (%4)</translation>
    </message>
    <message>
        <source>%1: %2 redirects to an address that is not http or https: %3 (%4)</source>
        <translation>%1: %2 leitet auf eine Adresse weiter, die weder http noch https ist: %3 (%4)</translation>
    </message>
    <message>
        <source>%1: %2 is empty.</source>
        <translation>%1: %2 ist leer.</translation>
    </message>
    <message>
        <source>%1: %2 is not an http or https address (%3)</source>
        <translation>%1: %2 ist keine http- oder https-Adresse (%3)</translation>
    </message>
</context>
<context>
    <name>NimbaryAPIClient</name>
    <message>
        <source>&quot;%1&quot; cannot be sent as part of a request path</source>
        <translation>„%1“ kann nicht als Teil eines Anfragepfads gesendet werden</translation>
    </message>
    <message>
        <source>the answer is larger than %1</source>
        <translation>die Antwort ist größer als %1</translation>
    </message>
</context>
<context>
    <name>NimbaryAPIError</name>
    <message>
        <source>Nimbary API returned HTTP %1: %2</source>
        <translation>Die Nimbary-API antwortete mit HTTP %1: %2</translation>
    </message>
    <message>
        <source>Network error: %1</source>
        <translation>Netzwerkfehler: %1</translation>
    </message>
    <message>
        <source>Could not parse the Nimbary API response: %1</source>
        <translation>Die Antwort der Nimbary-API konnte nicht gelesen werden: %1</translation>
    </message>
</context>
<context>
    <name>NimbaryResponseDecoder</name>
    <message>
        <source>&quot;%1&quot;: expected %2, found %3</source>
        <translation>„%1“: %2 erwartet, %3 gefunden</translation>
    </message>
    <message>
        <source>expected a JSON object at the top level, found %1</source>
        <translation>auf oberster Ebene ein JSON-Objekt erwartet, %1 gefunden</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: expected an ISO 8601 date-time with a time zone and whole seconds, such as 2025-03-01T12:00:00Z</source>
        <translation>„%1“: ein Datum mit Uhrzeit nach ISO 8601 mit Zeitzone und ganzen Sekunden erwartet, etwa 2025-03-01T12:00:00Z</translation>
    </message>
    <message>
        <source>No token in response</source>
        <translation>Kein Token in der Antwort</translation>
    </message>
</context>
<context>
    <name>Prompter</name>
    <message>
        <source>OK</source>
        <translation type="vanished">OK</translation>
    </message>
</context>
<context>
    <name>RecordReader</name>
    <message>
        <source>line %1, column %2</source>
        <translation>Zeile %1, Spalte %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>top level</source>
        <translation>oberste Ebene</translation>
    </message>
    <message>
        <source>expected %1, found %2</source>
        <translation>%1 erwartet, %2 gefunden</translation>
    </message>
    <message>
        <source>expected an integer, found a number out of range at %1</source>
        <translation>ganze Zahl erwartet, eine Zahl außerhalb des Wertebereichs gefunden bei %1</translation>
    </message>
    <message>
        <source>expected an integer, found a number out of range</source>
        <translation>ganze Zahl erwartet, eine Zahl außerhalb des Wertebereichs gefunden</translation>
    </message>
    <message>
        <source>expected an integer, found a number with a fraction</source>
        <translation>ganze Zahl erwartet, eine Zahl mit Nachkommastellen gefunden</translation>
    </message>
    <message>
        <source>expected a number, found one out of range</source>
        <translation>Zahl erwartet, eine außerhalb des Wertebereichs gefunden</translation>
    </message>
    <message>
        <source>expected a number, found one out of range at %1</source>
        <translation>Zahl erwartet, eine außerhalb des Wertebereichs gefunden bei %1</translation>
    </message>
    <message>
        <source>required key is missing</source>
        <translation>erforderlicher Schlüssel fehlt</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>Die Datei ist leer.</translation>
    </message>
    <message>
        <source>The file is not valid UTF-8 text (at %1).</source>
        <translation>Die Datei ist kein gültiger UTF-8-Text (bei %1).</translation>
    </message>
    <message>
        <source>The JSON is nested too deeply.</source>
        <translation>Das JSON ist zu tief verschachtelt.</translation>
    </message>
    <message>
        <source>The file is too large to read.</source>
        <translation>Die Datei ist zu groß zum Lesen.</translation>
    </message>
    <message>
        <source>There is not enough memory to read the file.</source>
        <translation>Zum Lesen der Datei ist nicht genug Arbeitsspeicher frei.</translation>
    </message>
    <message>
        <source>The file is not valid JSON: %1</source>
        <translation>Die Datei ist kein gültiges JSON: %1</translation>
    </message>
    <message>
        <source>JSON syntax error at %1: %2</source>
        <translation>JSON-Syntaxfehler bei %1: %2</translation>
    </message>
</context>
<context>
    <name>RecordWriter</name>
    <message>
        <source>The pledge amount of &quot;%1&quot; is not a finite number.</source>
        <translation>Der Unterstützungsbetrag von „%1“ ist keine endliche Zahl.</translation>
    </message>
</context>
<context>
    <name>RecoveryFiles</name>
    <message>
        <source>It is not a recovery file of this version of Vantor.</source>
        <translation>Die Datei ist keine Wiederherstellungsdatei dieser Version von Vantor.</translation>
    </message>
    <message>
        <source>the folder %1 cannot be written</source>
        <translation>der Ordner %1 kann nicht beschrieben werden</translation>
    </message>
</context>
<context>
    <name>SaveError</name>
    <message>
        <source>The document has no file location yet.</source>
        <translation>Das Dokument hat noch keinen Speicherort.</translation>
    </message>
</context>
<context>
    <name>ScratchFolder</name>
    <message>
        <source>no free name</source>
        <translation>kein freier Name</translation>
    </message>
</context>
<context>
    <name>SecurityToken</name>
    <message>
        <source>This token expires %1. Add it to App Store Connect before then. Or if you forget, re-register here to get a new one.</source>
        <translation>Dieses Token läuft am %1 ab. Fügen Sie es vorher in App Store Connect hinzu. Falls Sie es vergessen, registrieren Sie sich hier erneut, um ein neues zu erhalten.</translation>
    </message>
    <message>
        <source>This token is short-lived (within 7 days). Add it to App Store Connect soon. Or if you forget, re-register here to get a new one.</source>
        <translation>Dieses Token ist kurzlebig (höchstens 7 Tage). Fügen Sie es bald in App Store Connect hinzu. Falls Sie es vergessen, registrieren Sie sich hier erneut, um ein neues zu erhalten.</translation>
    </message>
</context>
<context>
    <name>SourceLinks</name>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>App %1</source>
        <translation>App %1</translation>
    </message>
    <message>
        <source>%1 %2 (%3)</source>
        <translation>%1 %2 (%3)</translation>
    </message>
    <message>
        <source>News “%1”</source>
        <translation>Neuigkeit „%1“</translation>
    </message>
</context>
<context>
    <name>SourceRepairer</name>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>missing, added %1</source>
        <translation>fehlte, %1 ergänzt</translation>
    </message>
    <message>
        <source>null, replaced by %1</source>
        <translation>null, durch %1 ersetzt</translation>
    </message>
    <message>
        <source>empty text</source>
        <translation>leerer Text</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>%1: expected %2, found %3</source>
        <translation>%1: %2 erwartet, %3 gefunden</translation>
    </message>
    <message>
        <source>built one version from the app&apos;s %1</source>
        <translation>eine Version aus %1 der App gebildet</translation>
    </message>
    <message>
        <source>empty array turned into an empty map</source>
        <translation>leeres Array in eine leere Zuordnung umgewandelt</translation>
    </message>
    <message>
        <source>array of 1 entry turned into a map</source>
        <translation>Array mit 1 Eintrag in eine Zuordnung umgewandelt</translation>
    </message>
    <message>
        <source>array of %1 entries turned into a map</source>
        <translation>Array mit %1 Einträgen in eine Zuordnung umgewandelt</translation>
    </message>
    <message>
        <source>; %1 without usageDescription, given empty text</source>
        <translation>; %1 ohne usageDescription, mit leerem Text versehen</translation>
    </message>
    <message>
        <source>; %1 repeated, the last one kept</source>
        <translation>; %1 mehrfach, der letzte Eintrag behalten</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>leer</translation>
    </message>
    <message>
        <source>an empty list</source>
        <translation>eine leere Liste</translation>
    </message>
    <message>
        <source>an empty map</source>
        <translation>eine leere Zuordnung</translation>
    </message>
</context>
<context>
    <name>SourceStore</name>
    <message>
        <source>The file &quot;%1&quot; could not be opened: %2</source>
        <translation>Die Datei „%1“ konnte nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is not a valid source: %2</source>
        <translation>Die Datei „%1“ ist keine gültige Quelle: %2</translation>
    </message>
    <message>
        <source>It is not a regular file, so it is left as it is.</source>
        <translation>Sie ist keine gewöhnliche Datei und bleibt daher unverändert.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be saved: %2</source>
        <translation>Die Datei „%1“ konnte nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Add App</source>
        <translation>App hinzufügen</translation>
    </message>
    <message>
        <source>Delete App</source>
        <translation>App löschen</translation>
    </message>
    <message>
        <source>Change Type</source>
        <translation>Typ ändern</translation>
    </message>
    <message>
        <source>Move App</source>
        <translation>App verschieben</translation>
    </message>
    <message>
        <source>Feature App</source>
        <translation>App hervorheben</translation>
    </message>
    <message>
        <source>Unfeature App</source>
        <translation>Hervorhebung aufheben</translation>
    </message>
    <message>
        <source>The source at &quot;%1&quot; is not a valid source: %2</source>
        <translation>Die Quelle unter „%1“ ist keine gültige Quelle: %2</translation>
    </message>
    <message>
        <source>The recovered text is not a valid source: %1</source>
        <translation>Der wiederhergestellte Text ist keine gültige Quelle: %1</translation>
    </message>
</context>
<context>
    <name>UnzipTool</name>
    <message>
        <source>unzip could not be started (%1)</source>
        <translation>unzip konnte nicht gestartet werden (%1)</translation>
    </message>
    <message>
        <source>unzip stopped unexpectedly</source>
        <translation>unzip wurde unerwartet beendet</translation>
    </message>
    <message>
        <source>unzip was stopped</source>
        <translation>unzip wurde angehalten</translation>
    </message>
    <message>
        <source>unzip found errors in the archive</source>
        <translation>unzip hat Fehler im Archiv gefunden</translation>
    </message>
    <message>
        <source>unzip ran out of memory</source>
        <translation>unzip hatte nicht genug Arbeitsspeicher</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>der Datenträger ist voll</translation>
    </message>
    <message>
        <source>the archive ends too early</source>
        <translation>das Archiv endet zu früh</translation>
    </message>
    <message>
        <source>it uses a compression method that unzip does not support</source>
        <translation>es verwendet ein Kompressionsverfahren, das unzip nicht unterstützt</translation>
    </message>
    <message>
        <source>it is encrypted</source>
        <translation>es ist verschlüsselt</translation>
    </message>
    <message>
        <source>unzip failed with status %1</source>
        <translation>unzip ist mit Status %1 gescheitert</translation>
    </message>
</context>
<context>
    <name>Validator</name>
    <message>
        <source>App is missing a name.</source>
        <translation>Der App fehlt ein Name.</translation>
    </message>
    <message>
        <source>App &quot;%1&quot; is missing a bundle identifier.</source>
        <translation>Der App „%1“ fehlt eine Bundle-ID.</translation>
    </message>
    <message>
        <source>%1: developerName is required.</source>
        <translation>%1: developerName ist erforderlich.</translation>
    </message>
    <message>
        <source>%1: localizedDescription is required.</source>
        <translation>%1: localizedDescription ist erforderlich.</translation>
    </message>
    <message>
        <source>%1: iconURL is required.</source>
        <translation>%1: iconURL ist erforderlich.</translation>
    </message>
    <message>
        <source>%1: at least one version is required.</source>
        <translation>%1: Mindestens eine Version ist erforderlich.</translation>
    </message>
    <message>
        <source>%1: unknown category &quot;%2&quot;.</source>
        <translation>%1: unbekannte Kategorie „%2“.</translation>
    </message>
    <message>
        <source>Tesk: %1 requires a marketplaceID.</source>
        <translation>Tesk: %1 braucht eine marketplaceID.</translation>
    </message>
    <message>
        <source>%1 %2 (%3)</source>
        <translation>%1 %2 (%3)</translation>
    </message>
    <message>
        <source>%1: downloadURL is required.</source>
        <translation>%1: downloadURL ist erforderlich.</translation>
    </message>
    <message>
        <source>%1: size is 0 bytes.</source>
        <translation>%1: size ist 0 Byte.</translation>
    </message>
    <message>
        <source>Source name is required.</source>
        <translation>Der Name der Quelle ist erforderlich.</translation>
    </message>
    <message>
        <source>Source has no apps.</source>
        <translation>Die Quelle hat keine Apps.</translation>
    </message>
    <message>
        <source>Tesk: fediUsername is required to federate on %1.</source>
        <translation>Tesk: fediUsername ist erforderlich, um auf %1 zu föderieren.</translation>
    </message>
    <message>
        <source>Duplicate key “%1” at the top level; the later value is used.</source>
        <translation>Doppelter Schlüssel „%1“ auf oberster Ebene; der spätere Wert gilt.</translation>
    </message>
    <message>
        <source>Duplicate key “%1” in %2; the later value is used.</source>
        <translation>Doppelter Schlüssel „%1“ in %2; der spätere Wert gilt.</translation>
    </message>
</context>
<context>
    <name>VersionImport</name>
    <message>
        <source>Import .ipa</source>
        <translation>.ipa importieren</translation>
    </message>
    <message>
        <source>Import manifest.json</source>
        <translation>manifest.json importieren</translation>
    </message>
</context>
<context>
    <name>vantor</name>
    <message>
        <source>Edits marketplace source files.</source>
        <translation>Bearbeitet Quelldateien für App-Marktplätze.</translation>
    </message>
    <message>
        <source>Source files to open, each in its own window.</source>
        <translation>Zu öffnende Quelldateien, jede in einem eigenen Fenster.</translation>
    </message>
    <message>
        <source>[FILE...]</source>
        <translation>[DATEI …]</translation>
    </message>
</context>
<context>
    <name>vantor-cli</name>
    <message>
        <source>repaired %1</source>
        <translation>repariert: %1</translation>
    </message>
    <message>
        <source>--mode needs tesk or wend</source>
        <translation>--mode braucht tesk oder wend</translation>
    </message>
    <message>
        <source>unknown mode &apos;%1&apos; (use tesk or wend)</source>
        <translation>unbekannter Typ „%1“ (tesk oder wend angeben)</translation>
    </message>
    <message>
        <source>the file changed while it was read; nothing was written</source>
        <translation>die Datei hat sich beim Lesen geändert; nichts wurde geschrieben</translation>
    </message>
    <message>
        <source>could not write to standard output</source>
        <translation>in die Standardausgabe konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>%1 needs a file name</source>
        <translation>%1 braucht einen Dateinamen</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>unbekannte Option „%1“</translation>
    </message>
    <message>
        <source>format needs a file</source>
        <translation>format braucht eine Datei</translation>
    </message>
    <message>
        <source>--check writes no output file</source>
        <translation>--check schreibt keine Ausgabedatei</translation>
    </message>
    <message>
        <source>--check compares files as they are; it takes no --repair</source>
        <translation>--check vergleicht die Dateien, wie sie sind; es nimmt kein --repair</translation>
    </message>
    <message>
        <source>format takes one file (or --check with several)</source>
        <translation>format nimmt eine Datei (oder --check mit mehreren)</translation>
    </message>
    <message>
        <source>inspect-adp takes one ADP zip file</source>
        <translation>inspect-adp nimmt eine ADP-ZIP-Datei</translation>
    </message>
    <message>
        <source>inspect-ipa takes one .ipa file</source>
        <translation>inspect-ipa nimmt eine .ipa-Datei</translation>
    </message>
    <message>
        <source>is a folder; give the name of a file to write</source>
        <translation>ist ein Ordner; geben Sie den Namen einer Datei zum Schreiben an</translation>
    </message>
    <message>
        <source>is neither a regular file, a character device nor a pipe; nothing was written</source>
        <translation>ist weder eine gewöhnliche Datei noch ein zeichenorientiertes Gerät noch eine Pipe; nichts wurde geschrieben</translation>
    </message>
    <message>
        <source>read-manifest takes one manifest.json file</source>
        <translation>read-manifest nimmt eine manifest.json-Datei</translation>
    </message>
    <message>
        <source>the file could not be read: %1</source>
        <translation>die Datei konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>No issues found</source>
        <translation>Keine Probleme gefunden</translation>
    </message>
    <message>
        <source>%1 issue(s), %2 error(s)</source>
        <translation>%1 Problem(e), davon %2 Fehler</translation>
    </message>
    <message>
        <source>; %1 file(s) could not be read</source>
        <translation>; %1 Datei(en) konnte(n) nicht gelesen werden</translation>
    </message>
    <message>
        <source>validate needs a file</source>
        <translation>validate braucht eine Datei</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation>unbekannter Befehl „%1“</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>nicht genug Arbeitsspeicher</translation>
    </message>
    <message>
        <source>stopped: %1</source>
        <translation>abgebrochen: %1</translation>
    </message>
    <message>
        <source>duplicate key “%1” at the top level; the later value is used</source>
        <translation>doppelter Schlüssel „%1“ auf oberster Ebene; der spätere Wert gilt</translation>
    </message>
    <message>
        <source>duplicate key “%1” in %2; the later value is used</source>
        <translation>doppelter Schlüssel „%1“ in %2; der spätere Wert gilt</translation>
    </message>
    <message>
        <source>%1 links checked, %2 broken</source>
        <translation>%1 Links geprüft, %2 defekt</translation>
    </message>
    <message>
        <source>check-links needs a file</source>
        <translation>check-links braucht eine Datei</translation>
    </message>
    <message>
        <source>the source could not be downloaded: %1</source>
        <translation>die Quelle konnte nicht heruntergeladen werden: %1</translation>
    </message>
    <message>
        <source>usage: vantor-cli COMMAND [ARGS]

Commands:
  format FILE [--mode tesk|wend] [-o OUT] [--repair]
                        write the canonical JSON of FILE (- for standard input);
                        --repair mends what older files lack, listing each repair
  format --check FILE...
                        list the files that are not in canonical form
  validate FILE... [--mode tesk|wend] [--json] [--repair]
                        list the problems of each source (- for standard input;
                        type detected unless given); exits 1 on any error
  check-links FILE... [--json]
                        ask every link of each source whether it can be
                        fetched; exits 1 when any is broken
  inspect-ipa FILE      print what an .ipa&apos;s Info.plist says, as JSON
  inspect-adp ZIP       unpack an ADP next to ZIP (an existing folder of that
                        name goes to the trash) and print its manifest as JSON
  read-manifest FILE    print what an ADP&apos;s manifest.json says, as JSON
  --help                show this help
  --version             show the version of vantor-cli

format, validate and check-links also read a source from its http:// or
https:// address.
</source>
        <translation>Aufruf: vantor-cli BEFEHL [ARGUMENTE]

Befehle:
  format DATEI [--mode tesk|wend] [-o AUSGABE] [--repair]
                        das kanonische JSON von DATEI ausgeben (- für die
                        Standardeingabe); --repair ergänzt, was älteren Dateien
                        fehlt, und nennt jede Reparatur
  format --check DATEI …
                        die Dateien nennen, die nicht in kanonischer Form sind
  validate DATEI … [--mode tesk|wend] [--json] [--repair]
                        die Probleme jeder Quelle auflisten (- für die
                        Standardeingabe; Typ erkannt, wenn nicht angegeben);
                        endet bei jedem Fehler mit Status 1
  check-links DATEI … [--json]
                        jeden Link jeder Quelle fragen, ob er sich abrufen
                        lässt; endet mit Status 1, wenn einer defekt ist
  inspect-ipa DATEI     ausgeben, was die Info.plist einer .ipa sagt, als JSON
  inspect-adp ZIP       ein ADP neben ZIP entpacken (ein vorhandener Ordner
                        dieses Namens kommt in den Papierkorb) und sein Manifest
                        als JSON ausgeben
  read-manifest DATEI   ausgeben, was die manifest.json eines ADP sagt, als JSON
  --help                diese Hilfe anzeigen
  --version             die Version von vantor-cli anzeigen

format, validate und check-links lesen eine Quelle auch von ihrer http://- oder
https://-Adresse.
</translation>
    </message>
</context>
<context>
    <name>vantor::ADPDownloadFlow</name>
    <message>
        <source>Downloading… %1%</source>
        <translation>Wird heruntergeladen … %1 %</translation>
    </message>
    <message>
        <source>Enter an ADP ID first.</source>
        <translation>Geben Sie zuerst eine ADP-ID ein.</translation>
    </message>
    <message>
        <source>The ADP package is ready to be downloaded. Would you like to download it now?</source>
        <translation>Das ADP-Paket kann heruntergeladen werden. Möchten Sie es jetzt herunterladen?</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save ADP</source>
        <translation>ADP speichern</translation>
    </message>
    <message>
        <source>ZIP archive (*.zip)</source>
        <translation>ZIP-Archiv (*.zip)</translation>
    </message>
    <message>
        <source>The ADP has finished downloading. Would you like Vantor to automatically unzip it and generate a pre-filled new version based on this ADP?</source>
        <translation>Das ADP ist heruntergeladen. Soll Vantor es automatisch entpacken und daraus eine vorausgefüllte neue Version erstellen?</translation>
    </message>
    <message>
        <source>Note you will still need to upload the ADP somewhere and fill in the URL to the ADP&apos;s manifest.json yourself.</source>
        <translation>Das ADP müssen Sie trotzdem selbst irgendwo hochladen und die URL zu seiner manifest.json eintragen.</translation>
    </message>
    <message>
        <source>Unzip &amp; Pre-fill</source>
        <translation>Entpacken und vorausfüllen</translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation>Nicht jetzt</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>Heruntergeladen</translation>
    </message>
    <message>
        <source>ADP saved to %1.
Host it preserving its directory structure.</source>
        <translation>ADP unter %1 gespeichert.
Stellen Sie es mit unveränderter Ordnerstruktur online.</translation>
    </message>
    <message>
        <source>Pre-filled new version</source>
        <translation>Neue Version vorausgefüllt</translation>
    </message>
    <message>
        <source>Unzipped to %1 and added version %2 (build %3).
Host the unzipped ADP preserving its folder structure, then set the new version&apos;s Download URL to its manifest.json.</source>
        <translation>Nach %1 entpackt und Version %2 (Build %3) hinzugefügt.
Stellen Sie das entpackte ADP mit unveränderter Ordnerstruktur online und setzen Sie dann die Download-URL der neuen Version auf seine manifest.json.</translation>
    </message>
    <message>
        <source>Pre-fill from ADP</source>
        <translation>Aus ADP vorausfüllen</translation>
    </message>
</context>
<context>
    <name>vantor::ADPStatusCardRows</name>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>ADP ID</source>
        <translation>ADP-ID</translation>
    </message>
    <message>
        <source>Operation ID</source>
        <translation>Vorgangs-ID</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Erstellt</translation>
    </message>
    <message>
        <source>Updated</source>
        <translation>Aktualisiert</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Not ready yet</source>
        <translation>Noch nicht bereit</translation>
    </message>
    <message>
        <source>Available until %1</source>
        <translation>Verfügbar bis %1</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>Verfügbar</translation>
    </message>
    <message>
        <source>Expired on %1</source>
        <translation>Abgelaufen am %1</translation>
    </message>
    <message>
        <source>Expired</source>
        <translation>Abgelaufen</translation>
    </message>
</context>
<context>
    <name>vantor::ADPStatusCardView</name>
    <message>
        <source>ADP Status</source>
        <translation>ADP-Status</translation>
    </message>
</context>
<context>
    <name>vantor::AboutDialog</name>
    <message>
        <source>About Vantor</source>
        <translation>Über Vantor</translation>
    </message>
    <message>
        <source>Vantor</source>
        <translation>Vantor</translation>
    </message>
</context>
<context>
    <name>vantor::AppDelegate</name>
    <message>
        <source>Open Source File</source>
        <translation>Quelldatei öffnen</translation>
    </message>
    <message>
        <source>JSON (*.json)</source>
        <translation>JSON (*.json)</translation>
    </message>
    <message>
        <source>No Recent Sources</source>
        <translation>Keine zuletzt geöffneten Quellen</translation>
    </message>
    <message>
        <source>%1 — last changed %2</source>
        <translation>%1 — zuletzt geändert am %2</translation>
    </message>
    <message>
        <source>Vantor did not close normally. Recover the unsaved changes?</source>
        <translation>Vantor wurde nicht normal beendet. Die nicht gespeicherten Änderungen wiederherstellen?</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>“%1”: %2</source>
        <translation>„%1“: %2</translation>
    </message>
    <message>
        <source>Some unsaved changes kept for recovery could not be read.</source>
        <translation>Einige für die Wiederherstellung aufbewahrte nicht gespeicherte Änderungen konnten nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The files were kept as they are:</source>
        <translation>Die Dateien wurden unverändert aufbewahrt:</translation>
    </message>
</context>
<context>
    <name>vantor::AppGridDelegate</name>
    <message>
        <source>Add a Bundle ID to feature this app.</source>
        <translation>Geben Sie eine Bundle-ID ein, um diese App hervorzuheben.</translation>
    </message>
    <message>
        <source>Featured App.
Click to remove</source>
        <translation>Hervorgehobene App.
Zum Entfernen klicken</translation>
    </message>
    <message>
        <source>Click to feature app</source>
        <translation>Klicken, um die App hervorzuheben</translation>
    </message>
</context>
<context>
    <name>vantor::AppGridView</name>
    <message>
        <source>Add App…</source>
        <translation>App hinzufügen …</translation>
    </message>
    <message>
        <source>Click the star on an app to feature it (up to five). Drag icons to reorder.</source>
        <translation>Klicken Sie auf den Stern einer App, um sie hervorzuheben (bis zu fünf). Ziehen Sie die Symbole, um die Reihenfolge zu ändern.</translation>
    </message>
    <message>
        <source>Apps</source>
        <translation>Apps</translation>
    </message>
    <message>
        <source>1 app in this source.</source>
        <translation>1 App in dieser Quelle.</translation>
    </message>
    <message>
        <source>%1 apps in this source.</source>
        <translation>%1 Apps in dieser Quelle.</translation>
    </message>
    <message>
        <source>You can feature up to five apps.</source>
        <translation>Sie können bis zu fünf Apps hervorheben.</translation>
    </message>
    <message>
        <source>Remove a featured app before adding another.</source>
        <translation>Entfernen Sie eine hervorgehobene App, bevor Sie eine weitere hinzufügen.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%1 of 1 app shown.</source>
        <translation>%1 von 1 App angezeigt.</translation>
    </message>
    <message>
        <source>%1 of %2 apps shown.</source>
        <translation>%1 von %2 Apps angezeigt.</translation>
    </message>
</context>
<context>
    <name>vantor::AppListModel</name>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>Untitled App</source>
        <translation>Unbenannte App</translation>
    </message>
</context>
<context>
    <name>vantor::AppSidebar</name>
    <message>
        <source>Items</source>
        <translation>Einträge</translation>
    </message>
    <message>
        <source>plus</source>
        <translation>Plus</translation>
    </message>
    <message>
        <source>minus</source>
        <translation>Minus</translation>
    </message>
    <message>
        <source>Add an app</source>
        <translation>Eine App hinzufügen</translation>
    </message>
    <message>
        <source>Delete the selected app</source>
        <translation>Die ausgewählte App löschen</translation>
    </message>
    <message>
        <source>Delete this app?</source>
        <translation>Diese App löschen?</translation>
    </message>
    <message>
        <source>Delete “%1”?</source>
        <translation>„%1“ löschen?</translation>
    </message>
    <message>
        <source>The app will be removed from the source. This can’t be undone.</source>
        <translation type="vanished">Die App wird aus der Quelle entfernt. Das lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The app will be removed from the source. You can undo this with Edit ▸ Undo.</source>
        <translation>Die App wird aus der Quelle entfernt. Mit „Bearbeiten ▸ Rückgängig“ lässt sich das zurücknehmen.</translation>
    </message>
    <message>
        <source>Filter Apps</source>
        <translation>Apps filtern</translation>
    </message>
</context>
<context>
    <name>vantor::BoundColorButton</name>
    <message>
        <source>Colors</source>
        <translation>Farben</translation>
    </message>
</context>
<context>
    <name>vantor::DialogPrompter</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>vantor::DocumentWindow</name>
    <message>
        <source>Vantor</source>
        <translation>Vantor</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>Field Help</source>
        <translation type="vanished">Feldhilfe</translation>
    </message>
    <message>
        <source>Show help for the focused field</source>
        <translation type="vanished">Hilfe zum ausgewählten Feld anzeigen</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Source type</source>
        <translation>Typ der Quelle</translation>
    </message>
    <message>
        <source>Validate</source>
        <translation type="vanished">Prüfen</translation>
    </message>
    <message>
        <source>Export JSON</source>
        <translation>JSON exportieren</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Opening “%1”…</source>
        <translation>„%1“ wird geöffnet …</translation>
    </message>
    <message>
        <source>%1[*] — Vantor</source>
        <translation>%1[*] – Vantor</translation>
    </message>
    <message>
        <source>No issues found</source>
        <translation>Keine Probleme gefunden</translation>
    </message>
    <message>
        <source>The source looks valid for %1.</source>
        <translation>Die Quelle ist für %1 offenbar gültig.</translation>
    </message>
    <message>
        <source>%1 issue(s), %2 error(s)</source>
        <translation>%1 Problem(e), davon %2 Fehler</translation>
    </message>
    <message>
        <source>Export the source JSON for %1.</source>
        <translation>Das JSON der Quelle für %1 exportieren.</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Do you want to save the changes you made to “%1”?</source>
        <translation>Möchten Sie Ihre Änderungen an „%1“ speichern?</translation>
    </message>
    <message>
        <source>Your changes will be lost if you don’t save them.</source>
        <translation>Ihre Änderungen gehen verloren, wenn Sie sie nicht speichern.</translation>
    </message>
    <message>
        <source>Don’t Save</source>
        <translation>Nicht speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Would you like to run through the New Source Guided Setup?</source>
        <translation>Möchten Sie die geführte Einrichtung für neue Quellen durchlaufen?</translation>
    </message>
    <message>
        <source>The Guided Setup is a step-by-step helper that walks you through choosing a source type, adding your first app, and entering the necessary information. Recommended for first timers as the Nimbary docs can be confusing IMO.</source>
        <translation>Die geführte Einrichtung begleitet Sie Schritt für Schritt: Sie wählen den Typ der Quelle, fügen Ihre erste App hinzu und geben die nötigen Angaben ein. Empfohlen für den ersten Versuch, denn die Nimbary-Dokumentation kann verwirrend sein.</translation>
    </message>
    <message>
        <source>Start Guided Setup</source>
        <translation>Geführte Einrichtung starten</translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation>Nicht jetzt</translation>
    </message>
    <message>
        <source>Don&apos;t ask again for new sources</source>
        <translation>Bei neuen Quellen nicht mehr fragen</translation>
    </message>
    <message>
        <source>Field help</source>
        <translation type="vanished">Feldhilfe</translation>
    </message>
    <message>
        <source>Click into a field, then press ? to see guidance for it.</source>
        <translation type="vanished">Klicken Sie in ein Feld und drücken Sie dann ?, um Hinweise dazu zu sehen.</translation>
    </message>
    <message>
        <source>Findings</source>
        <translation>Befunde</translation>
    </message>
    <message>
        <source>Show Findings</source>
        <translation type="vanished">Befunde anzeigen</translation>
    </message>
    <message>
        <source>…and %1 more in the Findings panel.</source>
        <translation>… und %1 weitere im Bereich „Befunde“.</translation>
    </message>
    <message>
        <source>JSON (*.json)</source>
        <translation>JSON (*.json)</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation type="vanished">Rückgängig: %1</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="vanished">Rückgängig</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation type="vanished">Wiederherstellen: %1</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="vanished">Wiederherstellen</translation>
    </message>
    <message>
        <source>Filter Apps</source>
        <translation type="vanished">Apps filtern</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>%1 &amp;rückgängig machen</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>%1 &amp;wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Unsaved changes cannot be kept for recovery: %1.</source>
        <translation>Nicht gespeicherte Änderungen können nicht für die Wiederherstellung aufbewahrt werden: %1.</translation>
    </message>
</context>
<context>
    <name>vantor::DownloadBar</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Downloading “%1”…</source>
        <translation>„%1“ wird heruntergeladen …</translation>
    </message>
    <message>
        <source>Download progress</source>
        <translation>Fortschritt des Downloads</translation>
    </message>
    <message>
        <source>Cancel Download</source>
        <translation>Download abbrechen</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
</context>
<context>
    <name>vantor::FieldHelp</name>
    <message>
        <source>Field help</source>
        <translation>Feldhilfe</translation>
    </message>
    <message>
        <source>Click into a field, then press ? to see guidance for it.</source>
        <translation>Klicken Sie in ein Feld und drücken Sie dann ?, um Hinweise dazu zu sehen.</translation>
    </message>
</context>
<context>
    <name>vantor::FindingsModel</name>
    <message>
        <source>Issue</source>
        <translation>Problem</translation>
    </message>
    <message>
        <source>App</source>
        <translation>App</translation>
    </message>
    <message>
        <source>%1 issue(s), %2 error(s)</source>
        <translation>%1 Problem(e), davon %2 Fehler</translation>
    </message>
    <message>
        <source>Untitled App</source>
        <translation>Unbenannte App</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
</context>
<context>
    <name>vantor::FindingsPanel</name>
    <message>
        <source>No issues found</source>
        <translation>Keine Probleme gefunden</translation>
    </message>
    <message>
        <source>Findings</source>
        <translation>Befunde</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Link check progress</source>
        <translation>Fortschritt der Linkprüfung</translation>
    </message>
    <message>
        <source>%v of %m</source>
        <translation>%v von %m</translation>
    </message>
    <message>
        <source>Cancel link check</source>
        <translation>Linkprüfung abbrechen</translation>
    </message>
    <message>
        <source>Checking links…</source>
        <translation>Links werden geprüft …</translation>
    </message>
    <message>
        <source>Link check cancelled: %1</source>
        <translation>Linkprüfung abgebrochen: %1</translation>
    </message>
</context>
<context>
    <name>vantor::GuidedTourController</name>
    <message>
        <source>Drives the Install/Update button and the version shown on the app&apos;s page.</source>
        <translation>Steuert die Schaltfläche „Installieren/Aktualisieren“ und die Version, die auf der Seite der App steht.</translation>
    </message>
    <message>
        <source>Choose your source type</source>
        <translation>Typ der Quelle wählen</translation>
    </message>
    <message>
        <source>Every source is either Tesk or Wend. Tesk distributes Apple-notarized apps in the EU, Japan, and Brazil; Wend distributes .ipa files for worldwide sideloading. If you&apos;re just getting started, choose Wend.</source>
        <translation>Jede Quelle ist entweder Tesk oder Wend. Tesk verteilt von Apple notarisierte Apps in der EU, in Japan und in Brasilien; Wend verteilt .ipa-Dateien zum weltweiten Sideloading. Wenn Sie gerade erst anfangen, wählen Sie Wend.</translation>
    </message>
    <message>
        <source>The type decides which fields your source needs and how each app is delivered to users.</source>
        <translation>Der Typ bestimmt, welche Felder Ihre Quelle braucht und wie jede App zu den Nutzern kommt.</translation>
    </message>
    <message>
        <source>Nimbary uses this to decide how to parse your source.</source>
        <translation>Nimbary entscheidet danach, wie es Ihre Quelle liest.</translation>
    </message>
    <message>
        <source>Name your source</source>
        <translation>Quelle benennen</translation>
    </message>
    <message>
        <source>Select the source row in the sidebar, then type a Name. A Subtitle and Description are optional but recommended.</source>
        <translation>Wählen Sie in der Seitenleiste die Zeile der Quelle und geben Sie einen Namen ein. Untertitel und Beschreibung sind freiwillig, aber empfohlen.</translation>
    </message>
    <message>
        <source>The name identifies your source and is the first thing people see when they add it.</source>
        <translation>Der Name kennzeichnet Ihre Quelle und ist das Erste, was man beim Hinzufügen sieht.</translation>
    </message>
    <message>
        <source>Shown as the big title at the top of your source&apos;s page in Nimbary.</source>
        <translation>Erscheint in Nimbary als großer Titel oben auf der Seite Ihrer Quelle.</translation>
    </message>
    <message>
        <source>Add an icon, header &amp; website</source>
        <translation>Symbol, Banner und Website hinzufügen</translation>
    </message>
    <message>
        <source>Paste a public Icon URL (a square image), an optional Header URL (a wide banner), and your Website URL.</source>
        <translation>Fügen Sie eine öffentliche Symbol-URL (ein quadratisches Bild), optional eine Banner-URL (ein breites Banner) und die URL Ihrer Website ein.</translation>
    </message>
    <message>
        <source>A recognizable icon and a working link build trust and let users learn more about you.</source>
        <translation>Ein wiedererkennbares Symbol und ein funktionierender Link schaffen Vertrauen und zeigen den Nutzern mehr über Sie.</translation>
    </message>
    <message>
        <source>The icon appears in a circle next to your source name, the header is shown as a banner, and the website is linked on the About page.</source>
        <translation>Das Symbol erscheint in einem Kreis neben dem Namen Ihrer Quelle, das Banner oben auf der Seite, und die Website wird auf der Info-Seite verlinkt.</translation>
    </message>
    <message>
        <source>Set a tint color</source>
        <translation>Akzentfarbe festlegen</translation>
    </message>
    <message>
        <source>Optionally enter a hex Tint Color like #F54F32.</source>
        <translation>Geben Sie optional eine Akzentfarbe als Hexwert ein, etwa #F54F32.</translation>
    </message>
    <message>
        <source>It themes your source so it feels like your own brand.</source>
        <translation>Sie gibt Ihrer Quelle den Look Ihrer eigenen Marke.</translation>
    </message>
    <message>
        <source>Nimbary tints buttons and accents on your source&apos;s page with this color.</source>
        <translation>Nimbary färbt Schaltflächen und Akzente auf der Seite Ihrer Quelle in dieser Farbe.</translation>
    </message>
    <message>
        <source>Add your first app</source>
        <translation>Erste App hinzufügen</translation>
    </message>
    <message>
        <source>Click the + tile to create an app entry. Pressing Next Step will add one for you if you haven&apos;t.</source>
        <translation>Klicken Sie auf die Kachel +, um einen App-Eintrag anzulegen. Wenn Sie das nicht tun, legt „Nächster Schritt“ einen für Sie an.</translation>
    </message>
    <message>
        <source>A source needs at least one app. Otherwise, why even have a source?</source>
        <translation>Eine Quelle braucht mindestens eine App. Wozu sonst eine Quelle?</translation>
    </message>
    <message>
        <source>Each app becomes an installable card in the apps list of your source.</source>
        <translation>Jede App wird zu einer installierbaren Karte in der App-Liste Ihrer Quelle.</translation>
    </message>
    <message>
        <source>App name &amp; bundle ID</source>
        <translation>App-Name und Bundle-ID</translation>
    </message>
    <message>
        <source>Fill in the app&apos;s Name and its Bundle ID. The Bundle ID must exactly match the app&apos;s CFBundleIdentifier (it&apos;s case-sensitive). For example: &quot;com.example.App&quot;. After setting it, it should almost never be changed.</source>
        <translation>Tragen Sie den Namen der App und ihre Bundle-ID ein. Die Bundle-ID muss genau dem CFBundleIdentifier der App entsprechen (Groß- und Kleinschreibung zählen), zum Beispiel „com.example.App“. Einmal festgelegt, sollte sie so gut wie nie geändert werden.</translation>
    </message>
    <message>
        <source>Nimbary matches installs and updates by bundle ID. A mismatch will break installing and updating.</source>
        <translation>Nimbary ordnet Installationen und Updates über die Bundle-ID zu. Stimmt sie nicht, scheitern Installieren und Aktualisieren.</translation>
    </message>
    <message>
        <source>The name is the app&apos;s title; the bundle ID is used internally to track the installed app.</source>
        <translation>Der Name ist der Titel der App; über die Bundle-ID verfolgt Nimbary intern die installierte App.</translation>
    </message>
    <message>
        <source>Developer &amp; description</source>
        <translation>Entwickler und Beschreibung</translation>
    </message>
    <message>
        <source>Add the Developer name and a Description of what the app does.</source>
        <translation>Geben Sie den Namen des Entwicklers und eine Beschreibung dessen ein, was die App tut.</translation>
    </message>
    <message>
        <source>These are required fields and help users decide whether to install.</source>
        <translation>Das sind Pflichtfelder, und sie helfen Nutzern bei der Entscheidung, ob sie installieren.</translation>
    </message>
    <message>
        <source>Shown under the app title and in the expandable description on the app&apos;s page.</source>
        <translation>Erscheint unter dem Titel der App und in der aufklappbaren Beschreibung auf ihrer Seite.</translation>
    </message>
    <message>
        <source>App icon</source>
        <translation>App-Symbol</translation>
    </message>
    <message>
        <source>Paste a public Icon URL for this app (a square PNG works well).</source>
        <translation>Fügen Sie eine öffentliche Symbol-URL für diese App ein (ein quadratisches PNG eignet sich gut).</translation>
    </message>
    <message>
        <source>The icon is the most prominent part of the app card. It should match the real app icon.</source>
        <translation>Das Symbol ist der auffälligste Teil der App-Karte. Es sollte dem echten App-Symbol entsprechen.</translation>
    </message>
    <message>
        <source>Displayed as the rounded app icon on the card and detail page.</source>
        <translation>Erscheint als abgerundetes App-Symbol auf der Karte und der Detailseite.</translation>
    </message>
    <message>
        <source>Marketplace ID</source>
        <translation>Marktplatz-ID</translation>
    </message>
    <message>
        <source>Enter the Marketplace ID here. It is the Apple-assigned ID for your app (also called the Apple ID) surfaced in App Store Connect after notarization. To find it:
1. Go to %1 and sign in.
2. Open Apps and select your app.
3. Choose Distribution from the top tabs.
4. Open App Information in the sidebar.
5. Copy the Apple ID shown under General Information and paste it here.</source>
        <translation>Geben Sie hier die Marktplatz-ID ein. Das ist die ID, die Apple Ihrer App zuweist (auch Apple-ID genannt) und die nach der Notarisierung in App Store Connect erscheint. So finden Sie sie:
1. Öffnen Sie %1 und melden Sie sich an.
2. Öffnen Sie „Apps“ und wählen Sie Ihre App.
3. Wählen Sie oben den Tab „Vertrieb“.
4. Öffnen Sie in der Seitenleiste „App-Informationen“.
5. Kopieren Sie die Apple-ID unter „Allgemeine Informationen“ und fügen Sie sie hier ein.</translation>
    </message>
    <message>
        <source>Tesk installs are Apple-notarized; the marketplace ID ties this entry to the notarized app.</source>
        <translation>Tesk-Installationen sind von Apple notarisiert; die Marktplatz-ID verbindet diesen Eintrag mit der notarisierten App.</translation>
    </message>
    <message>
        <source>Nimbary Tesk uses it to verify and install the notarized build.</source>
        <translation>Nimbary Tesk prüft und installiert damit den notarisierten Build.</translation>
    </message>
    <message>
        <source>Add a version</source>
        <translation>Version hinzufügen</translation>
    </message>
    <message>
        <source>Add at least one version. Click Import .ipa… to autofill the version number, build, and size, then set its Download URL. You can also add or edit rows by hand with the +/- buttons.</source>
        <translation>Fügen Sie mindestens eine Version hinzu. Klicken Sie auf „.ipa importieren …“, um Versionsnummer, Build und Größe automatisch auszufüllen, und setzen Sie dann die Download-URL. Mit den Schaltflächen +/- können Sie Zeilen auch von Hand hinzufügen und bearbeiten.</translation>
    </message>
    <message>
        <source>The version row is what Nimbary actually downloads and installs. Without it, there&apos;s nothing to install.</source>
        <translation>Die Versionszeile ist das, was Nimbary tatsächlich herunterlädt und installiert. Ohne sie gibt es nichts zu installieren.</translation>
    </message>
    <message>
        <source>Add at least one version from your ADP. Either click Import manifest.json… and pick a downloaded ADP&apos;s manifest.json, or enter your ADP ID above and use Check &amp; Download ADP… to fetch it and generate the version automatically. Then host the ADP and set the version&apos;s Download URL to its manifest.json.</source>
        <translation>Fügen Sie mindestens eine Version aus Ihrem ADP hinzu. Klicken Sie entweder auf „manifest.json importieren …“ und wählen Sie die manifest.json eines heruntergeladenen ADP, oder geben Sie oben Ihre ADP-ID ein und holen Sie es mit „ADP prüfen und herunterladen …“, das die Version automatisch erstellt. Stellen Sie das ADP dann online und setzen Sie die Download-URL der Version auf seine manifest.json.</translation>
    </message>
    <message>
        <source>The version row is what Nimbary actually downloads and installs. Pulling it from the ADP manifest keeps the version, build, and size accurate.</source>
        <translation>Die Versionszeile ist das, was Nimbary tatsächlich herunterlädt und installiert. Aus dem ADP-Manifest übernommen, stimmen Version, Build und Größe genau.</translation>
    </message>
    <message>
        <source>Declare permissions</source>
        <translation>Berechtigungen angeben</translation>
    </message>
    <message>
        <source>List the app&apos;s Entitlements and Privacy usage strings (if any, one per line). For example: &quot;NSCameraUsageDescription = reason&quot;.</source>
        <translation>Führen Sie die Entitlements der App und ihre Datenschutz-Begründungen auf (falls vorhanden, eine pro Zeile), zum Beispiel „NSCameraUsageDescription = Grund“.</translation>
    </message>
    <message>
        <source>Nimbary surfaces what an app can access so users can make an informed choice.</source>
        <translation>Nimbary zeigt, worauf eine App zugreifen kann, damit Nutzer informiert entscheiden können.</translation>
    </message>
    <message>
        <source>Shown in the Permissions section of the app&apos;s page before installing.</source>
        <translation>Erscheint vor dem Installieren im Abschnitt „Berechtigungen“ auf der Seite der App.</translation>
    </message>
    <message>
        <source>Register your Developer ID</source>
        <translation>Entwickler-ID registrieren</translation>
    </message>
    <message>
        <source>Click Register Developer ID… and enter your Developer ID and the email on your developer account. To find your Developer ID:
1. Sign in at %1.
2. Click your name or profile icon in the top-right corner, then choose Edit Profile.
3. Copy the Developer ID shown there and paste it here.
Note: this is your App Store Connect Developer ID, not your Team ID. Accept the Alternative Terms Addendum for the EU first.</source>
        <translation>Klicken Sie auf „Entwickler-ID registrieren …“ und geben Sie Ihre Entwickler-ID und die E-Mail-Adresse Ihres Entwicklerkontos ein. So finden Sie Ihre Entwickler-ID:
1. Melden Sie sich bei %1 an.
2. Klicken Sie oben rechts auf Ihren Namen oder Ihr Profilbild und wählen Sie „Profil bearbeiten“.
3. Kopieren Sie die dort angezeigte Entwickler-ID und fügen Sie sie hier ein.
Hinweis: Gemeint ist Ihre Entwickler-ID in App Store Connect, nicht Ihre Team-ID. Akzeptieren Sie zuerst den Nachtrag zu alternativen Bedingungen für die EU.</translation>
    </message>
    <message>
        <source>Tesk requires a registered developer to authorize alternative distribution. Registering returns a short-lived security token you then add as a marketplace in App Store Connect. Vantor shows it here with a Copy button and step-by-step instructions.</source>
        <translation>Tesk braucht einen registrierten Entwickler, der den alternativen Vertrieb freigibt. Die Registrierung liefert ein kurzlebiges Sicherheitstoken, das Sie dann in App Store Connect als Marktplatz hinzufügen. Vantor zeigt es hier mit einer Schaltfläche zum Kopieren und einer Schritt-für-Schritt-Anleitung.</translation>
    </message>
    <message>
        <source>Used to add Nimbary Tesk as an alternative marketplace in App Store Connect.</source>
        <translation>Damit fügen Sie Nimbary Tesk in App Store Connect als alternativen Marktplatz hinzu.</translation>
    </message>
    <message>
        <source>Federate your source</source>
        <translation>Quelle föderieren</translation>
    </message>
    <message>
        <source>Optionally pick a Fediverse Username for your source, then federate it so it appears on %1. This is the username for your source&apos;s own fediverse account (e.g. &quot;utm&quot; becomes %2, not your personal Mastodon handle). Choose carefully: it can&apos;t be changed later.</source>
        <translation>Wählen Sie optional einen Fediverse-Benutzernamen für Ihre Quelle und föderieren Sie sie dann, damit sie auf %1 erscheint. Das ist der Benutzername des eigenen Fediverse-Kontos Ihrer Quelle (z. B. wird „utm“ zu %2), nicht Ihr persönlicher Mastodon-Name. Wählen Sie sorgfältig: Er lässt sich später nicht ändern.</translation>
    </message>
    <message>
        <source>Federation makes your source discoverable to the wider Nimbary community, and gives it a fediverse account people can follow for app updates.</source>
        <translation>Durch die Föderation wird Ihre Quelle in der ganzen Nimbary-Gemeinschaft auffindbar und bekommt ein Fediverse-Konto, dem man für App-Updates folgen kann.</translation>
    </message>
    <message>
        <source>Listed on %1 so users can find and add it.</source>
        <translation>Auf %1 aufgeführt, damit Nutzer sie finden und hinzufügen können.</translation>
    </message>
    <message>
        <source>Validate your source</source>
        <translation>Quelle prüfen</translation>
    </message>
    <message>
        <source>Click Validate to check for missing required fields and common mistakes before you publish.</source>
        <translation>Klicken Sie auf „Prüfen“, um vor dem Veröffentlichen nach fehlenden Pflichtfeldern und häufigen Fehlern zu suchen.</translation>
    </message>
    <message>
        <source>Catching problems now avoids a broken source that won&apos;t load in Nimbary.</source>
        <translation>Wer Probleme jetzt findet, vermeidet eine kaputte Quelle, die Nimbary nicht laden kann.</translation>
    </message>
    <message>
        <source>A clean validation means Nimbary can parse your source.json without errors.</source>
        <translation>Eine Prüfung ohne Befund heißt, dass Nimbary Ihre source.json fehlerfrei lesen kann.</translation>
    </message>
    <message>
        <source>Save &amp; publish</source>
        <translation>Speichern und veröffentlichen</translation>
    </message>
    <message>
        <source>Save your source.json (or use Export JSON), then host the file at a public URL.</source>
        <translation>Speichern Sie Ihre source.json (oder nutzen Sie „JSON exportieren“) und stellen Sie die Datei unter einer öffentlichen URL online.</translation>
    </message>
    <message>
        <source>Users add a source by its URL. The hosted JSON is what Nimbary fetches. The hosted JSON must be publicly and directly accessible. A common way to host it is on a GitHub repo. If you do this, the source URL should be the link to the raw file.</source>
        <translation>Nutzer fügen eine Quelle über ihre URL hinzu. Nimbary lädt das online gestellte JSON; es muss öffentlich und direkt erreichbar sein. Häufig liegt es in einem GitHub-Repository; dann ist die URL der Quelle der Link auf die Rohdatei („raw“).</translation>
    </message>
    <message>
        <source>People paste that URL into Nimbary&apos;s &quot;Add Source&quot; to see all your apps. You&apos;re done!</source>
        <translation>Diese URL fügt man in Nimbary unter „Quelle hinzufügen“ ein, um all Ihre Apps zu sehen. Fertig!</translation>
    </message>
</context>
<context>
    <name>vantor::JsonPreview</name>
    <message>
        <source>Copy</source>
        <translation type="vanished">Kopieren</translation>
    </message>
    <message>
        <source>Copy the JSON of the source</source>
        <translation type="vanished">Das JSON der Quelle kopieren</translation>
    </message>
    <message>
        <source>JSON preview</source>
        <translation>JSON-Vorschau</translation>
    </message>
    <message>
        <source>source.json · %1 mode</source>
        <translation>source.json · Modus %1</translation>
    </message>
</context>
<context>
    <name>vantor::LinkCheck</name>
    <message>
        <source>%1 links checked, %2 broken</source>
        <translation>%1 Links geprüft, %2 defekt</translation>
    </message>
</context>
<context>
    <name>vantor::LocationOpener</name>
    <message>
        <source>Open Location</source>
        <translation>Adresse öffnen</translation>
    </message>
    <message>
        <source>&amp;Address of the source:</source>
        <translation>&amp;Adresse der Quelle:</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>“%1” is not a web address. Vantor opens sources from http and https addresses only.</source>
        <translation>„%1“ ist keine Webadresse. Vantor öffnet Quellen nur von http- und https-Adressen.</translation>
    </message>
    <message>
        <source>The source at &quot;%1&quot; could not be downloaded: %2</source>
        <translation>Die Quelle unter „%1“ konnte nicht heruntergeladen werden: %2</translation>
    </message>
</context>
<context>
    <name>vantor::MessageBar</name>
    <message>
        <source>Message</source>
        <translation>Meldung</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>vantor::ModeEditor</name>
    <message>
        <source>Select an app.</source>
        <translation>Wählen Sie eine App.</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation>Untertitel</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Icon URL</source>
        <translation>Symbol-URL</translation>
    </message>
    <message>
        <source>Header URL</source>
        <translation>Banner-URL</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>Tint Color</source>
        <translation>Akzentfarbe</translation>
    </message>
    <message>
        <source>Patreon URL</source>
        <translation>Patreon-URL</translation>
    </message>
    <message>
        <source>Apps</source>
        <translation>Apps</translation>
    </message>
    <message>
        <source>App</source>
        <translation>App</translation>
    </message>
    <message>
        <source>Bundle ID</source>
        <translation>Bundle-ID</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>Entwickler</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Versions</source>
        <translation>Versionen</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>Berechtigungen</translation>
    </message>
    <message>
        <source>Entitlements</source>
        <translation>Entitlements</translation>
    </message>
    <message>
        <source>One entitlement identifier per line.</source>
        <translation>Ein Entitlement pro Zeile.</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Datenschutz</translation>
    </message>
    <message>
        <source>One per line: NSCameraUsageDescription = reason</source>
        <translation>Eine pro Zeile: NSCameraUsageDescription = Grund</translation>
    </message>
    <message>
        <source>Change %1</source>
        <translation>%1 ändern</translation>
    </message>
</context>
<context>
    <name>vantor::OutsideChanges</name>
    <message>
        <source>The file was deleted or moved by another program.</source>
        <translation>Die Datei wurde von einem anderen Programm gelöscht oder verschoben.</translation>
    </message>
    <message>
        <source>The file was changed by another program.</source>
        <translation>Die Datei wurde von einem anderen Programm geändert.</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Neu laden</translation>
    </message>
    <message>
        <source>Keep My Changes</source>
        <translation>Meine Änderungen behalten</translation>
    </message>
    <message>
        <source>The file was changed by another program but could not be read: %1</source>
        <translation>Die Datei wurde von einem anderen Programm geändert, konnte aber nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The file was changed by another program and has been reloaded.</source>
        <translation>Die Datei wurde von einem anderen Programm geändert und neu geladen.</translation>
    </message>
    <message>
        <source>Discard your changes and reload “%1”?</source>
        <translation>Ihre Änderungen verwerfen und „%1“ neu laden?</translation>
    </message>
    <message>
        <source>The changes you made will be lost.</source>
        <translation>Ihre Änderungen gehen verloren.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The file could not be read: %1</source>
        <translation>Die Datei konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>“%1” was changed by another program since you opened it.</source>
        <translation>„%1“ wurde seit dem Öffnen von einem anderen Programm geändert.</translation>
    </message>
    <message>
        <source>Saving replaces those changes with yours.</source>
        <translation>Beim Speichern ersetzen Ihre Änderungen die fremden.</translation>
    </message>
    <message>
        <source>Save Anyway</source>
        <translation>Trotzdem speichern</translation>
    </message>
</context>
<context>
    <name>vantor::SourceOpener</name>
    <message>
        <source>Vantor can open it with 1 repair, listed in the details.</source>
        <translation>Vantor kann sie mit 1 Reparatur öffnen; sie steht in den Details.</translation>
    </message>
    <message>
        <source>Vantor can open it with %1 repairs, listed in the details.</source>
        <translation>Vantor kann sie mit %1 Reparaturen öffnen; sie stehen in den Details.</translation>
    </message>
    <message>
        <source>The document then has unsaved changes; the file itself changes only when you save it.</source>
        <translation>Das Dokument hat dann nicht gespeicherte Änderungen; die Datei selbst ändert sich erst, wenn Sie speichern.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Open with Repairs…</source>
        <translation>Mit Reparaturen öffnen …</translation>
    </message>
    <message>
        <source>The document then has unsaved changes; the source on the server stays as it is.</source>
        <translation>Das Dokument hat dann nicht gespeicherte Änderungen; die Quelle auf dem Server bleibt, wie sie ist.</translation>
    </message>
</context>
<context>
    <name>vantor::TeskModeEditor</name>
    <message>
        <source>Marketplace ID</source>
        <translation>Marktplatz-ID</translation>
    </message>
    <message>
        <source>Apple ID from App Store Connect</source>
        <translation>Apple-ID aus App Store Connect</translation>
    </message>
    <message>
        <source>Alternative Distribution Package</source>
        <translation>Paket für alternativen Vertrieb (ADP)</translation>
    </message>
    <message>
        <source>ADP ID (from App Store Connect)</source>
        <translation>ADP-ID (aus App Store Connect)</translation>
    </message>
    <message>
        <source>ADP ID</source>
        <translation>ADP-ID</translation>
    </message>
    <message>
        <source>Check &amp; Download ADP…</source>
        <translation>ADP prüfen und herunterladen …</translation>
    </message>
    <message>
        <source>Download progress</source>
        <translation>Fortschritt des Downloads</translation>
    </message>
    <message>
        <source>After Apple reviews and approves your build in App Store Connect, check the ADP status here. If the build has been processed by Nimbary and is ready to be downloaded, Vantor will ask if you&apos;d like to download it. If not, check again later.</source>
        <translation>Sobald Apple Ihren Build in App Store Connect geprüft und freigegeben hat, prüfen Sie hier den Status des ADP. Hat Nimbary den Build verarbeitet und kann er heruntergeladen werden, fragt Vantor, ob Sie ihn herunterladen möchten. Wenn nicht, prüfen Sie später noch einmal.</translation>
    </message>
    <message>
        <source>Once downloaded, Vantor can unzip the ADP in place and pre-fill a new version from its manifest.json.</source>
        <translation>Nach dem Download kann Vantor das ADP an Ort und Stelle entpacken und aus seiner manifest.json eine neue Version vorausfüllen.</translation>
    </message>
    <message>
        <source>Host the unzipped ADP somewhere publicly accessible, preserving its folder structure, and set the new version&apos;s Download URL below to the ADP&apos;s manifest.json file.</source>
        <translation>Stellen Sie das entpackte ADP mit unveränderter Ordnerstruktur öffentlich erreichbar online und setzen Sie unten die Download-URL der neuen Version auf die manifest.json des ADP.</translation>
    </message>
    <message>
        <source>For example: &quot;https://%1/download/[ADP ID]/manifest.json&quot;</source>
        <translation>Zum Beispiel: „https://%1/download/[ADP-ID]/manifest.json“</translation>
    </message>
    <message>
        <source>Checking ADP status…</source>
        <translation>ADP-Status wird geprüft …</translation>
    </message>
    <message>
        <source>Tesk Federation</source>
        <translation>Tesk-Föderation</translation>
    </message>
    <message>
        <source>Fedi Username</source>
        <translation>Fediverse-Benutzername</translation>
    </message>
    <message>
        <source>yoursource</source>
        <translation>ihrequelle</translation>
    </message>
    <message>
        <source>Your source&apos;s own username on %1. e.g. &quot;utm&quot; becomes @utm@%2. This is not your personal Mastodon handle, and it can&apos;t be changed later, so pick well.</source>
        <translation>Der eigene Benutzername Ihrer Quelle auf %1, z. B. wird „utm“ zu @utm@%2. Das ist nicht Ihr persönlicher Mastodon-Name, und er lässt sich später nicht ändern; wählen Sie also mit Bedacht.</translation>
    </message>
    <message>
        <source>Federate Source…</source>
        <translation>Quelle föderieren …</translation>
    </message>
    <message>
        <source>Developer ID Registration</source>
        <translation>Registrierung der Entwickler-ID</translation>
    </message>
    <message>
        <source>Register Developer ID…</source>
        <translation>Entwickler-ID registrieren …</translation>
    </message>
    <message>
        <source>Registering returns a short-lived security token. Copy it into App Store Connect under Users and Access → Integrations → Marketplace to link Nimbary Tesk as your marketplace. No need to do this again if you&apos;ve already registered Nimbary in your ASC account.</source>
        <translation>Die Registrierung liefert ein kurzlebiges Sicherheitstoken. Kopieren Sie es in App Store Connect unter „Benutzer und Zugriff“ → „Integrationen“ → „Marktplatz“, um Nimbary Tesk als Ihren Marktplatz zu verknüpfen. Haben Sie Nimbary schon in Ihrem App-Store-Connect-Konto registriert, ist das nicht noch einmal nötig.</translation>
    </message>
    <message>
        <source>Not registered.</source>
        <translation>Nicht registriert.</translation>
    </message>
    <message>
        <source>Token ready to copy.</source>
        <translation>Token bereit zum Kopieren.</translation>
    </message>
    <message>
        <source>Security token</source>
        <translation>Sicherheitstoken</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Where do I put this?</source>
        <translation>Wohin damit?</translation>
    </message>
    <message>
        <source>Developer ID</source>
        <translation>Entwickler-ID</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Register Developer ID</source>
        <translation>Entwickler-ID registrieren</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>Registrieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Copied!</source>
        <translation>Kopiert!</translation>
    </message>
    <message>
        <source>Add your token to App Store Connect</source>
        <translation>Token in App Store Connect hinzufügen</translation>
    </message>
    <message>
        <source>Your security token is on the clipboard. Add it in App Store Connect to link Nimbary Tesk as your marketplace:</source>
        <translation>Ihr Sicherheitstoken ist in der Zwischenablage. Fügen Sie es in App Store Connect hinzu, um Nimbary Tesk als Ihren Marktplatz zu verknüpfen:</translation>
    </message>
    <message>
        <source>1. Go to %1 and sign in.</source>
        <translation>1. Öffnen Sie %1 und melden Sie sich an.</translation>
    </message>
    <message>
        <source>2. Open Users and Access.</source>
        <translation>2. Öffnen Sie „Benutzer und Zugriff“.</translation>
    </message>
    <message>
        <source>3. Select the Integrations tab.</source>
        <translation>3. Wählen Sie den Tab „Integrationen“.</translation>
    </message>
    <message>
        <source>4. Choose Marketplace in the sidebar.</source>
        <translation>4. Wählen Sie in der Seitenleiste „Marktplatz“.</translation>
    </message>
    <message>
        <source>5. Click the + button.</source>
        <translation>5. Klicken Sie auf die Schaltfläche +.</translation>
    </message>
    <message>
        <source>6. Paste the token (it&apos;s on your clipboard) into the field and save.</source>
        <translation>6. Fügen Sie das Token (es ist in der Zwischenablage) in das Feld ein und speichern Sie.</translation>
    </message>
    <message>
        <source>App Store Connect verifies the token against Nimbary&apos;s key and connects your app to Nimbary Tesk.</source>
        <translation>App Store Connect prüft das Token mit dem Schlüssel von Nimbary und verbindet Ihre App mit Nimbary Tesk.</translation>
    </message>
    <message>
        <source>Set the source Website (used as the source URL) first.</source>
        <translation>Legen Sie zuerst die Website der Quelle fest (sie dient als URL der Quelle).</translation>
    </message>
    <message>
        <source>Federated</source>
        <translation>Föderiert</translation>
    </message>
    <message>
        <source>Submitted %1 to %2.</source>
        <translation>%1 wurde an %2 übermittelt.</translation>
    </message>
</context>
<context>
    <name>vantor::TourCardView</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Exit Guided Tour</source>
        <translation>Rundgang beenden</translation>
    </message>
    <message>
        <source>Next Step</source>
        <translation>Nächster Schritt</translation>
    </message>
    <message>
        <source>Step %1 of %2</source>
        <translation>Schritt %1 von %2</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Guided Tour</source>
        <translation>Rundgang</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Why</source>
        <translation>Warum</translation>
    </message>
    <message>
        <source>In Nimbary</source>
        <translation>In Nimbary</translation>
    </message>
</context>
<context>
    <name>vantor::VersionsTableModel</name>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>Build</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Size (B)</source>
        <translation>Größe (B)</translation>
    </message>
    <message>
        <source>manifest.json URL</source>
        <translation>manifest.json-URL</translation>
    </message>
    <message>
        <source>Download URL</source>
        <translation>Download-URL</translation>
    </message>
    <message>
        <source>Min iOS</source>
        <translation>Min. iOS</translation>
    </message>
    <message>
        <source>Change %1</source>
        <translation>%1 ändern</translation>
    </message>
</context>
<context>
    <name>vantor::VersionsTableView</name>
    <message>
        <source>Versions</source>
        <translation>Versionen</translation>
    </message>
    <message>
        <source>Add Version</source>
        <translation>Version hinzufügen</translation>
    </message>
    <message>
        <source>Remove Selected Versions</source>
        <translation>Ausgewählte Versionen entfernen</translation>
    </message>
    <message>
        <source>Import .ipa…</source>
        <translation>.ipa importieren …</translation>
    </message>
    <message>
        <source>Import manifest.json…</source>
        <translation>manifest.json importieren …</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Sort by Version (Newest First)</source>
        <translation>Nach Version sortieren (neueste zuerst)</translation>
    </message>
    <message>
        <source>Import .ipa</source>
        <translation>.ipa importieren</translation>
    </message>
    <message>
        <source>iOS app (*.ipa)</source>
        <translation>iOS-App (*.ipa)</translation>
    </message>
    <message>
        <source>Import manifest.json</source>
        <translation>manifest.json importieren</translation>
    </message>
    <message>
        <source>JSON (*.json)</source>
        <translation>JSON (*.json)</translation>
    </message>
    <message>
        <source>Delete Version</source>
        <translation>Version löschen</translation>
    </message>
    <message>
        <source>Delete Versions</source>
        <translation>Versionen löschen</translation>
    </message>
    <message>
        <source>Cut Version</source>
        <translation>Version ausschneiden</translation>
    </message>
    <message>
        <source>Cut Versions</source>
        <translation>Versionen ausschneiden</translation>
    </message>
    <message>
        <source>Paste Version</source>
        <translation>Version einfügen</translation>
    </message>
    <message>
        <source>Paste Versions</source>
        <translation>Versionen einfügen</translation>
    </message>
    <message>
        <source>Sort Versions</source>
        <translation>Versionen sortieren</translation>
    </message>
    <message>
        <source>Move Version</source>
        <translation>Version verschieben</translation>
    </message>
    <message>
        <source>Move Versions</source>
        <translation>Versionen verschieben</translation>
    </message>
</context>
<context>
    <name>vantor::WelcomeWindow</name>
    <message>
        <source>Welcome to Vantor</source>
        <translation>Willkommen bei Vantor</translation>
    </message>
    <message>
        <source>Vantor</source>
        <translation>Vantor</translation>
    </message>
    <message>
        <source>Create New Source…</source>
        <translation>Neue Quelle erstellen …</translation>
    </message>
    <message>
        <source>Open Existing Source…</source>
        <translation>Vorhandene Quelle öffnen …</translation>
    </message>
    <message>
        <source>Recent Sources</source>
        <translation>Zuletzt geöffnete Quellen</translation>
    </message>
    <message>
        <source>No Recent Sources</source>
        <translation>Keine zuletzt geöffneten Quellen</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>vantor::WendModeEditor</name>
    <message>
        <source>Wend: host each .ipa yourself and set its Download URL in the version row.</source>
        <translation>Wend: Stellen Sie jede .ipa selbst online und setzen Sie ihre Download-URL in der Versionszeile.</translation>
    </message>
</context>
</TS>
