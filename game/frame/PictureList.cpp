// PictureList: whole names, and patterns filled with numbers.
#include "frame/PictureList.h"

#include <cstdio>

// Collects names in the order of the calls, duplicates included; add and range return the list
// itself, so calls can be chained.
PictureList& PictureList::add(std::initializer_list<const char*> names) {
    names_.insert(names_.end(), names.begin(), names.end());
    return *this;
}

PictureList& PictureList::range(const char* pattern, int first, int last) {
    for (int n = first; n <= last; ++n) {
        char name[96];
        // A name longer than 95 characters is cut to fit the buffer.
        std::snprintf(name, sizeof name, pattern, n);
        names_.emplace_back(name);
    }
    return *this;
}
