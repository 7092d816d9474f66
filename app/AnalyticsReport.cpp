/*
 * Tallies the log's GameData events by level label and renders that one tally twice, as text and
 * as pixels. runAnalyticsReport drives it: it loads the whole log into a string, readFunnel parses
 * and sorts it, then formatFunnel and writeCompletionPlot each read the resulting AnalyticsFunnel
 * without changing it. The table is printed before the plot is written, so a failed plot still
 * leaves the table on stdout.
 */
#include "app/AnalyticsReport.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Json.h"
#include "engine/prefs/SqlitePrefs.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wcast-qual"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace app {

namespace {

int levelNumber(const std::string& label) {
    // "LVL_12" gives 12. A label with no underscore, or with no number after the last one, gives 0
    // and so sorts ahead of level 1.
    const auto at = label.find_last_of('_');
    try {
        return at == std::string::npos ? 0 : std::stoi(label.substr(at + 1));
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

AnalyticsFunnel readFunnel(const std::string& text) {
    AnalyticsFunnel out;
    std::map<std::string, LevelFunnel> byLabel;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank lines count too, so the number in a skip message matches the line in the log.
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // With exceptions turned off, bad JSON comes back as a discarded value and the loop goes
        // on.
        const nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
        if (e.is_discarded() || !e.is_object()) {
            out.skipped.push_back("line " + std::to_string(number) + ": not a JSON event");
            continue;
        }
        // The level's own events: {"params": {"type": "GameData", "parts": [label, step, reason?]}}.
        const auto params = e.value("params", nlohmann::json::object());
        if (!params.is_object() || params.value("type", "") != "GameData") continue;
        const auto parts = params.value("parts", nlohmann::json::array());
        // Other events are valid log content, so they are passed over without an entry in
        // `skipped`.
        if (!parts.is_array() || parts.size() < 2 || !parts[0].is_string() || !parts[1].is_string()) continue;
        const std::string label = parts[0].get<std::string>();
        const std::string step = parts[1].get<std::string>();
        // The entry is created before the step is looked at, so a label seen only with other steps
        // still gets a row of zeros.
        LevelFunnel& f = byLabel[label];
        f.label = label;
        f.level = levelNumber(label);
        if (step == "Start") ++f.starts;
        else if (step == "Complete") ++f.completes;
        else if (step == "Fail") {
            ++f.fails;
            ++f.failReasons[parts.size() > 2 && parts[2].is_string() ? parts[2].get<std::string>() : "unknown"];
        } else if (step == "Restart" || step == "InGame_Restart") ++f.restarts;
    }
    for (auto& [label, f] : byLabel) out.levels.push_back(f);
    // The map yields labels in text order, with LVL_10 before LVL_2; sorting by number mends that,
    // and the label settles ties.
    std::sort(out.levels.begin(), out.levels.end(), [](const LevelFunnel& a, const LevelFunnel& b) {
        return a.level != b.level ? a.level < b.level : a.label < b.label;
    });
    return out;
}

std::string formatFunnel(const AnalyticsFunnel& funnel) {
    std::string out = "level    starts  completes  fails  restarts  completion  fails by reason\n";
    for (const LevelFunnel& f : funnel.levels) {
        char row[128];
        // snprintf cuts an overlong label short at the buffer's end; the reasons are appended to
        // the string instead, as their length has no bound.
        std::snprintf(row, sizeof row, "%-7s  %6d  %9d  %5d  %8d  %9.0f%%  ", f.label.c_str(), f.starts, f.completes,
                      f.fails, f.restarts, 100 * f.completionRate());
        out += row;
        if (f.failReasons.empty()) out += "-";
        bool first = true;
        for (const auto& [reason, n] : f.failReasons) {
            out += (first ? "" : ", ") + reason + " " + std::to_string(n);
            first = false;
        }
        out += "\n";
    }
    return out;
}

bool writeCompletionPlot(const AnalyticsFunnel& funnel, const std::string& path) {
    // One bar per level on a white ground, a grey axis and tick marks every 25%.
    const int n = std::max<int>(1, static_cast<int>(funnel.levels.size()));
    const int bar = 40, gap = 16, margin = 24, height = 240;
    const int width = margin * 2 + n * bar + (n - 1) * gap;
    const int total = height + margin * 2;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width * total * 3), 255);
    // Fills a half-open rectangle, x1 and y1 excluded, clipped to the image so that no write
    // leaves the buffer.
    auto fill = [&](int x0, int y0, int x1, int y1, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        for (int y = std::max(0, y0); y < std::min(total, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
                const std::size_t i = static_cast<std::size_t>((y * width + x) * 3);
                rgb[i] = r;
                rgb[i + 1] = g;
                rgb[i + 2] = b;
            }
    };
    const int base = margin + height;  // image rows run top-down
    for (int t = 0; t <= 4; ++t) {
        const int y = base - height * t / 4;
        fill(margin - 6, y, width - margin, y + 1, 220, 220, 220);
    }
    for (int i = 0; i < static_cast<int>(funnel.levels.size()); ++i) {
        const int x = margin + i * (bar + gap);
        // Adding 0.5 rounds to the nearest pixel: 3 completes of 4 starts give h = 180, so the bar
        // covers rows 84 to 263 and meets the 75% line.
        const int h = static_cast<int>(height * funnel.levels[static_cast<std::size_t>(i)].completionRate() + 0.5);
        fill(x, base - h, x + bar, base, 255, 126, 182);
    }
    // Drawn last, over the 0% tick line.
    fill(margin - 6, base, width - margin, base + 2, 90, 90, 90);
    return stbi_write_png(path.c_str(), width, total, 3, rgb.data(), width * 3) != 0;
}

int runAnalyticsReport(const std::string& file, const Options& o) {
    std::string path = file;
    if (path.empty()) {
        const std::filesystem::path dir = o.dataDir.empty() ? eng::SqlitePrefs::defaultDataDir() : std::filesystem::path(o.dataDir);
        path = (dir / "analytics.jsonl").string();
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "sugarline: --analytics-report: cannot read '%s'\n", path.c_str());
        return 1;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    const AnalyticsFunnel funnel = readFunnel(ss.str());
    // Skipped lines go to stderr, which keeps the table on stdout clean for piping.
    for (const std::string& s : funnel.skipped) std::fprintf(stderr, "sugarline: %s: %s, skipped\n", path.c_str(), s.c_str());
    std::printf("%s", formatFunnel(funnel).c_str());
    if (!writeCompletionPlot(funnel, o.plotFile)) {
        std::fprintf(stderr, "sugarline: --analytics-report: cannot write the plot to '%s'\n", o.plotFile.c_str());
        return 1;
    }
    if (!o.quiet) std::printf("sugarline: completion plot written to %s\n", o.plotFile.c_str());
    return 0;
}

}  // namespace app
