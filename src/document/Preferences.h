#pragma once

#include "AppMode.h"

#include <QSettings>

#include <memory>

namespace vantor {

// The per-user preferences store. Values keep their types across runs (a
// typed JSON file rather than INI text), so an unreadable or foreign value is
// recognised as such and falls back to its default. Every key is
// identityKey(suffix); the suffixes in use are "recentSources" (RecentSources),
// "mode", "suppressGuidedSetup" and "apiBaseURL".
class Preferences {
public:
    // The settings of the running application (organisation and application
    // names of the QCoreApplication). Go through this, not a plain QSettings.
    static std::unique_ptr<QSettings> open();

    // The type a new document starts with: the stored raw value if it is one
    // of AppMode, otherwise Tesk.
    static AppMode rememberedMode();
    static void setRememberedMode(AppMode mode);

    // Whether the user declined the guided setup for good; false unless a
    // boolean true is stored.
    static bool suppressGuidedSetup();
    static void setSuppressGuidedSetup(bool suppress);

    // The marketplace API's base URL as the user set it, e.g. to talk to a
    // local stand-in; empty unless a text is stored. The API client checks
    // it and otherwise uses its built-in one.
    static QString marketplaceBaseURL();
    static QString marketplaceBaseURLKey();
};

} // namespace vantor
