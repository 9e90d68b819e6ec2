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
    const std::vector<std::string_view> devices(Screenshots::deviceKeys.begin(), Screenshots::deviceKeys.end());
    static const std::vector<Schema> list{
        schemaOf<Source>(),
        schemaOf<StoreApp>(),
        schemaOf<AppVersion>(),
        schemaOf<NewsItem>(),
        schemaOf<AppPermissions>(),
        schemaOf<Screenshot>(),
        Schema{devices[0], devices},
        Schema{devices[1], devices},
    };
    return list;
}

} // namespace vantor
