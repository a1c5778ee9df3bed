// PictureList: whole names, patterns filled with numbers, and numbered node names.
#include "frame/PictureList.h"

#include <cstdio>

std::string printed(const char* pattern, int n) {
    char name[96];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

std::string numbered(const char* field, int n) {
    return std::string(field) + "_" + std::to_string(n);
}

// Collects names in the order of the calls, duplicates included; add and range return the list
// itself, so calls can be chained.
PictureList& PictureList::add(std::initializer_list<const char*> names) {
    names_.insert(names_.end(), names.begin(), names.end());
    return *this;
}

PictureList& PictureList::range(const char* pattern, int first, int last) {
    for (int n = first; n <= last; ++n) names_.push_back(printed(pattern, n));
    return *this;
}
