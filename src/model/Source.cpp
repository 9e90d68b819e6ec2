/*
 * Builds the starting document: only the name is set, the rest stays default.
 */
#include "Source.h"

namespace vantor {

Source Source::makeDefault()
{
    Source source;
    source.name = "My Source";
    return source;
}

} // namespace vantor
