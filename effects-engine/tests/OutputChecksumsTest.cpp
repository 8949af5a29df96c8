// Every built static keeps its output bytes: each one runs on fixed pictures
// of odd sizes with the default parameters, a partial fade and random
// parameters (extremes included), and a 64-bit hash of its result code and
// destination is compared with the table in data/static_output_checksums.txt,
// taken from the plain loops the engine started with. No generator is
// seeded here: every static gives the same bytes for the same call, the
// grading looks' grain included (seeded from the picture).
//
// FILTERWERK_WRITE_CHECKSUMS=<file> writes the table of the current build
// there instead of comparing (for a deliberate change of output).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "effects-engine/src/statics/SlotTable.h"
#include "support/StaticInvoker.h"

namespace Filterwerk {
namespace {

uint64_t fnv1a(uint64_t hash, const uint8_t* data, size_t size)
{
    for (size_t i = 0; i < size; ++i) {
        hash = (hash ^ data[i]) * 0x100000001B3ull;
    }
    return hash;
}

// The cases of one static, by name ("WxH/what"), with their hashes.
std::map<std::string, uint64_t> run_cases(const SlotEntry& entry)
{
    std::map<std::string, uint64_t> hashes;
    std::mt19937 random(std::hash<std::string>{}(entry.name));
    const std::pair<int32_t, int32_t> sizes[] = {{1, 1}, {37, 11}, {131, 67}, {301, 203}};
    for (const auto& [width, height] : sizes) {
        std::vector<std::pair<std::string, Test::CallPlan>> plans;
        plans.emplace_back("default", Test::default_plan(entry, width, height, 9));
        if (Test::has_param(entry, "fade")) {
            Test::CallPlan faded = Test::default_plan(entry, width, height, 10);
            Test::set_value(entry, faded, "fade", 37);
            plans.emplace_back("fade37", std::move(faded));
        }
        for (int run = 0; run < 3; ++run) {
            Test::CallPlan plan = Test::random_plan(entry, width, height, random);
            Test::set_value(entry, plan, "interruptable", 0);
            plans.emplace_back("random" + std::to_string(run), std::move(plan));
        }
        for (auto& [what, plan] : plans) {
            const int32_t code = Test::invoke(entry, plan);
            uint64_t hash = fnv1a(0xCBF29CE484222325ull, reinterpret_cast<const uint8_t*>(&code), sizeof code);
            hash = fnv1a(hash, plan.dst.data(), plan.dst.size());
            hashes[std::to_string(width) + "x" + std::to_string(height) + "/" + what] = hash;
        }
    }
    return hashes;
}

const std::string kTable = std::string(FILTERWERK_TEST_DATA) + "/static_output_checksums.txt";

// name case hash, one a line.
std::map<std::string, uint64_t> read_table()
{
    std::map<std::string, uint64_t> table;
    std::ifstream in(kTable);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string name, what;
        uint64_t hash = 0;
        if (words >> name >> what >> std::hex >> hash) {
            table[name + " " + what] = hash;
        }
    }
    return table;
}

TEST(OutputChecksums, EveryStaticKeepsItsBytes)
{
    const char* write_to = std::getenv("FILTERWERK_WRITE_CHECKSUMS");
    const std::map<std::string, uint64_t> table = write_to == nullptr ? read_table() : std::map<std::string, uint64_t>{};
    if (write_to == nullptr) {
        ASSERT_FALSE(table.empty()) << "no checksums in " << kTable;
    }
    std::ostringstream written;
    size_t compared = 0;
    for (const SlotEntry& entry : slot_table()) {
        if (entry.run == nullptr || entry.flag == Flag::Table) {
            continue;
        }
        for (const auto& [what, hash] : run_cases(entry)) {
            written << entry.name << ' ' << what << ' ' << std::hex << hash << std::dec << '\n';
            if (write_to != nullptr) {
                continue;
            }
            const auto expected = table.find(std::string(entry.name) + " " + what);
            ASSERT_NE(expected, table.end()) << entry.name << " " << what << " has no checksum";
            EXPECT_EQ(hash, expected->second) << entry.name << " " << what << " changed its output";
            ++compared;
        }
    }
    if (write_to != nullptr) {
        std::ofstream(write_to) << written.str();
    } else {
        EXPECT_EQ(compared, table.size());
    }
}

}  // namespace
}  // namespace Filterwerk
