<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>ADPInspector</name>
    <message>
        <source>The ADP package would unpack to %1, more than the %2 a package may have.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The ADP package needs %1 to unpack, but only %2 are free in &quot;%3&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no folder could be made beside the zip (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it unpacks to more than its listing declares</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not move the unpacked package to &quot;%1&quot;: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The ADP&apos;s manifest.json is larger than %1; a manifest is only a few kilobytes.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ADPInspectorError</name>
    <message>
        <source>Could not unzip the ADP package.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not unzip the ADP package: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No manifest.json was found in the ADP package.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The ADP&apos;s manifest.json could not be parsed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The ADP package was not unpacked because &quot;%1&quot; already exists and could not be moved to the trash.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppMenus</name>
    <message>
        <source>Vantor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Vantor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit Vantor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Source File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Source File…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Recent Source File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DocumentWindow</name>
    <message>
        <source>JSON (*.json)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileDownloadError</name>
    <message>
        <source>Download failed: HTTP %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download error: %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileWriter</name>
    <message>
        <source>There is not enough space on the disk.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IPAInspectorError</name>
    <message>
        <source>Could not read the .ipa file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Payload/*.app found inside the .ipa.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Info.plist found inside the app bundle.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Info.plist could not be parsed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The app&apos;s Info.plist is not a property list (neither XML nor binary).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InputLimit</name>
    <message>
        <source>larger than %1 MiB, more than a source can be; not read</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JsonTypeName</name>
    <message>
        <source>null</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a boolean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a string</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an array</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an integer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an ISO 8601 date-time string</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NimbaryAPIClient</name>
    <message>
        <source>&quot;%1&quot; cannot be sent as part of a request path</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NimbaryAPIError</name>
    <message>
        <source>Nimbary API returned HTTP %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network error: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not parse the Nimbary API response: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NimbaryResponseDecoder</name>
    <message>
        <source>&quot;%1&quot;: expected %2, found %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected a JSON object at the top level, found %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot;: expected an ISO 8601 date-time with a time zone and whole seconds, such as 2025-03-01T12:00:00Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No token in response</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Prompter</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordReader</name>
    <message>
        <source>line %1, column %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>top level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected %1, found %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected an integer, found a number out of range at %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected an integer, found a number out of range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected an integer, found a number with a fraction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected a number, found one out of range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expected a number, found one out of range at %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>required key is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not valid UTF-8 text (at %1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The JSON is nested too deeply.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is too large to read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is not enough memory to read the file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not valid JSON: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JSON syntax error at %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordWriter</name>
    <message>
        <source>The pledge amount of &quot;%1&quot; is not a finite number.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SaveError</name>
    <message>
        <source>The document has no file location yet.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScratchFolder</name>
    <message>
        <source>no free name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SecurityToken</name>
    <message>
        <source>This token expires %1. Add it to App Store Connect before then. Or if you forget, re-register here to get a new one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This token is short-lived (within 7 days). Add it to App Store Connect soon. Or if you forget, re-register here to get a new one.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SourceRepairer</name>
    <message>
        <source>%1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>missing, added %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>null, replaced by %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>empty text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: expected %2, found %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>built one version from the app&apos;s %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>empty array turned into an empty map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>array of 1 entry turned into a map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>array of %1 entries turned into a map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; %1 without usageDescription, given empty text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; %1 repeated, the last one kept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an empty list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an empty map</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SourceStore</name>
    <message>
        <source>The file &quot;%1&quot; could not be opened: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is not a valid source: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is not a regular file, so it is left as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be saved: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UnzipTool</name>
    <message>
        <source>unzip could not be started (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unzip stopped unexpectedly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unzip was stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unzip found errors in the archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unzip ran out of memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the archive ends too early</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it uses a compression method that unzip does not support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is encrypted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unzip failed with status %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Validator</name>
    <message>
        <source>App is missing a name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App &quot;%1&quot; is missing a bundle identifier.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: developerName is required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: localizedDescription is required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: iconURL is required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: at least one version is required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: unknown category &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tesk: %1 requires a marketplaceID.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 (%3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: downloadURL is required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: size is 0 bytes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source name is required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source has no apps.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tesk: fediUsername is required to federate on %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vantor</name>
    <message>
        <source>Edits marketplace source files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source files to open, each in its own window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[FILE...]</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vantor-cli</name>
    <message>
        <source>repaired %1</source>
        <translation type="unfinished"></translation>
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
  inspect-ipa FILE      print what an .ipa&apos;s Info.plist says, as JSON
  inspect-adp ZIP       unpack an ADP next to ZIP (an existing folder of that
                        name goes to the trash) and print its manifest as JSON
  read-manifest FILE    print what an ADP&apos;s manifest.json says, as JSON
  --help                show this help
  --version             show the version of vantor-cli
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--mode needs tesk or wend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown mode &apos;%1&apos; (use tesk or wend)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file changed while it was read; nothing was written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>could not write to standard output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs a file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>format needs a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--check writes no output file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--check compares files as they are; it takes no --repair</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>format takes one file (or --check with several)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>inspect-adp takes one ADP zip file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>inspect-ipa takes one .ipa file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is a folder; give the name of a file to write</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is neither a regular file, a character device nor a pipe; nothing was written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>read-manifest takes one manifest.json file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file could not be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No issues found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 issue(s), %2 error(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; %1 file(s) could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>validate needs a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stopped: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vantor::ADPDownloadFlow</name>
    <message>
        <source>Downloading… %1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter an ADP ID first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The ADP package is ready to be downloaded. Would you like to download it now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save ADP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZIP archive (*.zip)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The ADP has finished downloading. Would you like Vantor to automatically unzip it and generate a pre-filled new version based on this ADP?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note you will still need to upload the ADP somewhere and fill in the URL to the ADP&apos;s manifest.json yourself.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unzip &amp; Pre-fill</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADP saved to %1.
Host it preserving its directory structure.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre-filled new version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unzipped to %1 and added version %2 (build %3).
Host the unzipped ADP preserving its folder structure, then set the new version&apos;s Download URL to its manifest.json.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vantor::ADPStatusCardRows</name>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADP ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not ready yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available until %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expired on %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expired</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vantor::ADPStatusCardView</name>
    <message>
        <source>ADP Status</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vantor::AboutDialog</name>
    <message>
        <source>About Vantor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vantor</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vantor::AppDelegate</name>
    <message>
        <source>Open Source File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JSON (*.json)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Recent Sources</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vantor::AppGridDelegate</name>
    <message>
        <source>Add a Bundle ID to feature this app.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Featured App.
Click to remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to feature app</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add App...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vantor::AppGridView</name>
    <message>
        <source>Click the star on an app to feature it (up to five). Drag icons to reorder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 app in this source.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 apps in this source.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can feature up to five apps.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove a featured app before adding another.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vantor::AppListModel</name>
    <message>
        <source>Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untitled App</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vantor::AppSidebar</name>
    <message>
        <source>Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>plus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>minus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add an app</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the selected app</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete this app?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete “%1”?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The app will be removed from the source. This can’t be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vantor::BoundColorButton</name>
    <message>
        <source>Colors</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vantor::DocumentWindow</name>
    <message>
        <source>Vantor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show help for the focused field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Validate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export JSON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vantor — %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No issues found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The source looks valid for %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 issue(s), %2 error(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export the source JSON for %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to save the changes you made to “%1”?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your changes will be lost if you don’t save them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don’t Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would you like to run through the New Source Guided Setup?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Guided Setup is a step-by-step helper that walks you through choosing a source type, adding your first app, and entering the necessary information. Recommended for first timers as the Nimbary docs can be confusing IMO.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Guided Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t ask again for new sources</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click into a field, then press ? to see guidance for it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vantor::GuidedTourController</name>
    <message>
        <source>Drives the Install/Update button and the version shown on the app&apos;s page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose your source type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every source is either Tesk or Wend. Tesk distributes Apple-notarized apps in the EU, Japan, and Brazil; Wend distributes .ipa files for worldwide sideloading. If you&apos;re just getting started, choose Wend.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The type decides which fields your source needs and how each app is delivered to users.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nimbary uses this to decide how to parse your source.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name your source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the source row in the sidebar, then type a Name. A Subtitle and Description are optional but recommended.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name identifies your source and is the first thing people see when they add it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shown as the big title at the top of your source&apos;s page in Nimbary.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add an icon, header &amp; website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste a public Icon URL (a square image), an optional Header URL (a wide banner), and your Website URL.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A recognizable icon and a working link build trust and let users learn more about you.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The icon appears in a circle next to your source name, the header is shown as a banner, and the website is linked on the About page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set a tint color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optionally enter a hex Tint Color like #F54F32.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It themes your source so it feels like your own brand.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nimbary tints buttons and accents on your source&apos;s page with this color.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add your first app</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click the + tile to create an app entry. Pressing Next Step will add one for you if you haven&apos;t.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A source needs at least one app. Otherwise, why even have a source?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Each app becomes an installable card in the apps list of your source.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App name &amp; bundle ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill in the app&apos;s Name and its Bundle ID. The Bundle ID must exactly match the app&apos;s CFBundleIdentifier (it&apos;s case-sensitive). For example: &quot;com.example.App&quot;. After setting it, it should almost never be changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nimbary matches installs and updates by bundle ID. A mismatch will break installing and updating.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name is the app&apos;s title; the bundle ID is used internally to track the installed app.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Developer &amp; description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add the Developer name and a Description of what the app does.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These are required fields and help users decide whether to install.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shown under the app title and in the expandable description on the app&apos;s page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste a public Icon URL for this app (a square PNG works well).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The icon is the most prominent part of the app card. It should match the real app icon.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displayed as the rounded app icon on the card and detail page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marketplace ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the Marketplace ID here. It is the Apple-assigned ID for your app (also called the Apple ID) surfaced in App Store Connect after notarization. To find it:
1. Go to %1 and sign in.
2. Open Apps and select your app.
3. Choose Distribution from the top tabs.
4. Open App Information in the sidebar.
5. Copy the Apple ID shown under General Information and paste it here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tesk installs are Apple-notarized; the marketplace ID ties this entry to the notarized app.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nimbary Tesk uses it to verify and install the notarized build.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add at least one version. Click Import .ipa… to autofill the version number, build, and size, then set its Download URL. You can also add or edit rows by hand with the +/- buttons.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The version row is what Nimbary actually downloads and installs. Without it, there&apos;s nothing to install.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add at least one version from your ADP. Either click Import manifest.json… and pick a downloaded ADP&apos;s manifest.json, or enter your ADP ID above and use Check &amp; Download ADP… to fetch it and generate the version automatically. Then host the ADP and set the version&apos;s Download URL to its manifest.json.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The version row is what Nimbary actually downloads and installs. Pulling it from the ADP manifest keeps the version, build, and size accurate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Declare permissions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List the app&apos;s Entitlements and Privacy usage strings (if any, one per line). For example: &quot;NSCameraUsageDescription = reason&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nimbary surfaces what an app can access so users can make an informed choice.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shown in the Permissions section of the app&apos;s page before installing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Register your Developer ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click Register Developer ID… and enter your Developer ID and the email on your developer account. To find your Developer ID:
1. Sign in at %1.
2. Click your name or profile icon in the top-right corner, then choose Edit Profile.
3. Copy the Developer ID shown there and paste it here.
Note: this is your App Store Connect Developer ID, not your Team ID. Accept the Alternative Terms Addendum for the EU first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tesk requires a registered developer to authorize alternative distribution. Registering returns a short-lived security token you then add as a marketplace in App Store Connect. Vantor shows it here with a Copy button and step-by-step instructions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Used to add Nimbary Tesk as an alternative marketplace in App Store Connect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Federate your source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optionally pick a Fediverse Username for your source, then federate it so it appears on %1. This is the username for your source&apos;s own fediverse account (e.g. &quot;utm&quot; becomes %2, not your personal Mastodon handle). Choose carefully: it can&apos;t be changed later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Federation makes your source discoverable to the wider Nimbary community, and gives it a fediverse account people can follow for app updates.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Listed on %1 so users can find and add it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Validate your source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click Validate to check for missing required fields and common mistakes before you publish.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Catching problems now avoids a broken source that won&apos;t load in Nimbary.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A clean validation means Nimbary can parse your source.json without errors.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save &amp; publish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save your source.json (or use Export JSON), then host the file at a public URL.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Users add a source by its URL. The hosted JSON is what Nimbary fetches. The hosted JSON must be publicly and directly accessible. A common way to host it is on a GitHub repo. If you do this, the source URL should be the link to the raw file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>People paste that URL into Nimbary&apos;s &quot;Add Source&quot; to see all your apps. You&apos;re done!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vantor::JsonPreview</name>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy the JSON of the source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JSON preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>source.json · %1 mode</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vantor::ModeEditor</name>
    <message>
        <source>Select an app.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icon URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tint Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patreon URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bundle ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Developer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Versions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entitlements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One entitlement identifier per line.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One per line: NSCameraUsageDescription = reason</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vantor::SourceOpener</name>
    <message>
        <source>Vantor can open it with 1 repair, listed in the details.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vantor can open it with %1 repairs, listed in the details.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The document then has unsaved changes; the file itself changes only when you save it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open with Repairs…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vantor::TeskModeEditor</name>
    <message>
        <source>Marketplace ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apple ID from App Store Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alternative Distribution Package</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADP ID (from App Store Connect)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADP ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check &amp; Download ADP…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After Apple reviews and approves your build in App Store Connect, check the ADP status here. If the build has been processed by Nimbary and is ready to be downloaded, Vantor will ask if you&apos;d like to download it. If not, check again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Once downloaded, Vantor can unzip the ADP in place and pre-fill a new version from its manifest.json.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Host the unzipped ADP somewhere publicly accessible, preserving its folder structure, and set the new version&apos;s Download URL below to the ADP&apos;s manifest.json file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For example: &quot;https://%1/download/[ADP ID]/manifest.json&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking ADP status…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tesk Federation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fedi Username</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>yoursource</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your source&apos;s own username on %1. e.g. &quot;utm&quot; becomes @utm@%2. This is not your personal Mastodon handle, and it can&apos;t be changed later, so pick well.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Federate Source…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Developer ID Registration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Register Developer ID…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registering returns a short-lived security token. Copy it into App Store Connect under Users and Access → Integrations → Marketplace to link Nimbary Tesk as your marketplace. No need to do this again if you&apos;ve already registered Nimbary in your ASC account.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not registered.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Token ready to copy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Security token</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Where do I put this?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Developer ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Register Developer ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Register</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add your token to App Store Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your security token is on the clipboard. Add it in App Store Connect to link Nimbary Tesk as your marketplace:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. Go to %1 and sign in.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. Open Users and Access.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3. Select the Integrations tab.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4. Choose Marketplace in the sidebar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5. Click the + button.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6. Paste the token (it&apos;s on your clipboard) into the field and save.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App Store Connect verifies the token against Nimbary&apos;s key and connects your app to Nimbary Tesk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the source Website (used as the source URL) first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Federated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Submitted %1 to %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vantor::TourCardView</name>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit Guided Tour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guided Tour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Why</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In Nimbary</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vantor::VersionsTableModel</name>
    <message>
        <source>Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Build</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size (B)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>manifest.json URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min iOS</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vantor::VersionsTableView</name>
    <message>
        <source>Versions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Selected Versions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import .ipa…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import manifest.json…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort by Version (Newest First)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import .ipa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>iOS app (*.ipa)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import manifest.json</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JSON (*.json)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vantor::WelcomeWindow</name>
    <message>
        <source>Welcome to Vantor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vantor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create New Source…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Existing Source…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent Sources</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Recent Sources</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vantor::WendModeEditor</name>
    <message>
        <source>Wend: host each .ipa yourself and set its Download URL in the version row.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
