// Writes the benchmark source to a file: make-big-source OUT [APPS VERSIONS]
#include "BigSource.h"

#include "SourceSerializer.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    // An option is never taken for the output file's name.
    if ((argc != 2 && argc != 4) || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: make-big-source OUT [APPS VERSIONS]\n");
        return 2;
    }
    int apps = argc == 4 ? std::atoi(argv[2]) : 2000, versions = argc == 4 ? std::atoi(argv[3]) : 20;
    std::string text = vantor::SourceSerializer::encode(vantor::bench::makeBigSource(apps, versions),
                                                        vantor::AppMode::Wend).value();
    std::FILE *f = std::fopen(argv[1], "wb");
    if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
