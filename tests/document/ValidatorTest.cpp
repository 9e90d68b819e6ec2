/*
 * Pins down the exact issues the validator returns for a source: their severity, text, app
 * identifier and order, in both app modes. Most tests start from a source without findings and
 * spoil a field or two, so whatever comes back follows from that change. Comparing whole lists
 * also catches extra, missing or reordered issues. The last test checks the trimming helper by
 * itself, malformed UTF-8 included.
 */
#include "DocumentTestSupport.h"

#include "BlankText.h"
#include "Preferences.h"
#include "Validator.h"

using namespace vantor;
using namespace vantor::test;
using Issues = std::vector<ValidationIssue>;

namespace {

// The federation warning names the directory site it is given.
const QString directoryHost = QStringLiteral("dir.example.net");
// Repeats the host held in directoryHost, so the two have to change together.
const std::string fediWarning = "Tesk: fediUsername is required to federate on dir.example.net.";

// Without an app the issue belongs to no app at all. That differs from an empty identifier:
// std::nullopt and "" compare unequal, and the tests below rely on both.
ValidationIssue error(std::string message, std::optional<std::string> app = std::nullopt)
{
    return {Severity::Error, std::move(message), std::move(app)};
}
ValidationIssue warning(std::string message, std::optional<std::string> app = std::nullopt)
{
    return {Severity::Warning, std::move(message), std::move(app)};
}

// An app with nothing to report in either type.
StoreApp completeApp(const std::string &name, const std::string &bundleIdentifier)
{
    StoreApp app = makeApp(name, bundleIdentifier);
    // Only Tesk asks for this ID. Having it set lets the same app pass in both modes.
    app.marketplaceID = "1234";
    app.developerName = "Dev";
    app.localizedDescription = "Does things.";
    app.iconURL = "https://example.com/icon.png";
    // Indexes without a check, so makeApp has to deliver an app with at least one version.
    app.versions[0].downloadURL = "https://example.com/app.ipa";
    // Any positive size will do; 0 and negative sizes bring a warning.
    app.versions[0].size = 1;
    return app;
}

Source completeSource()
{
    // The default source lacks apps and a fediUsername, the two gaps filled here.
    Source source = Source::makeDefault();
    source.fediUsername = "publisher";
    source.apps.push_back(completeApp("Foo", "com.example.foo"));
    return source;
}

} // namespace

TEST(Validator, DefaultSource)
{
    EXPECT_EQ(Validator::validate(Source::makeDefault(), AppMode::Wend, directoryHost), Issues{warning("Source has no apps.")});
    EXPECT_EQ(Validator::validate(Source::makeDefault(), AppMode::Tesk, directoryHost),
              (Issues{warning("Source has no apps."), warning(fediWarning)}));
    // With nothing configured, the built-in directory site.
    EXPECT_EQ(Validator::validate(Source::makeDefault(), AppMode::Tesk, Preferences::sourceDirectoryHost()).at(1).message,
              "Tesk: fediUsername is required to federate on sources.example.org.");
}

TEST(Validator, CompleteSourceHasNoFindings)
{
    EXPECT_TRUE(Validator::validate(completeSource(), AppMode::Tesk, directoryHost).empty());
    EXPECT_TRUE(Validator::validate(completeSource(), AppMode::Wend, directoryHost).empty());
}

TEST(Validator, BlankMeansEmptyOnceTrimmed)
{
    // The fourth entry holds a no-break space, an em space and a line separator, so blankness has
    // to cover Unicode space as well as ASCII.
    const std::vector<std::pair<std::string, bool>> names{
        {"", true},         {" \n", true},   {"\t \r\n", true}, {"\u00a0\u2003\u2028", true},
        {"  Foo  ", false}, {"Foo", false},  {".", false},
    };
    for (const auto &[name, blank] : names) {
        Source source = completeSource();
        source.name = name;
        // The same text goes into both fields, so a blank entry must give two findings and the
        // others none.
        source.fediUsername = name;
        Issues expected;
        if (blank) expected = {error("Source name is required."), warning(fediWarning)};
        EXPECT_EQ(Validator::validate(source, AppMode::Tesk, directoryHost), expected) << "name \"" << name << '"';
    }
}

TEST(Validator, NewAppInWendAndTesk)
{
    Source source = Source::makeDefault();
    source.fediUsername = "publisher";
    source.apps.push_back(StoreApp::makeNew());
    // A new app's identifier is empty, not absent, so its findings carry "". The finding about the
    // missing identifier itself carries no app.
    const Issues wend{
        error("App \"New App\" is missing a bundle identifier."),
        error("New App: developerName is required.", ""),
        error("New App: localizedDescription is required.", ""),
        error("New App: iconURL is required.", ""),
        error("New App 1.0 (1): downloadURL is required.", ""),
        warning("New App 1.0 (1): size is 0 bytes.", ""),
    };
    EXPECT_EQ(Validator::validate(source, AppMode::Wend, directoryHost), wend);

    Issues tesk = wend;
    // Position 4 lies behind the iconURL error at index 3 and ahead of the version findings, so
    // the marketplace rule runs between the app fields and the versions.
    tesk.insert(tesk.begin() + 4, error("Tesk: New App requires a marketplaceID.", ""));
    EXPECT_EQ(Validator::validate(source, AppMode::Tesk, directoryHost), tesk);
}

TEST(Validator, BlankAppNameStillRunsTheOtherRules)
{
    Source source = completeSource();
    StoreApp &app = source.apps[0];
    app.name = "  ";
    // The padding comes back unchanged in each issue. The blank name is printed raw too: two
    // spaces, the separating space and "1.2 (34)" give the three leading spaces expected below.
    app.bundleIdentifier = " com.example.foo ";
    app.iconURL = "\n";
    app.versions[0].version = "1.2";
    app.versions[0].buildVersion = "34";
    app.versions[0].downloadURL = "";
    EXPECT_EQ(Validator::validate(source, AppMode::Wend, directoryHost), (Issues{
                  error("App is missing a name.", " com.example.foo "),
                  error("  : iconURL is required.", " com.example.foo "),
                  error("   1.2 (34): downloadURL is required.", " com.example.foo "),
              }));
}

TEST(Validator, VersionLabelAndRulesPerVersionInOrder)
{
    Source source = completeSource();
    StoreApp &app = source.apps[0];
    app.versions[0].version = "1.2";
    app.versions[0].buildVersion = "34";
    // A negative size gets the same warning as 0, and the text still says 0 bytes.
    app.versions[0].size = -5;
    // Copied only after the first version is filled in; the four fields set next are the ones the
    // expected labels and findings depend on.
    AppVersion second = app.versions[0];
    second.version = "1.1";
    second.buildVersion = "30";
    second.downloadURL = " ";
    second.size = 0;
    app.versions.push_back(second);
    source.apps.push_back(completeApp("Bar", "com.example.bar"));
    // An app without versions gets a single error. It follows everything about Foo, since findings
    // are grouped app by app.
    source.apps[1].versions.clear();

    EXPECT_EQ(Validator::validate(source, AppMode::Wend, directoryHost), (Issues{
                  warning("Foo 1.2 (34): size is 0 bytes.", "com.example.foo"),
                  error("Foo 1.1 (30): downloadURL is required.", "com.example.foo"),
                  warning("Foo 1.1 (30): size is 0 bytes.", "com.example.foo"),
                  error("Bar: at least one version is required.", "com.example.bar"),
              }));
}

TEST(Validator, CategoryMustBeKnownExactly)
{
    // An absent category is fine, but an empty one counts as unknown. Case and padding matter too:
    // "Games" and " games" do not match "games".
    const std::vector<std::pair<std::optional<std::string>, Issues>> cases{
        {std::nullopt, {}},
        {"games", {}},
        {"photo-video", {}},
        {"Games", {warning("Foo: unknown category \"Games\".", "com.example.foo")}},
        {"", {warning("Foo: unknown category \"\".", "com.example.foo")}},
        {" games", {warning("Foo: unknown category \" games\".", "com.example.foo")}},
    };
    for (const auto &[category, expected] : cases) {
        Source source = completeSource();
        source.apps[0].category = category;
        EXPECT_EQ(Validator::validate(source, AppMode::Tesk, directoryHost), expected) << category.value_or("<absent>");
    }
}

TEST(Validator, MarketplaceIDOnlyForTesk)
{
    // An absent ID and a blank one must give the same error.
    for (const std::optional<std::string> &id : {std::optional<std::string>(), std::optional<std::string>(" ")}) {
        Source source = completeSource();
        source.apps[0].marketplaceID = id;
        EXPECT_EQ(Validator::validate(source, AppMode::Tesk, directoryHost),
                  Issues{error("Tesk: Foo requires a marketplaceID.", "com.example.foo")});
        EXPECT_TRUE(Validator::validate(source, AppMode::Wend, directoryHost).empty());
    }
}

TEST(BlankText, TrimsUnicodeSpaceAndKeepsOtherBytes)
{
    // Only the ends are trimmed, so the space in "a b" stays. The cut-off bytes E2 80 begin U+2028
    // (E2 80 A8), and C0 A0 is an overlong spelling of the plain space. The letter x also ends the
    // hex escape before it; a letter from a to f there would be read as part of the number.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"  a b \n", "a b"},
        {"\u00a0\u3000x\u2029\u0085", "x"},
        {"\u00e9 ", "\u00e9"},
        {" \u2028\u00e9\u2028", "\u00e9"},
        {"\xff ", "\xff"},           // a stray byte is not space
        {" \xe2\x80", "\xe2\x80"},   // nor is a cut-off sequence
        {"\x80\x80 ", "\x80\x80"},
        {"\xc0\xa0x\xc0\xa0", "\xc0\xa0x\xc0\xa0"}, // an overlong space is no text at all
        {"\u200b", "\u200b"},        // zero-width space is a format character
        {"a\u00a0", "a"},           // a visible ASCII letter at one end only
        {"\u3000a", "a"},
        {"\ta", "a"},
        {"ab", "ab"},
        {"", ""},
    };
    for (const auto &[text, trimmed] : cases) EXPECT_EQ(vantor::trimmedText(text), trimmed) << '"' << text << '"';
}
