/*
 * Writes an input script as text and reads it back, in memory or through a file. save stores what
 * toText builds, and load hands the whole file to fromText, which works line by line. There a
 * frame or time line opens a step, and event lines join the step opened last, so the order of
 * lines carries meaning. The first bad line ends the read with its source and line number, and no
 * partial script is returned. Single events are left to eng::toText and parseInputEvent.
 */
#include "engine/input/InputScript.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace eng {

namespace {

constexpr std::string_view kHeader = "sugarline-input 1";

// A carriage return is dropped from the end only, which lets files with Windows line ends read the
// same.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Cuts the first word off `s`, so successive calls walk along a line: "60 1 9f" gives "60" and
// leaves " 1 9f". With nothing left it returns an empty word, which parseNumber refuses.
std::string_view nextWord(std::string_view& s) {
    s = trim(s);
    std::size_t n = 0;
    while (n < s.size() && s[n] != ' ' && s[n] != '\t') ++n;
    std::string_view w = s.substr(0, n);
    s.remove_prefix(n);
    return w;
}

// Takes a word only if the number fills it. A minus sign fails for unsigned types, but "nan" and
// "inf" pass for floating ones, so callers test for those themselves.
template <class T>
bool parseNumber(std::string_view s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

// A key that is already there keeps its place and gets the new value, so keys added through here
// stay unique.
void InputScript::setMeta(const std::string& key, const std::string& value) {
    for (auto& [k, v] : meta)
        if (k == key) {
            v = value;
            return;
        }
    meta.emplace_back(key, value);
}

// The pointer leads into `meta` and is good only until that vector changes.
const std::string* InputScript::findMeta(const std::string& key) const {
    for (auto& [k, v] : meta)
        if (k == key) return &v;
    return nullptr;
}

// The reference is into `steps`: adding another step may move them all, so fill this one first.
// Steps stay in the order of the calls; nothing sorts them here.
ScriptStep& InputScript::atFrame(std::uint64_t frame, float frameTime) {
    ScriptStep s;
    s.at = ScriptStep::At::Frame;
    s.frame = frame;
    s.frameTime = frameTime;
    steps.push_back(std::move(s));
    return steps.back();
}

ScriptStep& InputScript::atTime(double seconds) {
    ScriptStep s;
    s.at = ScriptStep::At::Time;
    s.time = seconds;
    steps.push_back(std::move(s));
    return steps.back();
}

std::string InputScript::toText() const {
    std::string out(kHeader);
    out += '\n';
    for (auto& [k, v] : meta) out += "meta " + k + " " + v + "\n";
    char buf[64];
    // Only moves forward, so each check is written once. This relies on `checks` being sorted by
    // frame.
    std::size_t nextCheck = 0;
    // Checks go after the last frame step at or before their frame, so the file reads in time order.
    auto checksUpTo = [&](std::uint64_t frame) {
        for (; nextCheck < checks.size() && checks[nextCheck].frame <= frame; ++nextCheck) {
            // The shortest text that reads back as the same seconds.
            char seconds[32];
            const auto written = std::to_chars(seconds, seconds + sizeof seconds, checks[nextCheck].seconds);
            std::snprintf(buf, sizeof buf, "hash %llu ", static_cast<unsigned long long>(checks[nextCheck].frame));
            out += buf;
            out.append(seconds, written.ptr);
            out += ' ';
            out += checks[nextCheck].value;
            out += '\n';
        }
    };
    for (const ScriptStep& s : steps) {
        if (s.at == ScriptStep::At::Frame) {
            // Writes the checks of earlier frames only. A check for frame 60 waits while step 60
            // is written and comes out before step 61. Frames start at 1, as 0 would wrap round to
            // the largest number here.
            checksUpTo(s.frame - 1);
            if (s.frameTime >= 0)
                std::snprintf(buf, sizeof buf, "frame %llu %.9g", static_cast<unsigned long long>(s.frame),
                              static_cast<double>(s.frameTime));
            else
                std::snprintf(buf, sizeof buf, "frame %llu", static_cast<unsigned long long>(s.frame));
        } else {
            // 17 digits keep a double exactly, as 9 do for the float frame time above.
            std::snprintf(buf, sizeof buf, "time %.17g", s.time);
        }
        out += buf;
        // A frame's first event shares its line: most recorded frames hold one.
        for (std::size_t i = 0; i < s.events.size(); ++i) {
            // The first event of a time step needs its own line, because fromText refuses anything
            // after the seconds.
            out += s.at == ScriptStep::At::Frame && i == 0 ? ' ' : '\n';
            out += eng::toText(s.events[i]);
        }
        out += '\n';
    }
    // Writes the checks left over: those at or after the last frame step, or all of them if there
    // is none.
    checksUpTo(UINT64_MAX);
    return out;
}

std::optional<InputScript> InputScript::fromText(std::string_view text, const std::string& source,
                                                 std::string& error) {
    InputScript script;
    int lineNo = 0;
    bool headerSeen = false;
    auto fail = [&](const std::string& why) {
        error = source + ":" + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        // Blank and comment lines count too, so messages match the line numbers an editor shows.
        ++lineNo;
        line = trim(line);
        // A meta value is the rest of its line: remote values and names may hold '#'.
        const bool metaLine = headerSeen && line.substr(0, 5) == "meta ";
        if (const std::size_t hash = line.find('#'); !metaLine && hash != std::string_view::npos)
            line = trim(line.substr(0, hash));
        if (line.empty()) continue;
        if (!headerSeen) {
            if (line != kHeader) return fail("expected the first line '" + std::string(kHeader) + "'");
            headerSeen = true;
            continue;
        }
        std::string_view rest = line;
        const std::string_view word = nextWord(rest);
        if (word == "meta") {
            // A repeated key replaces the earlier value through setMeta. The value may be empty,
            // and blanks inside it are kept.
            const std::string_view key = nextWord(rest);
            if (key.empty()) return fail("'meta' takes a key and a value");
            std::string value(trim(rest));
            if (value.find('\n') != std::string::npos) return fail("bad meta value");
            script.setMeta(std::string(key), value);
        } else if (word == "frame") {
            std::uint64_t frame = 0;
            if (!parseNumber(nextWord(rest), frame) || frame == 0)
                return fail("'frame' takes a frame number of 1 or more");
            float dt = -1;
            // The second word is either the frame time or the start of an event. In "frame 2
            // touch-move 0 530 300" it is no number, so `rest` is stretched back to begin at
            // "touch-move". That works because both views point into `line`.
            std::string_view dtWord = nextWord(rest);
            if (!dtWord.empty() && !parseNumber(dtWord, dt)) {
                rest = std::string_view(dtWord.data(), line.data() + line.size() - dtWord.data());  // an event
                // A failed parse may still have written a number, as "0.5x" does, so the mark for
                // "not recorded" is set again.
                dt = -1;
            } else if (!dtWord.empty() && (!std::isfinite(dt) || dt < 0)) {
                return fail("bad frame time '" + std::string(dtWord) + "' (expected seconds, 0 or more)");
            }
            script.atFrame(frame, dt);
            // The frame's first event may follow on the same line.
            if (!trim(rest).empty()) {
                std::string why;
                auto e = parseInputEvent(trim(rest), why);
                if (!e) return fail(why);
                script.steps.back().events.push_back(*e);
            }
        } else if (word == "time") {
            double t = 0;
            if (!parseNumber(nextWord(rest), t) || !std::isfinite(t) || t < 0)
                return fail("'time' takes seconds, 0 or more");
            if (!trim(rest).empty()) return fail("unexpected '" + std::string(trim(rest)) + "' after the time");
            script.atTime(t);
        } else if (word == "hash") {
            ScriptCheck check;
            if (!parseNumber(nextWord(rest), check.frame) || check.frame == 0)
                return fail("'hash' takes a frame number of 1 or more, the seconds and the value");
            if (!parseNumber(nextWord(rest), check.seconds) || !std::isfinite(check.seconds) || check.seconds < 0)
                return fail("'hash' takes the seconds (0 or more) after the frame number");
            check.value = std::string(nextWord(rest));
            if (check.value.empty()) return fail("'hash' takes a value after the seconds");
            if (!trim(rest).empty()) return fail("unexpected '" + std::string(trim(rest)) + "' after the hash");
            // Refuses a second check for the same frame as well, which keeps the order toText
            // relies on.
            if (!script.checks.empty() && script.checks.back().frame >= check.frame)
                return fail("'hash' for frame " + std::to_string(check.frame) + " comes after one for frame " +
                            std::to_string(script.checks.back().frame) + " (expected rising frames)");
            script.checks.push_back(std::move(check));
        } else {
            // Any other word must begin an event. Without a step there is nothing to attach it to,
            // and steps.back() on an empty vector is undefined.
            if (script.steps.empty()) return fail("event before the first 'frame' or 'time' line");
            std::string why;
            auto e = parseInputEvent(line, why);
            if (!e) return fail(why);
            script.steps.back().events.push_back(*e);
        }
    }
    if (!headerSeen) {
        lineNo = 1;
        return fail("empty input script (expected the first line '" + std::string(kHeader) + "')");
    }
    return script;
}

bool InputScript::save(const std::string& path, std::string& error) const {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) {
        error = "cannot write input script '" + path + "'";
        return false;
    }
    const std::string text = toText();
    f.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes what is still buffered, so a late write error, such as a full disk, shows in
    // the test below.
    f.close();
    if (!f) {
        error = "writing input script '" + path + "' failed";
        return false;
    }
    return true;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot read input script '" + path + "'";
        return std::nullopt;
    }
    std::ostringstream buf;
    // An empty file sets the fail bit on `buf`, but its text is still "", and fromText then
    // reports the empty script.
    buf << f.rdbuf();
    return fromText(buf.str(), path, error);
}

}  // namespace eng
