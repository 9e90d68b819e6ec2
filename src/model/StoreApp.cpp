/*
 * Builds a starter app from member defaults.
 */
#include "StoreApp.h"

namespace vantor {

StoreApp StoreApp::makeNew()
{
    // Default construction also draws a new random id.
    StoreApp app;
    app.name = "New App";
    app.versions.push_back(AppVersion::makeDefault());
    return app;
}

} // namespace vantor
