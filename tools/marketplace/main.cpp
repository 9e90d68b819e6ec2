// vantor-marketplace: a local stand-in for the marketplace API. Prints the
// base URL to use on its first line and serves until interrupted.
#include "MarketplaceStandIn.h"

#include "AppIdentity.h"
#include "PrintableText.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

// Exits with 2 for unusable option values and 1 if the server cannot start; otherwise the event
// loop's result is returned.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vantor-marketplace"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VANTOR_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Serves the marketplace API on 127.0.0.1 for trying Vantor's Tesk flows locally.\n"
        "ADP ids: any id is \"processing\" for the first polls, then \"ready\";\n"
        "\"expired...\" answers an expired download, \"error-<code>\" that HTTP status,\n"
        "\"garbled\" an unreadable record."));
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (0: any free port)."),
                                  QStringLiteral("port"), QStringLiteral("8765"));
    QCommandLineOption pollsOption(QStringLiteral("processing-polls"),
                                   QStringLiteral("Status checks of one id that answer \"processing\" before \"ready\"."),
                                   QStringLiteral("count"), QStringLiteral("1"));
    QCommandLineOption quietOption(QStringLiteral("quiet"), QStringLiteral("Do not list requests on standard error."));
    parser.addOptions({portOption, pollsOption, quietOption});
    // Prints and exits by itself for --help, --version and unknown options, so the code below runs
    // only for a command line that parsed.
    parser.process(app);

    bool portOk = false, pollsOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    const int polls = parser.value(pollsOption).toInt(&pollsOk);
    // The range is checked while the port is still a wide integer: cast to quint16 first, 65536
    // would turn into 0 and quietly mean any free port. Text such as "abc" or "-1" already fails
    // in toUInt().
    if (!portOk || port > 65535 || !pollsOk || polls < 0) {
        std::fprintf(stderr, "vantor-marketplace: --port takes 0 to 65535, --processing-polls a count\n");
        return 2;
    }

    vantor::MarketplaceStandIn::Options options;
    options.port = quint16(port);
    options.processingPolls = polls;
    if (!parser.isSet(quietOption)) {
        options.log = [](const QByteArray &method, const QByteArray &path, int status) {
            // The request line is the client's text: escape sequences in it
            // must not reach the terminal.
            std::fprintf(stderr, "%s %s -> %d\n", vantor::printableText(method.toStdString()).c_str(),
                         vantor::printableText(path.toStdString()).c_str(), status);
        };
    }
    // Options are moved in, so they must be complete by now. The object lives on main's stack and
    // so outlasts the event loop below.
    vantor::MarketplaceStandIn standIn(std::move(options));
    if (auto started = standIn.start(); !started) {
        std::fprintf(stderr, "vantor-marketplace: %s\n", started.error().message().c_str());
        return 1;
    }

    // Printed only after a successful start, so a script that reads this line can connect at once,
    // and with port 0 there is a real port to report.
    std::printf("%s\n", standIn.baseURL().toString().toUtf8().constData());
    // Standard output is usually block-buffered when piped, and exec() does not return while
    // serving, so without the flush a waiting reader would not see the URL.
    std::fflush(stdout);
    // The hint goes to standard error, like the request list, which leaves the URL alone on
    // standard output.
    std::fprintf(stderr, "vantor-marketplace: point Vantor at it with the setting %s=<the URL above>\n",
                 vantor::identityKey("apiBaseURL").toUtf8().constData());
    return app.exec();
}
