#include "RecordKeys.h"

#include "Screenshots.h"

namespace vantor {

namespace {

template <typename Record>
Schema schemaOf()
{
    constexpr auto names = keyNames<Record>();
    return Schema{RecordKeys<Record>::signature, {names.begin(), names.end()}};
}

} // namespace

const std::vector<Schema> &recordSchemas()
{
    // Made once: every writer asks for them, one per app when apps are
    // written on their own.
    static const std::vector<Schema> list = [] {
        const std::vector<std::string_view> devices(Screenshots::deviceKeys.begin(), Screenshots::deviceKeys.end());
        return std::vector<Schema>{
            schemaOf<Source>(),
            schemaOf<StoreApp>(),
            schemaOf<AppVersion>(),
            schemaOf<NewsItem>(),
            schemaOf<AppPermissions>(),
            schemaOf<Screenshot>(),
            Schema{devices[0], devices},
            Schema{devices[1], devices},
        };
    }();
    return list;
}

} // namespace vantor
