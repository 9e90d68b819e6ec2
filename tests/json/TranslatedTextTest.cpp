/*
 * Checks that numbered placeholders are filled in a single pass, first on source text with no
 * translator installed and then through a translator that swaps the order of the placeholders.
 */
#include "TranslatedText.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <string>

using namespace vantor;

TEST(TranslatedText, FillsPlaceholdersOnceAndKeepsValuesAsTheyAre)
{
    struct Case {
        const char *text;
        std::initializer_list<std::string_view> values;
        std::string filled;
    };
    // The lone byte e9 is not valid UTF-8, so it would be lost if values were converted to QString
    // and back. The cases hold only views of their values, so this string has to outlive them.
    const std::string notUtf8 = "caf\xe9.json";
    const Case cases[] = {
        {"No placeholders.", {}, "No placeholders."},
        {"%1: expected %2", {"apps[0]", "a string"}, "apps[0]: expected a string"},
        // A value that holds a placeholder is not filled in again.
        {"%1: unknown category \"%2\".", {"%2", "%1"}, "%2: unknown category \"%1\"."},
        {"in \"%1\".", {notUtf8}, "in \"" + notUtf8 + "\"."},
        // A placeholder without a value, and a lone percent sign, stay.
        {"%1 of %2 at 100%", {"one"}, "one of %2 at 100%"},
        {"%2 before %1", {"a", "b"}, "b before a"},
    };
    for (const Case &c : cases) EXPECT_EQ(translatedText("TranslatedTextTest", c.text, c.values), c.filled) << c.text;
}

namespace {

class ReversingTranslator : public QTranslator {
public:
    // The base class calls itself empty when no translation file is loaded, and this one never
    // loads any.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *text, const char *, int) const override
    {
        if (QLatin1String(context) != QLatin1String("TranslatedTextTest")) return {};
        // A null QString means that there is no translation, and the lookup falls back to the
        // source text.
        return QLatin1String(text) == QLatin1String("%1 of %2") ? QStringLiteral("%2 \u2190 %1") : QString();
    }
};

} // namespace

TEST(TranslatedText, FillsTheTranslationInTheUsersLanguage)
{
    int argc = 1;
    char name[] = "model_tests";
    char *argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    ReversingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // The translation puts %2 first, so "b" leads. The "%2" inside the first value must stay,
    // which shows that filled text is not searched again.
    EXPECT_EQ(translatedText("TranslatedTextTest", "%1 of %2", {"a%2", "b"}), "b \u2190 a%2");
    EXPECT_EQ(translatedText("TranslatedTextTest", "untranslated %1", {"x"}), "untranslated x");
    QCoreApplication::removeTranslator(&translator);
}
