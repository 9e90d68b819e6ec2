// The command-line tool's input reading, in process.
#include "CliSupport.h"
#include "InputFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace vantor::cli;

namespace {

std::string writeBytes(const QTemporaryDir &dir, const char *name, const std::string &bytes)
{
    const std::string path = dir.filePath(QLatin1String(name)).toStdString();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST(InputLimit, NothingPastTheLimitIsRead)
{
    QTemporaryDir dir;
    const std::string atLimit = writeBytes(dir, "at.json", std::string(1000, ' '));
    const std::string overLimit = writeBytes(dir, "over.json", std::string(1001, ' '));
    const std::string expected = tooLargeMessage(1000);
    for (const std::string &path : {atLimit, overLimit, std::string("/dev/zero")}) {
        const bool fits = path == atLimit;
        std::string error;
        auto read = readInput(path, error, 1000);
        EXPECT_EQ(read.has_value(), fits) << path;
        InputFile input;
        EXPECT_EQ(input.open(path, 64, error, 1000), fits) << path;
        if (!fits) EXPECT_EQ(error, expected) << path;
        else EXPECT_EQ(input.bytes().size(), 1000u);
    }
    EXPECT_EQ(tooLargeMessage(maxInputBytes), "larger than 1024 MiB, more than a source can be; not read");
}

// Another program truncates the file while it is mapped: the pages past the
// new end read as zeros instead of raising SIGBUS, and the change is noticed.
TEST(InputFileChange, TruncatedWhileMappedReadsZerosAndSaysSo)
{
    QTemporaryDir dir;
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    const std::string path = writeBytes(dir, "source.json", std::string(3 * page + 100, 'x'));
    InputFile input;
    std::string error;
    ASSERT_TRUE(input.open(path, 64, error, maxInputBytes)) << error;
    EXPECT_TRUE(input.unchanged());

    std::filesystem::resize_file(path, page);
    const std::string_view bytes = input.bytes();
    ASSERT_EQ(bytes.size(), 3 * page + 100);
    EXPECT_EQ(bytes[page - 1], 'x');
    EXPECT_EQ(bytes[2 * page + 5], '\0');
    EXPECT_EQ(bytes.back(), '\0');
    EXPECT_FALSE(input.unchanged());

    // A second file mapped afterwards is watched on its own.
    InputFile other;
    ASSERT_TRUE(other.open(writeBytes(dir, "other.json", std::string(page + 1, 'y')), 64, error, maxInputBytes));
    EXPECT_TRUE(other.unchanged());
    EXPECT_EQ(other.bytes().back(), 'y');
}

// The padding does not fit in what the last page leaves (or there is none
// left): the file is mapped all the same, with zeros after its text.
TEST(InputFileMapping, ANearlyFullLastPageIsMappedWithZerosAfterTheText)
{
    QTemporaryDir dir;
    const size_t page = size_t(sysconf(_SC_PAGESIZE)), padding = 64;
    for (size_t spare : {size_t(0), size_t(1), padding - 1, padding}) {
        const std::string text = std::string(2 * page - spare - 1, 'x') + "}";
        const std::string path = writeBytes(dir, "source.json", text);
        InputFile input;
        std::string error;
        ASSERT_TRUE(input.open(path, padding, error, maxInputBytes)) << error;
        ASSERT_EQ(input.bytes(), text) << spare;
        EXPECT_EQ(std::string_view(input.bytes().data() + text.size(), padding), std::string(padding, '\0'));
        EXPECT_TRUE(input.unchanged());

        // Mapped, not read: cutting the file short shows through.
        std::filesystem::resize_file(path, page);
        EXPECT_EQ(input.bytes().back(), '\0') << spare;
        EXPECT_FALSE(input.unchanged());
    }
}

TEST(InputFileChange, GrownFileIsAChangeToo)
{
    QTemporaryDir dir;
    const std::string path = writeBytes(dir, "source.json", std::string(5000, 'x'));
    InputFile input;
    std::string error;
    ASSERT_TRUE(input.open(path, 64, error, maxInputBytes));
    std::ofstream(path, std::ios::binary | std::ios::app) << "more";
    EXPECT_FALSE(input.unchanged());
}

} // namespace
