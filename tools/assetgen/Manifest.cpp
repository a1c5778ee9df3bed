// Reads the manifest text: words, file-name ranges, palettes and entries, and the sheets named.
#include "Manifest.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace assetgen {

namespace {

// The size test comes first because the subtraction would wrap around for a string shorter than
// the suffix.
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Splits a line into words; a word in double quotes may hold spaces.
std::vector<std::string> words(const std::string& line, int lineNo) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        // A # starts a comment just where a word would begin, so "a#b" stays one word.
        if (line[i] == '#') break;
        // A quote likewise counts just at the start of a word. A parameter with spaces must be
        // quoted whole, as in "text=two words", because text="two words" would split at the space.
        if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
            if (end == std::string::npos) throw ManifestError(lineNo, "unterminated quote");
            out.push_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        size_t end = line.find_first_of(" \t", i);
        if (end == std::string::npos) end = line.size();
        out.push_back(line.substr(i, end - i));
        i = end;
    }
    return out;
}

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    // The search goes on after the inserted text, so a replacement that contains the searched text
    // is not replaced again. The searched text must not be empty.
    for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
    return s;
}

// Fills the single %d or %i of a file-name pattern.
std::string expandName(const std::string& pattern, int index, int lineNo) {
    size_t pos = pattern.find("%d");
    if (pos == std::string::npos) pos = pattern.find("%i");
    if (pos == std::string::npos) throw ManifestError(lineNo, "a range needs %d in the name");
    return pattern.substr(0, pos) + std::to_string(index) + pattern.substr(pos + 2);
}

// Turns name[n], counted from 1, into that palette's entry, and returns other values unchanged. So
// "warm[2]" gives the second entry of warm. The number is read with atoi, which gives 0 for text
// that is no number, and 0 is refused by the range check.
std::string resolvePalette(const std::string& value, const Manifest& m, int lineNo) {
    size_t open = value.find('[');
    if (open == std::string::npos || value.back() != ']') return value;
    std::string name = value.substr(0, open);
    auto it = m.palettes.find(name);
    if (it == m.palettes.end()) throw ManifestError(lineNo, "unknown palette " + name);
    int i = std::atoi(value.substr(open + 1).c_str());
    if (i < 1 || i > static_cast<int>(it->second.size()))
        throw ManifestError(lineNo, "palette " + name + " has no entry " + std::to_string(i));
    return it->second[static_cast<size_t>(i - 1)];
}

// Adds one asset for each index of the range, both ends included: "star%d.png" with 1-3 adds
// star1.png, star2.png and star3.png. A range of "-" adds a single asset with the name as written
// and index 0.
void parseEntry(const std::vector<std::string>& w, int lineNo, Manifest& m) {
    if (w.size() < 4) throw ManifestError(lineNo, "expected: name range size routine [params]");
    const std::string& pattern = w[0];
    int from = 0, to = 0;
    bool ranged = w[1] != "-";
    if (ranged && std::sscanf(w[1].c_str(), "%d-%d", &from, &to) != 2)
        throw ManifestError(lineNo, "bad range " + w[1]);
    if (ranged && (from < 0 || to < from)) throw ManifestError(lineNo, "empty range " + w[1]);
    int width = 0, height = 0;
    if (std::sscanf(w[2].c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)
        throw ManifestError(lineNo, "bad size " + w[2]);
    for (int i = ranged ? from : 0; i <= (ranged ? to : 0); ++i) {
        AssetSpec a;
        a.name = ranged ? expandName(pattern, i, lineNo) : pattern;
        a.width = width;
        a.height = height;
        a.routine = w[3];
        a.index = i;
        a.line = lineNo;
        for (size_t k = 4; k < w.size(); ++k) {
            // The first '=' splits the parameter, so the value may contain more of them.
            size_t eq = w[k].find('=');
            if (eq == std::string::npos || eq == 0)
                throw ManifestError(lineNo, "parameter without '=': " + w[k]);
            // The index goes in before the palette is looked up, so "color=warm[$i]" takes the
            // next entry with each asset of the range.
            std::string value = replaceAll(w[k].substr(eq + 1), "$i", std::to_string(i));
            a.params.set(w[k].substr(0, eq), resolvePalette(value, m, lineNo));
        }
        a.sheet = a.params.str("sheet");
        // The generator cuts this ending off by length to name the texture, so the check here must
        // stay, and it is case-sensitive.
        if (!a.sheet.empty() && !endsWith(a.sheet, ".plist"))
            throw ManifestError(lineNo, "a sheet must be a .plist: " + a.sheet);
        if (a.sheet.empty()) kindOf(a.name);  // rejects names the generator cannot write
        m.assets.push_back(std::move(a));
    }
}

}  // namespace

AssetKind kindOf(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (endsWith(lower, ".png")) return AssetKind::Png;
    if (endsWith(lower, ".jpg") || endsWith(lower, ".jpeg")) return AssetKind::Jpeg;
    if (endsWith(lower, ".mp3")) return AssetKind::Mp3;
    if (endsWith(lower, ".ttf")) return AssetKind::Font;
    throw std::invalid_argument("no writer for " + name);
}

// Each sheet appears once, in the order the manifest first mentions it.
std::vector<std::string> Manifest::sheets() const {
    std::vector<std::string> out;
    for (const auto& a : assets)
        if (!a.sheet.empty() && std::find(out.begin(), out.end(), a.sheet) == out.end())
            out.push_back(a.sheet);
    return out;
}

// Works line by line and throws at the first fault. Palettes are looked up while an entry is read,
// so a palette must stand above the entries that use it.
Manifest parseManifest(const std::string& text) {
    Manifest m;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    std::set<std::string> seen;
    while (std::getline(in, line)) {
        ++lineNo;
        std::vector<std::string> w = words(line, lineNo);
        if (w.empty()) continue;
        if (w[0] == "palette") {
            if (w.size() < 3) throw ManifestError(lineNo, "a palette needs a name and entries");
            // A repeated palette name replaces the earlier one for the lines that follow; entries
            // already read keep the values they were given.
            m.palettes[w[1]] = std::vector<std::string>(w.begin() + 2, w.end());
            continue;
        }
        size_t before = m.assets.size();
        try {
            parseEntry(w, lineNo, m);
        } catch (const std::invalid_argument& e) {
            // kindOf knows nothing of lines, so its exception is turned into one that carries the
            // line number.
            throw ManifestError(lineNo, e.what());
        }
        for (size_t k = before; k < m.assets.size(); ++k) {
            const AssetSpec& a = m.assets[k];
            // The sheet is part of the key, so two sheets may each have a frame of the same name,
            // while a repeat within one sheet, or of a file of its own, is refused.
            std::string key = a.sheet + "|" + a.name;
            if (!seen.insert(key).second) throw ManifestError(lineNo, "listed twice: " + a.name);
        }
    }
    return m;
}

Manifest loadManifest(const std::string& path) {
    std::ifstream f(path);
    if (!f) throw std::runtime_error("cannot read " + path);
    std::stringstream ss;
    ss << f.rdbuf();
    return parseManifest(ss.str());
}

}  // namespace assetgen
