#include "CliSupport.h"
#include "FormatCommand.h"
#include "ValidateCommand.h"
#include "InspectAdpCommand.h"
#include "InspectIpaCommand.h"
#include "ReadManifestCommand.h"
#include "Translations.h"

#include "AppIdentity.h"

#include <QCoreApplication>

#include <cstdio>
#include <malloc.h>
#include <functional>
#include <map>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

using namespace vantor::cli;

int main(int argc, char **argv)
{
    // One short run over a possibly large file: keep freed memory in the
    // process for reuse instead of handing it back and faulting it in again.
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);

    const std::map<std::string, std::function<int(const std::vector<std::string> &)>> commands{
        {"format", runFormat},
        {"validate", runValidate},
        {"inspect-adp", runInspectAdp},
        {"inspect-ipa", runInspectIpa},
        {"read-manifest", runReadManifest},
    };

    // The application object carries the translation of the messages for
    // people; the commands run without an event loop, but for the time it
    // takes to download a source named by its address.
    QCoreApplication app(argc, argv);
    vantor::installTranslations();
    // The editor's own settings: validate names the directory site they set.
    QCoreApplication::setOrganizationName(QString::fromLatin1(vantor::organizationName));
    QCoreApplication::setApplicationName(QString::fromLatin1(vantor::applicationName));

    if (argc < 2) return usageError();
    std::string command = argv[1];
    if (command == "--version") {
        std::fputs("vantor-cli " VANTOR_VERSION "\n", stdout);
        return Success;
    }
    if (command == "--help" || command == "-h" || command == "help") {
        std::string text = usageText();
        std::fwrite(text.data(), 1, text.size(), stdout);
        return Success;
    }
    auto it = commands.find(command);
    if (it == commands.end())
        return usageError(cliText(QT_TRANSLATE_NOOP("vantor-cli", "unknown command '%1'"), {command}));
    // Memory can run out on any input (a limit set by ulimit, a huge file):
    // that ends the command with a message, never an abort.
    try {
        return it->second(std::vector<std::string>(argv + 2, argv + argc));
    } catch (const std::bad_alloc &) {
        std::fflush(stdout);
        reportError(command, cliText(QT_TRANSLATE_NOOP("vantor-cli", "out of memory")));
    } catch (const std::exception &error) {
        std::fflush(stdout);
        reportError(command, cliText(QT_TRANSLATE_NOOP("vantor-cli", "stopped: %1"), {error.what()}));
    }
    return Failure;
}
