#include "UnzipTool.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <simdjson.h>

namespace vantor {

std::optional<std::string> UnzipTool::run(const QStringList &arguments, std::optional<size_t> outputLimit)
{
    QProcess process;
    // unzip reads extra options from these variables; an inherited "-a" or
    // "-j" would silently change the bytes or the layout we get back.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *variable : {"UNZIP", "UNZIPOPT", "ZIPINFO", "ZIPINFOOPT"}) environment.remove(variable);
    process.setProcessEnvironment(environment);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QString::fromLatin1(executable), arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(-1)) return std::nullopt;
    QByteArray output;
    while (process.waitForReadyRead(-1)) {
        output += process.readAllStandardOutput();
        if (outputLimit && size_t(output.size()) > *outputLimit) {
            process.kill();
            process.waitForFinished(-1);
            return std::nullopt;
        }
    }
    process.waitForFinished(-1);
    output += process.readAllStandardOutput();
    if (outputLimit && size_t(output.size()) > *outputLimit) return std::nullopt;
    bool failed = process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0;
    if (failed && output.isEmpty()) return std::nullopt;
    return output.toStdString();
}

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
    if (!simdjson::validate_utf8(output.data(), output.size())) return lines;
    size_t start = 0;
    while (start <= output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string_view::npos) end = output.size();
        if (end > start) lines.emplace_back(output.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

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
