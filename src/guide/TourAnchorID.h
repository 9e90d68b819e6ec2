#pragma once

#include <array>

namespace vantor {

// The identifiers by which the tour and the field help name form elements.
// Each element carries its identifier as its objectName.
namespace TourAnchorID {

inline constexpr const char *mode = "tour.mode";
inline constexpr const char *validate = "tour.validate";
inline constexpr const char *exportJson = "tour.export"; // declared for the window; no step uses it
inline constexpr const char *save = "tour.save";
inline constexpr const char *sourceName = "tour.source.name";
inline constexpr const char *sourceSubtitle = "tour.source.subtitle";
inline constexpr const char *sourceDescription = "tour.source.description";
inline constexpr const char *sourceIcon = "tour.source.icon";
inline constexpr const char *sourceHeader = "tour.source.header";
inline constexpr const char *sourceWebsite = "tour.source.website";
inline constexpr const char *sourceTint = "tour.source.tint";
inline constexpr const char *sourceApps = "tour.source.apps";
inline constexpr const char *sourceDeveloperID = "tour.source.devid";
inline constexpr const char *sourceFederation = "tour.source.federation";
inline constexpr const char *appName = "tour.app.name";
inline constexpr const char *appBundle = "tour.app.bundle";
inline constexpr const char *appDeveloper = "tour.app.developer";
inline constexpr const char *appIcon = "tour.app.icon";
inline constexpr const char *appDescription = "tour.app.description";
inline constexpr const char *appMarketplace = "tour.app.marketplace";
inline constexpr const char *appVersions = "tour.app.versions";
inline constexpr const char *appPermissions = "tour.app.permissions";

// Every identifier, in declaration order.
inline constexpr std::array<const char *, 22> all{
    mode, validate, exportJson, save,
    sourceName, sourceSubtitle, sourceDescription, sourceIcon, sourceHeader, sourceWebsite, sourceTint,
    sourceApps, sourceDeveloperID, sourceFederation,
    appName, appBundle, appDeveloper, appIcon, appDescription, appMarketplace, appVersions, appPermissions};

} // namespace TourAnchorID

} // namespace vantor
