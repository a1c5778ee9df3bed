// PictureList: the names of the pictures a scene's build reads, and numbered names of nodes.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

// The pattern's %d or %i filled with n: a picture's name ("hair_%d.png", 3: "hair_3.png").
std::string printed(const char* pattern, int n);
// A node's name in a numbered row: the field's name and n ("shine", 2: "shine_2").
std::string numbered(const char* field, int n);

// Each scene's list of pictures is written as a few calls on one of these: whole names, and
// printf patterns ("hair_color_%d.png") filled with a run of numbers or the one number a
// choice holds.
class PictureList {
  public:
    PictureList& add(std::initializer_list<const char*> names);
    // The pattern's %d or %i filled with each of first … last.
    PictureList& range(const char* pattern, int first, int last);
    PictureList& one(const char* pattern, int n) { return range(pattern, n, n); }

    std::vector<std::string> take() { return std::move(names_); }

  private:
    std::vector<std::string> names_;
};
