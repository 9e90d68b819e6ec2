/*
 * Runs the unzip program and prepares what goes into it and what comes out. run() collects a
 * command's output in memory, while extract() unpacks to disk and lets the caller stop it between
 * polls; both start the process through startUnzip(). Paths and entry names should pass through
 * literalArchivePath() and literalMemberPattern() first, since unzip reads wildcards in them. The
 * remaining functions split listings and entry names and read the totals line. Calls that start
 * unzip block until it has ended.
 */
#include "UnzipTool.h"

#include "TranslatedText.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <simdjson.h>

namespace vantor {

namespace {

// unzip reads extra options from these variables; an inherited "-a" or "-j"
// would silently change the bytes or the layout we get back.
void startUnzip(QProcess &process, const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *variable : {"UNZIP", "UNZIPOPT", "ZIPINFO", "ZIPINFOOPT"})
        environment.remove(QLatin1String(variable));
    process.setProcessEnvironment(environment);
    process.setStandardErrorFile(QProcess::nullDevice());
    // With no input to read, a question from unzip on standard input meets end of file instead of
    // waiting forever.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QString::fromLatin1(UnzipTool::executable), arguments, QIODevice::ReadOnly);
}

} // namespace

// Gives nothing when unzip cannot start, when the output passes the limit, or when unzip fails
// without printing anything.
std::optional<std::string> UnzipTool::run(const QStringList &arguments, std::optional<size_t> outputLimit)
{
    QProcess process;
    startUnzip(process, arguments);
    if (!process.waitForStarted(-1)) return std::nullopt;
    QByteArray output;
    while (process.waitForReadyRead(-1)) {
        output += process.readAllStandardOutput();
        // Checked after each chunk, so memory use passes the limit by no more than the last chunk
        // read. Output of exactly the limit is still accepted.
        if (outputLimit && size_t(output.size()) > *outputLimit) {
            process.kill();
            process.waitForFinished(-1);
            return std::nullopt;
        }
    }
    process.waitForFinished(-1);
    // Picks up what arrived after the last wait, which is why the limit is checked once more.
    output += process.readAllStandardOutput();
    if (outputLimit && size_t(output.size()) > *outputLimit) return std::nullopt;
    bool failed = process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0;
    // A failure status with some output still returns that output, because unzip also exits with a
    // nonzero status for mere warnings. A result is therefore no proof that the run was complete.
    if (failed && output.isEmpty()) return std::nullopt;
    return output.toStdString();
}

UnzipTool::Extraction UnzipTool::extract(const QString &archive, const std::filesystem::path &folder,
                                         const std::function<bool()> &carryOn)
{
    QProcess process;
    // The list of unpacked files is discarded; left on a pipe it would pile up in QProcess's
    // buffer, as nothing here reads it.
    process.setStandardOutputFile(QProcess::nullDevice());
    // With -o unzip overwrites existing files without asking.
    startUnzip(process, {QStringLiteral("-o"), archive, QStringLiteral("-d"), QString::fromStdString(folder.string())});
    Extraction extraction;
    if (!process.waitForStarted(-1)) return extraction;
    while (!process.waitForFinished(pollIntervalMs)) {
        // A false return from the wait can also mean that the process has already ended; without
        // this check carryOn would be asked about a finished run.
        if (process.state() == QProcess::NotRunning) break;
        // Asked about once per poll interval. Stopping leaves the files written so far in the
        // folder, for the caller to deal with.
        if (!carryOn()) {
            process.kill();
            process.waitForFinished(-1);
            extraction.ending = Extraction::Ending::Stopped;
            return extraction;
        }
    }
    if (process.exitStatus() != QProcess::NormalExit) {
        extraction.ending = Extraction::Ending::Crashed;
        return extraction;
    }
    extraction.ending = Extraction::Ending::Exited;
    extraction.status = process.exitCode();
    return extraction;
}

// An empty text means that the extraction counts as successful, so callers can test for that.
std::string UnzipTool::Extraction::problem() const
{
    const auto text = [](const char *message, std::initializer_list<std::string_view> values = {}) {
        return translatedText("UnzipTool", message, values);
    };
    switch (ending) {
    case Ending::NotStarted:
        return text(QT_TRANSLATE_NOOP("UnzipTool", "unzip could not be started (%1)"), {executable});
    case Ending::Crashed: return text(QT_TRANSLATE_NOOP("UnzipTool", "unzip stopped unexpectedly"));
    case Ending::Stopped: return text(QT_TRANSLATE_NOOP("UnzipTool", "unzip was stopped"));
    case Ending::Exited: break;
    }
    // Info-ZIP's exit statuses.
    switch (status) {
    case 0:
    // Status 1 stands for warnings with the files still processed, so it counts as success like 0.
    case 1: return {};
    case 2:
    case 3: return text(QT_TRANSLATE_NOOP("UnzipTool", "unzip found errors in the archive"));
    case 4:
    case 5:
    case 6:
    case 7:
    case 8: return text(QT_TRANSLATE_NOOP("UnzipTool", "unzip ran out of memory"));
    case 50: return text(QT_TRANSLATE_NOOP("UnzipTool", "the disk is full"));
    case 51: return text(QT_TRANSLATE_NOOP("UnzipTool", "the archive ends too early"));
    case 81: return text(QT_TRANSLATE_NOOP("UnzipTool", "it uses a compression method that unzip does not support"));
    case 82: return text(QT_TRANSLATE_NOOP("UnzipTool", "it is encrypted"));
    default: return text(QT_TRANSLATE_NOOP("UnzipTool", "unzip failed with status %1"), {std::to_string(status)});
    }
}

std::optional<uint64_t> UnzipTool::declaredSize(const QString &archive)
{
    auto totals = run({QStringLiteral("-Zt"), archive});
    if (!totals) return std::nullopt;
    return parseTotals(*totals);
}

std::optional<uint64_t> UnzipTool::parseTotals(std::string_view totalsLine)
{
    // "2 files, 1234 bytes uncompressed, 567 bytes compressed:  54.1%"
    const size_t comma = totalsLine.find(", ");
    const size_t unit = totalsLine.find(" bytes uncompressed");
    // In the line above the comma is at 7 and the unit at 13, so the digits start at 9 and are 13
    // - 7 - 2 = 4 long. A unit that leaves no room for a digit is refused.
    if (comma == std::string_view::npos || unit == std::string_view::npos || unit <= comma + 2) return std::nullopt;
    const std::string_view digits = totalsLine.substr(comma + 2, unit - comma - 2);
    uint64_t total = 0;
    for (char c : digits) {
        // Tested before multiplying: a total that passes can be multiplied by ten and take another
        // 9 without wrapping.
        if (c < '0' || c > '9' || total > (UINT64_MAX - 9) / 10) return std::nullopt;
        total = total * 10 + uint64_t(c - '0');
    }
    return digits.empty() ? std::nullopt : std::optional<uint64_t>(total);
}

// Puts a backslash before each character that unzip would read as a pattern, so a[1].txt becomes
// a\[1].txt. The closing bracket means nothing without an open one and stays as it is.
QString UnzipTool::literalMemberPattern(std::string_view entryName)
{
    std::string escaped;
    escaped.reserve(entryName.size() + 8);
    for (char c : entryName) {
        if (c == '\\' || c == '*' || c == '?' || c == '[') escaped.push_back('\\');
        escaped.push_back(c);
    }
    return QString::fromStdString(escaped);
}

QString UnzipTool::literalArchivePath(const std::filesystem::path &archive)
{
    std::error_code error;
    // Absolute, so that it can never be taken for one of unzip's options.
    const std::filesystem::path absolute = std::filesystem::absolute(archive, error).lexically_normal();
    const std::string whole = absolute.string();
    // Without a wildcard character anywhere unzip takes the path as it is.
    if (whole.find_first_of("*?[") == std::string::npos) return QString::fromStdString(whole);
    // Otherwise it opens the folder as it is and matches the file name as a
    // pattern, where a backslash escapes the next character.
    std::string name;
    for (char c : absolute.filename().string()) {
        if (c == '*' || c == '?' || c == '[') {
            // A set of one character matches just that character, so /tmp/a*b.zip becomes
            // /tmp/a[*]b.zip.
            name += '[';
            name += c;
            name += ']';
        } else if (c == '\\') {
            name += "\\\\";
        } else {
            name += c;
        }
    }
    return QString::fromStdString((absolute.parent_path() / name).string());
}

std::vector<std::string> UnzipTool::listingLines(std::string_view output)
{
    std::vector<std::string> lines;
    // Output that is not valid UTF-8 gives an empty list as a whole, which callers cannot tell
    // from an empty archive.
    if (!simdjson::validate_utf8(output.data(), output.size())) return lines;
    size_t start = 0;
    while (start <= output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string_view::npos) end = output.size();
        // Blank lines are skipped, including the empty rest after the final newline.
        if (end > start) lines.emplace_back(output.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The pieces are views into entryName, so its text must outlive them. Empty pieces are dropped:
// a//b/ gives a and b, and a leading slash makes no difference.
std::vector<std::string_view> UnzipTool::pathPieces(std::string_view entryName)
{
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (start <= entryName.size()) {
        size_t end = entryName.find('/', start);
        if (end == std::string_view::npos) end = entryName.size();
        if (end > start) pieces.push_back(entryName.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

} // namespace vantor
